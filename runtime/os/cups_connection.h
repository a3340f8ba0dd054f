#pragma once
// One conversation with the CUPS scheduler, on a connection of its own whose
// every wait is bounded: a scheduler that is gone fails at once, one that
// accepts and never answers fails after the bound. The library's own default
// connection waits far longer than anyone at a window would, so all
// questions to the print system go through here.
#include <chrono>
#include <string>

typedef struct _http_s http_t;

namespace rt::os {

class CupsConnection {
public:
    // Connects to the scheduler the host's configuration names, waiting at
    // most waitBound().
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection; nullptr when the scheduler could not be reached.
    http_t* http() const { return http_; }
    // Whether the scheduler stopped answering for longer than the bound.
    bool timedOut() const { return timedOut_; }
    // Why the last exchange failed, in words for the user: the print system
    // is gone or mute, else the scheduler's own answer, else `fallback`.
    std::string problem(const char* fallback) const;

    // The longest the runtime waits for an answer of the print system: a
    // few seconds; TAVREL_PRINT_WAIT_MS sets another (tests make it short).
    static std::chrono::milliseconds waitBound();

private:
    static int keepWaiting(http_t* http, void* self);

    http_t* http_ = nullptr;
    bool timedOut_ = false;
    std::chrono::steady_clock::time_point silentSince_;
    std::chrono::steady_clock::time_point lastTick_;
};

// The reasons a printer of the host cannot be used, as the runtime words them.
inline const char* const kPrintSystemGone = "the print system cannot be reached";
inline const char* const kPrintSystemMute = "the print system does not answer";

} // namespace rt::os
