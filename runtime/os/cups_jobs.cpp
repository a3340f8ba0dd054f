#include "os/cups_jobs.h"

#include "os/cups_connection.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <memory>

namespace rt::os {

namespace {

struct DestFree {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};

// The job's settings as IPP job attributes.
struct JobOptions {
    int count = 0;
    cups_option_t* list = nullptr;
    explicit JobOptions(const CupsJobOptions& o)
    {
        add(CUPS_COPIES, std::to_string(o.copies));
        if (o.copies > 1)
            add("multiple-document-handling",
                o.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
        // The paper by its PWG name; a size CUPS has no name for gets one
        // that spells out its millimetres.
        if (const pwg_media_t* media = pwgMediaForSize(o.paperWidth * 10, o.paperLength * 10))
            add(CUPS_MEDIA, media->pwg);
        add(CUPS_ORIENTATION, o.landscape ? CUPS_ORIENTATION_LANDSCAPE : CUPS_ORIENTATION_PORTRAIT);
        add(CUPS_PRINT_COLOR_MODE, o.monochrome ? CUPS_PRINT_COLOR_MODE_MONOCHROME : CUPS_PRINT_COLOR_MODE_COLOR);
        add(CUPS_SIDES, o.sides);
    }
    ~JobOptions() { cupsFreeOptions(count, list); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    void add(const char* name, const std::string& value) { count = cupsAddOption(name, value.c_str(), count, &list); }
};

} // namespace

std::string submitPdfToCups(const std::string& queue, const std::string& title, const std::string& pdf,
                            const CupsJobOptions& options)
{
    CupsConnection cups;
    http_t* http = cups.http();
    auto lastError = [&](const char* fallback) { return cups.problem(fallback); };
    if (!http)
        return lastError("");
    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http, queue.c_str(), nullptr));
    if (!dest)
        return lastError("no such printer");
    std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(http, dest.get()));
    if (!info)
        return lastError("the printer does not answer");
    JobOptions job(options);
    int jobId = 0;
    if (cupsCreateDestJob(http, dest.get(), info.get(), &jobId, title.c_str(), job.count, job.list)
        > IPP_STATUS_OK_CONFLICTING)
        return lastError("the printer took no job");
    // The document goes with the job's options already set.
    if (cupsStartDestDocument(http, dest.get(), info.get(), jobId, title.c_str(), CUPS_FORMAT_PDF, 0,
                              nullptr, 1)
        != HTTP_STATUS_CONTINUE) {
        std::string why = lastError("the printer took no document");
        cupsCancelDestJob(http, dest.get(), jobId);
        return why;
    }
    const bool sent = cupsWriteRequestData(http, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDestDocument(http, dest.get(), info.get());
    if (!sent || finished > IPP_STATUS_OK_CONFLICTING) {
        std::string why = lastError("the document did not reach the printer");
        cupsCancelDestJob(http, dest.get(), jobId);
        return why;
    }
    return {};
}

} // namespace rt::os
