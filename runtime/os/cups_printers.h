#pragma once
// What the CUPS scheduler says of its queues: the list with each queue's
// state, and one queue's papers and default settings. Every question goes
// through a CupsConnection, so none waits longer than its bound.
#include <optional>
#include <string>
#include <vector>

namespace rt::os {

struct CupsQueue {
    std::string name;
    std::string info;      // the queue's description
    std::string location;
    std::string makeAndModel;
    bool isDefault = false;
    bool remote = false;
    bool processing = false;
    bool stopped = false;
};

struct CupsQueues {
    std::string scheduler;  // the scheduler asked, as the host's configuration names it
    // False when the scheduler could not be reached or did not answer in
    // time; `problem` then says which.
    bool answered = false;
    std::string problem;
    std::vector<CupsQueue> queues;
};

// The scheduler's queues, in its order. The default is the user's own, as
// CUPS clients take it (LPDEST, PRINTER, the user's then the system's
// lpoptions; a queue's instance names the queue), where it names a queue
// of the list; else the scheduler's.
CupsQueues listCupsQueues();

// A paper a queue offers, by its size in hundredths of a millimetre.
struct CupsPaper {
    std::string name;  // the PWG name, e.g. "iso_a4_210x297mm"
    int width = 0;
    int length = 0;
};

struct CupsQueueDetails {
    std::vector<CupsPaper> papers;  // empty: the queue names none
    bool customPapers = false;
    std::optional<CupsPaper> defaultPaper;
    bool monochromeByDefault = false;
    std::string sidesByDefault;     // "one-sided", "two-sided-long-edge" ...
    std::vector<int> resolutions;   // dots per inch, as the queue lists them
};

// The scheduler the host's configuration names now.
std::string cupsScheduler();

// The address by which the scheduler knows a queue ("ipp://localhost/printers/name").
std::string cupsQueueUri(const std::string& queue);

// A queue's papers and defaults; nothing when the queue is unknown or the
// scheduler did not answer.
std::optional<CupsQueueDetails> cupsQueueDetails(const std::string& queue);

} // namespace rt::os
