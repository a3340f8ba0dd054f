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

#include <atomic>
#include <chrono>
#include <memory>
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
    // ippDelete), nullptr when none came. Three bounds hold: the silence
    // between two pieces of data that move either way (waitBound(), counted
    // from the request's start and from the last byte that moved, whoever
    // read it), the time the request takes to go out with its document
    // (sendBound()) and the time its answer takes to come in whole, head
    // and body, from then on (answerBound()), so that no scheduler holds a
    // question longer, however slowly it trickles. Once one request met a
    // bound, every later one on this connection fails at once. A scheduler
    // that asks for a password is not given one (none is asked of the user
    // either): the request fails. On the program's main thread the waits
    // run on a thread of their own while the main thread goes on with its
    // windows' events, what the user starts there dropped meanwhile
    // (core/main_thread_wait.h).
    ipp_t* ask(ipp_t* request, const std::string& resource, const std::string* document = nullptr);

    // How the last exchange ended, when it failed.
    enum class Ended {
        No,          // it did not fail (or the scheduler refused in words)
        Silent,      // no data moved for longer than waitBound()
        SlowAnswer,  // the answer did not come whole within answerBound()
        SlowSend,    // the request and document did not go out within sendBound()
        Closed,      // the scheduler closed the connection without answering
        CalledOff,  // the program stopped waiting (see callOff())
    };

    // Whether the last request went out whole, with its document, and no
    // answer to it came: the scheduler may have acted on it all the same.
    bool unanswered() const { return unanswered_; }

    // Why the last exchange failed, in words for the user: the print system
    // is gone, mute, slow or closed, else the scheduler's own answer, else
    // `fallback`.
    std::string problem(const char* fallback) const;

    // The longest silence the runtime waits through: a few seconds;
    // TAVREL_PRINT_WAIT_MS sets a shorter one (tests make it short).
    static std::chrono::milliseconds waitBound();
    // The longest an answer takes to come in whole once its request is out:
    // a few silences; TAVREL_PRINT_ANSWER_MS sets a shorter one.
    static std::chrono::milliseconds answerBound();
    // The longest a request takes to go out with its document: room for a
    // slow upload; TAVREL_PRINT_SEND_MS sets a shorter one.
    static std::chrono::milliseconds sendBound();

    // Questions a thread asks can be called off from another thread: a
    // thread that takes a StopFlag (askUnder) has every connection it makes
    // end its waits at once when callOff(flag) is called, and every later
    // one fail at once.
    using StopFlag = std::shared_ptr<std::atomic<bool>>;
    static void askUnder(StopFlag flag);
    static void callOff(const StopFlag& flag);

    // How a scheduler's host name becomes addresses: getaddrinfo's way.
    // Another may stand in (tests put a resolver that never answers there);
    // nullptr puts getaddrinfo back.
    using HostLookup = int (*)(const char* host, const char* service, const struct addrinfo* hints,
                               struct addrinfo** found);
    static void setHostLookup(HostLookup lookup);

private:
    struct Watch;
    void connect();
    ipp_t* exchange(ipp_t* request, const std::string& resource, const std::string* document);
    static int keepWaiting(http_t* http, void* self);
    void moved() { lastMoved_ = std::chrono::steady_clock::now(); }
    void endWith(Ended why);
    // Ends the waits of this connection now, called off (the program ends).
    void giveUp();
    Ended ended() const;
    bool over();
    ipp_t* readAnswer();
    static ssize_t readBody(void* self, unsigned char* buffer, std::size_t bytes);

    http_t* http_ = nullptr;
    std::unique_ptr<Watch> watch_;  // the bounds of the time each part takes, kept by a thread
    bool unresolved_ = false;  // the scheduler's name was not found in time
    bool unanswered_ = false;
    bool reading_ = false;     // an answer is being read
    std::string message_;      // the scheduler's words on the last answer
    std::chrono::milliseconds tick_{100};
    std::chrono::steady_clock::time_point lastMoved_;
};

// The reasons a printer of the host cannot be used, as the runtime words them.
inline const char* const kPrintSystemGone = "the print system cannot be reached";
inline const char* const kPrintSystemMute = "the print system does not answer";
inline const char* const kPrintSystemSlow = "the print system's answer does not come in time";
inline const char* const kPrintSystemSlowToTake = "the print system does not take the document in time";
inline const char* const kPrintSystemClosed = "the print system closed the connection without answering";
inline const char* const kPrintSystemClosedAfterDocument =
    "the print system took the whole document and closed the connection without answering";
inline const char* const kPrintSystemCalledOff = "the program stopped waiting for the print system";
inline const char* const kPrintSystemWantsPassword =
    "the print system asks for a password that this program cannot give";

} // namespace rt::os
