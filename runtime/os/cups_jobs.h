#pragma once
// Hands finished print jobs to CUPS and reads its answer, so that a job the
// scheduler refuses is known as a failure (Qt's own CUPS engine reports every
// job as sent, whatever the scheduler answered).
#include <string>

namespace rt::os {

struct CupsJobOptions {
    int copies = 1;
    bool collate = false;
    int paperWidth = 2100;   // tenths of a millimetre, upright
    int paperLength = 2970;  // tenths of a millimetre, upright
    bool landscape = false;
    bool monochrome = false;
    // "one-sided", "two-sided-long-edge" or "two-sided-short-edge".
    std::string sides = "one-sided";
};

// Sends a PDF document as one job to the CUPS queue `queue`. Empty when the
// scheduler took the job (a stopped queue takes it and holds it); else why
// not, in the scheduler's words. `unconfirmed`, when given, tells whether
// the document went out whole and the scheduler's answer to it never came:
// the job may print all the same, and is left to the scheduler.
std::string submitPdfToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                            const CupsJobOptions& options, bool* unconfirmed = nullptr);

} // namespace rt::os
