#pragma once
// One conversation with the CUPS scheduler, on a connection of its own whose
// every wait is bounded: a scheduler that is gone fails at once, one whose
// name is not found in time, that accepts and never answers, or that stops
// answering in the middle, fails after the bound. The library's own default
// connection waits far longer than anyone at a window would, so all
// questions to the print system go through here, and each is a request this
// class sends and reads itself (the library's higher calls ask again through
// that default connection when a request fails).
#include "os/cups_wait.h"

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;
typedef struct http_addrlist_s http_addrlist_t;

namespace rt::os {

class CupsWatch;
class LocalPeer;

// Frees an IPP message held in a unique_ptr (ippDelete).
struct IppFree {
    void operator()(ipp_t* ipp) const;
};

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
    // ippDelete), nullptr when none came. The bounds follow whether data
    // moves, not how much of it there is: the silence between two pieces of
    // data that move either way (waitBound(), counted from the request's
    // start and from the last byte that moved, whoever read it, bytes of the
    // request leaving the socket's queue included, and none while a document
    // is still in that queue); a least pace, each further 2 KB within
    // sendBound() while the request and its document go out (until they have
    // left the socket's queue) and within answerBound() while the answer
    // comes in, counted from each part's start (a document's, from when the
    // library hands back the request, whose head it sends while it waits up
    // to a second for the scheduler's "100 Continue"); and, since an answer may
    // never end, the whole answer, head and body, within answerLimit(),
    // however steadily it comes. A question without a document is under the
    // answer's bounds from its start. So a long answer over a slow link is
    // read whole, and no scheduler holds a question longer however it
    // trickles. A request that fails with some of it still in the socket's
    // queue is reset, so that its rest never goes. Once one request met a
    // bound, every later one on this connection fails at once. A scheduler
    // that asks for a password is not given one (none is asked of the user
    // either): the request fails; one that asks who the user is and is
    // answered without one (peer credentials) gets the request again on a new
    // connection, under the same bounds. On the program's main thread the
    // waits run on a thread of their own while the main thread goes on with
    // its windows' events, what the user starts there dropped meanwhile
    // (core/main_thread_wait.h).
    ipp_t* ask(ipp_t* request, const std::string& resource, const std::string* document = nullptr);

    // How the last exchange ended, when it failed (see CupsEnded).
    using Ended = CupsEnded;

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
    // The longest each further 2 KB of an answer takes to come in, the
    // first counted from the part's start: two silences;
    // TAVREL_PRINT_ANSWER_MS sets a shorter one.
    static std::chrono::milliseconds answerBound();
    // The same for a request going out with its document;
    // TAVREL_PRINT_SEND_MS sets a shorter one.
    static std::chrono::milliseconds sendBound();
    // The longest an answer takes to come in whole, however steadily it
    // comes: minutes, far more than a long list takes over a slow link;
    // TAVREL_PRINT_ANSWER_LIMIT_MS sets a shorter one.
    static std::chrono::milliseconds answerLimit();

    // Questions a thread asks can be called off from another thread: a
    // thread that takes a StopFlag (askUnder) has every connection it makes
    // end its waits at once when callOff(flag) is called, and every later
    // one fail at once.
    using StopFlag = CupsStopFlag;
    static void askUnder(StopFlag flag);
    static void callOff(const StopFlag& flag);

private:
    // A moment a wait ends at, unless data moves first, and its reason.
    struct Bound {
        std::chrono::steady_clock::time_point at;
        Ended reason;
    };

    void connect();
    ipp_t* exchange(ipp_t* request, const std::string& resource, const std::string* document);
    static int keepWaiting(http_t* http, void* self);
    void moved() { lastMoved_ = std::chrono::steady_clock::now(); }
    void endWith(Ended why);
    // Ends the waits of this connection now, called off (the program ends).
    void giveUp();
    Ended ended() const;
    Bound nextBound() const;
    bool over();
    int sleepMs() const;
    void followSocket();
    void learnSocket();
    void startPart(std::chrono::milliseconds bound, Ended reason, bool limited);
    void endPart();
    void progressed(std::size_t bytes);
    // What the scheduler has not taken, at one look: by the socket's own
    // count, in bytes, and on a local socket whose reader the system tells
    // of, by that reader's (LocalPeer), the closer of the two.
    struct Queued {
        std::size_t own = 0;
        std::optional<std::size_t> unread;
        std::size_t bytes() const { return unread.value_or(own); }
    };
    std::optional<Queued> queuedNow();
    bool lookAtQueue();
    // Whether some of the request may still be in the socket's queue: the
    // last look saw some, or more was put in since.
    bool inQueue() const { return seen_.bytes() + handed_ > 0; }
    void drain();
    bool open(std::chrono::steady_clock::time_point until);
    bool connectAgain(bool encrypted);
    ipp_t* readAnswer();
    static ssize_t readBody(void* self, unsigned char* buffer, std::size_t bytes);

    http_t* http_ = nullptr;
    // Where the scheduler is: its name (or socket's path), port and the
    // addresses found for the name, kept for a connection made again.
    std::string server_;
    int port_ = 0;
    http_addrlist_t* addresses_ = nullptr;
    std::unique_ptr<CupsWatch> watch_;  // the bounds of the time each part takes, kept by a thread
    bool unresolved_ = false;  // the scheduler's name was not found in time
    bool unanswered_ = false;
    std::string message_;      // the scheduler's words on the last answer
    std::chrono::milliseconds tick_{100};
    std::chrono::steady_clock::time_point lastMoved_;
    // The part of the exchange going on: its bound for each stride of data,
    // what is left of the stride due, and the end of its whole time.
    std::chrono::milliseconds stride_{0};
    std::size_t strideLeft_ = 0;
    std::chrono::steady_clock::time_point limit_ = std::chrono::steady_clock::time_point::max();
    // What the scheduler had not taken at the last look, when that look
    // was, and the bytes put in the queue since.
    Queued seen_;
    std::chrono::steady_clock::time_point lastLook_;
    std::size_t handed_ = 0;
    // How the document goes out on this socket: in pieces of `piece_`
    // bytes, each byte holding `queuedPerByte_` of the queue's count.
    std::size_t piece_ = 0;
    double queuedPerByte_ = 1.0;
    std::unique_ptr<LocalPeer> reader_;  // a local socket's reader, while the system answers for it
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
