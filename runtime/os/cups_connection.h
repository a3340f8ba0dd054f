#pragma once
// One conversation with the CUPS scheduler, on a connection of its own whose
// every wait is bounded: a scheduler that is gone fails at once, one whose
// name is not found in time, that accepts and never answers, or that stops
// answering in the middle, fails after the bound. The library's own default
// connection waits far longer than anyone at a window would, so all
// questions to the print system go through here, and each is a request this
// class sends and reads itself (the library's higher calls ask again through
// that default connection when a request fails).
#include <sys/types.h>

#include <chrono>
#include <string>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;
struct addrinfo;

namespace rt::os {

class CupsConnection {
public:
    // Connects to the scheduler the host's configuration names: its name
    // looked up and the connection made within waitBound() together.
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // The connection; nullptr when the scheduler could not be reached.
    http_t* http() const { return http_; }

    // Sends an IPP request (freed here) to `resource`, with `document` after
    // it when given, and returns the scheduler's answer (to be freed with
    // ippDelete), nullptr when none came. The silence allowed is waitBound(),
    // counted from the request's start and from the last data that moved
    // either way, so a scheduler that answers each request within the bound
    // is never taken for a mute one, however many requests a conversation
    // holds. Once one request found the scheduler mute, every later one on
    // this connection fails at once. A scheduler that asks for a password
    // is not given one (none is asked of the user either): the request fails.
    ipp_t* ask(ipp_t* request, const std::string& resource, const std::string* document = nullptr);

    // Whether the last request went out whole, with its document, and no
    // answer to it came: the scheduler may have acted on it all the same.
    bool unanswered() const { return unanswered_; }

    // Whether the scheduler stopped answering for longer than the bound.
    bool timedOut() const { return timedOut_; }
    // Why the last exchange failed, in words for the user: the print system
    // is gone or mute, else the scheduler's own answer, else `fallback`.
    std::string problem(const char* fallback) const;

    // The longest the runtime waits for an answer of the print system: a
    // few seconds; TAVREL_PRINT_WAIT_MS sets another (tests make it short).
    static std::chrono::milliseconds waitBound();

    // How a scheduler's host name becomes addresses: getaddrinfo's way.
    // Another may stand in (tests put a resolver that never answers there);
    // nullptr puts getaddrinfo back.
    using HostLookup = int (*)(const char* host, const char* service, const struct addrinfo* hints,
                               struct addrinfo** found);
    static void setHostLookup(HostLookup lookup);

private:
    static int keepWaiting(http_t* http, void* self);
    void moved() { lastMoved_ = std::chrono::steady_clock::now(); }
    bool silentTooLong();
    ipp_t* readAnswer();
    static ssize_t readBody(void* self, unsigned char* buffer, std::size_t bytes);

    http_t* http_ = nullptr;
    bool unresolved_ = false;  // the scheduler's name was not found in time
    bool timedOut_ = false;
    bool broken_ = false;      // the connection failed other than by silence
    bool unanswered_ = false;
    bool reading_ = false;     // an answer is being read
    std::string message_;      // the scheduler's words on the last answer
    std::chrono::steady_clock::time_point lastMoved_;
};

// The reasons a printer of the host cannot be used, as the runtime words them.
inline const char* const kPrintSystemGone = "the print system cannot be reached";
inline const char* const kPrintSystemMute = "the print system does not answer";
inline const char* const kPrintSystemWantsPassword =
    "the print system asks for a password that this program cannot give";

} // namespace rt::os
