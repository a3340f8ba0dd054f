#include "os/cups_connection.h"

#include "core/main_thread_wait.h"
#include "os/cups_lookup.h"
#include "os/cups_watch.h"
#include "os/local_peer.h"

#include <cups/cups.h>
#include <linux/sockios.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace rt::os {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A document goes out in pieces of this size, each pushed to the scheduler
// before the next, so that a slow upload that keeps moving counts as moving.
constexpr std::size_t kPiece = 4 * 1024;
// On a local socket the pieces are a quarter of a stride: where the system
// does not tell what the reader has not read, the socket's own count shows
// a piece leaving only once the reader took all of it, and a document read
// at the least pace is still seen leaving well within each stride's bound.
constexpr std::size_t kLocalPiece = 512;
// Data moving is held to a least pace: each further this many bytes, either
// way, come within a part's bound (answerBound(), sendBound()).
constexpr std::size_t kStride = 2 * 1024;

// The flag under which this thread asks (see CupsConnection::askUnder).
thread_local CupsConnection::StopFlag askingUnder;

// A bound from the environment, when it sets a shorter one than `usual`.
milliseconds boundFrom(const char* variable, milliseconds usual)
{
    const char* set = std::getenv(variable);
    if (!set || !*set)
        return usual;
    char* end = nullptr;
    const long ms = std::strtol(set, &end, 10);
    if (*end || ms <= 0)
        return usual;
    return milliseconds(std::min(ms, long(usual.count())));
}

// What a piece written to a local socket holds of its queue's count, which
// is the memory the write takes until the reader took all of it, not its
// bytes; measured once, on a pair of sockets of the runtime's own.
double localQueuedPerByte()
{
    static const double perByte = [] {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return 1.0;
        const std::string piece(kLocalPiece, '\0');
        int queued = 0;
        const bool measured = send(pair[0], piece.data(), piece.size(), MSG_DONTWAIT | MSG_NOSIGNAL)
                                  == ssize_t(piece.size())
                              && ioctl(pair[0], SIOCOUTQ, &queued) == 0 && queued >= int(piece.size());
        close(pair[0]);
        close(pair[1]);
        return measured ? double(queued) / double(piece.size()) : 1.0;
    }();
    return perByte;
}

// Without a callback of its own, the library asks for a password on the
// terminal when a scheduler wants one, and waits there. The program has no
// password to give and asks for none: the request fails. Authentication
// that needs no password (peer credentials on the local socket, the local
// scheduler's certificate) is tried before this is asked.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

} // namespace

void IppFree::operator()(ipp_t* ipp) const { ippDelete(ipp); }

milliseconds CupsConnection::waitBound() { return boundFrom("TAVREL_PRINT_WAIT_MS", milliseconds(4000)); }

// Twice the silence: an answer that comes after 3.9 s of thought has its
// first stride within it, and a stride a bound is 256 bytes a second, a
// pace below any real link's.
milliseconds CupsConnection::answerBound() { return boundFrom("TAVREL_PRINT_ANSWER_MS", milliseconds(8000)); }

// The same least pace for what goes out.
milliseconds CupsConnection::sendBound() { return boundFrom("TAVREL_PRINT_SEND_MS", milliseconds(8000)); }

// Five minutes: a list of a thousand queues (about 190 KB) comes whole
// within it over a link of 650 bytes a second.
milliseconds CupsConnection::answerLimit()
{
    return boundFrom("TAVREL_PRINT_ANSWER_LIMIT_MS", milliseconds(300000));
}

void CupsConnection::askUnder(StopFlag flag) { askingUnder = std::move(flag); }

void CupsConnection::callOff(const StopFlag& flag) { CupsWatch::callOff(flag); }

CupsConnection::CupsConnection() : watch_(std::make_unique<CupsWatch>(askingUnder))
{
    if (ended() != Ended::No)
        return;
    waitOffTheMainThread([this] { connect(); }, [this] { giveUp(); });
}

void CupsConnection::connect()
{
    const steady_clock::time_point until = steady_clock::now() + waitBound();
    const char* server = cupsServer();
    const int port = ippPort();
    // A scheduler on a local socket ("/run/cups/cups.sock") has no name to
    // look up; any other is looked up here, within the same bound as the
    // connection, since the resolver's own waits are far longer.
    if (server && server[0] != '/') {
        addresses_ = lookUpHost(server, port, until, unresolved_, [this] { return ended() != Ended::No; });
        if (!addresses_)
            return;
    }
    server_ = server ? server : "";
    port_ = port;
    open(until);
}

// Makes the connection to the scheduler found, within `until`.
bool CupsConnection::open(steady_clock::time_point until)
{
    const auto left = std::chrono::duration_cast<milliseconds>(until - steady_clock::now());
    if (left.count() > 0 && ended() == Ended::No)
        http_ = httpConnect2(server_.c_str(), port_, addresses_, AF_UNSPEC, cupsEncryption(), 1,
                             int(left.count()), watch_->connectCancel());
    if (!http_)
        return false;
    followSocket();
    learnSocket();
    moved();
    tick_ = std::min(kCupsTick, waitBound());
    httpSetTimeout(http_, std::chrono::duration<double>(tick_).count(), keepWaiting, this);
    return true;
}

CupsConnection::~CupsConnection()
{
    watch_.reset();
    if (http_)
        httpClose(http_);
    httpAddrFreeList(addresses_);
}

void CupsConnection::endWith(Ended why) { watch_->endWith(why, false); }

void CupsConnection::giveUp() { watch_->endWith(Ended::CalledOff, true); }

CupsConnection::Ended CupsConnection::ended() const { return watch_->ended(); }

// The moment the wait going on ends unless data moves before it, and the
// reason it ends with then: the silence's end, where a silence counts, or
// the deadline of the part going on, whichever comes first. While a
// document goes out and the socket's queue still holds some of it there is
// no silence: the link is busy with it, and it leaves the queue in steps (as
// the scheduler acknowledges it) that can lie further apart than a silence
// on a slow link; the least pace of the sending holds instead. A question
// alone is small: a scheduler that takes none of it is silent. Every wait
// of the connection sleeps until this moment and over() ends there, so the
// two never part.
CupsConnection::Bound CupsConnection::nextBound() const
{
    const CupsWatch::Deadline deadline = watch_->deadline();
    const bool silenceCounts = !(inQueue() && deadline.reason == Ended::SlowSend);
    if (silenceCounts && lastMoved_ + waitBound() <= deadline.at)
        return {lastMoved_ + waitBound(), Ended::Silent};
    return {deadline.at, deadline.reason};
}

// Whether a bound was met (nextBound()'s moment passed) or the question was
// called off; once so, it stays so.
bool CupsConnection::over()
{
    if (ended() == Ended::No) {
        const Bound next = nextBound();
        if (watch_->calledOff())
            endWith(Ended::CalledOff);
        else if (steady_clock::now() >= next.at)
            endWith(next.reason);
    }
    return ended() != Ended::No;
}

// How long a wait sleeps before it looks again: until nextBound()'s moment,
// unless data wakes it first (a call-off hangs the connection up, which
// wakes it too), and no longer than a tick while some of the request is
// still in the socket's queue, whose leaving wakes nothing.
int CupsConnection::sleepMs() const
{
    const steady_clock::time_point now = steady_clock::now();
    steady_clock::time_point until = nextBound().at;
    if (inQueue())
        until = std::min(until, now + tick_);
    if (until <= now)
        return 0;
    return int(std::min(std::chrono::ceil<milliseconds>(until - now), waitBound()).count());
}

// Lets the watch follow the connection's socket. Called on the thread that
// talks to the library, between its calls or from its callback, where the
// library's descriptor is the connection's own.
void CupsConnection::followSocket()
{
    watch_->follow(http_ ? httpGetFd(http_) : -1);
}

// Over a network the socket's queue counts the bytes the scheduler has not
// taken yet. On a local socket that is what its reader has not read
// (LocalPeer); where the system does not tell that, the socket's own count
// of the memory each write holds until it was read whole, some hundreds of
// bytes more than the write: then the document is seen leaving piece by
// piece, and what leaves is counted in bytes by what a piece holds of it.
void CupsConnection::learnSocket()
{
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    const bool local = getsockname(httpGetFd(http_), reinterpret_cast<sockaddr*>(&address), &size) == 0
                       && address.ss_family == AF_UNIX;
    piece_ = local ? kLocalPiece : kPiece;
    queuedPerByte_ = local ? localQueuedPerByte() : 1.0;
    reader_ = local ? std::make_unique<LocalPeer>() : nullptr;
    // Nothing is queued on a new socket.
    seen_ = Queued();
    handed_ = 0;
    lastLook_ = steady_clock::now();
}

// The bytes written that the scheduler has not taken yet, by the counts
// learnSocket() says there are; none where the socket tells nothing. A
// local socket whose reader the system cannot name yet (a connection the
// scheduler has not accepted) has no reader's count until it can; one whose
// reader the system cannot tell of at all, from then on. The reader is
// asked only while the socket's own count holds something: where it holds
// nothing, every write was read whole, and nothing is unread by either
// count (so a wait for an answer asks the system nothing).
std::optional<CupsConnection::Queued> CupsConnection::queuedNow()
{
    const int fd = http_ ? httpGetFd(http_) : -1;
    int queued = 0;
    if (fd < 0 || ioctl(fd, SIOCOUTQ, &queued) != 0 || queued < 0)
        return std::nullopt;
    if (queued == 0)
        return Queued{0, reader_ ? std::optional<std::size_t>(0) : std::nullopt};
    const std::size_t own = std::size_t(std::llround(queued / queuedPerByte_));
    if (reader_) {
        if (const std::optional<std::size_t> unread = reader_->unread(fd))
            return Queued{own, unread};
        if (!reader_->answers())
            reader_.reset();
    }
    return Queued{own, std::nullopt};
}

// A part of the exchange begins: its first stride of data is due within
// `bound`, and the whole of it, when `limited`, within answerLimit().
void CupsConnection::startPart(milliseconds bound, Ended reason, bool limited)
{
    followSocket();
    // What left the queue since the last look went with the part before
    // (a question's last bytes, taken while its answer was read): it is no
    // stride of this one.
    if (const std::optional<Queued> queued = queuedNow())
        seen_ = *queued;
    handed_ = 0;
    const steady_clock::time_point now = steady_clock::now();
    lastLook_ = now;
    stride_ = bound;
    strideLeft_ = kStride;
    limit_ = limited ? now + answerLimit() : steady_clock::time_point::max();
    watch_->startPart({std::min(now + bound, limit_), reason});
}

void CupsConnection::endPart() { watch_->endPart(); }

// `bytes` moved: once they make a stride, the next one is due a bound
// from now.
void CupsConnection::progressed(std::size_t bytes)
{
    moved();
    if (bytes < strideLeft_) {
        strideLeft_ -= bytes;
        return;
    }
    strideLeft_ = kStride;
    watch_->strideDue(std::min(lastMoved_ + stride_, limit_));
}

// Counts what left the socket's queue since the last look as data moving
// (`handed_`: what was put in it since), and tells whether any did. Bytes
// written are first queued in the system; over a slow link they leave at
// its pace, long after the library handed them over, with nothing coming
// back meanwhile. What left is counted by the reader's count where this
// look and the last one both have it, else by the socket's own, which
// every look takes, so that a change of count loses nothing that moved:
// where a local reader is first named (the scheduler accepted the
// connection late), what it took at once counts by the socket's own count,
// and from then on the reader's does.
bool CupsConnection::lookAtQueue()
{
    lastLook_ = steady_clock::now();
    const std::optional<Queued> queued = queuedNow();
    if (!queued)
        return false;
    const bool byReader = seen_.unread && queued->unread;
    const std::size_t before = (byReader ? *seen_.unread : seen_.own) + handed_;
    const std::size_t now = byReader ? *queued->unread : queued->own;
    seen_ = *queued;
    handed_ = 0;
    if (now >= before)
        return false;
    progressed(before - now);
    return true;
}

// The document, handed over whole, may still be in the socket's queue: it
// is waited for as it goes out, under the bounds of its sending, until the
// queue is empty or the connection is gone. What the scheduler says
// meanwhile (a "100 Continue" that came late, or its answer) is read once
// the document is out: only then is the request known to have gone whole.
void CupsConnection::drain()
{
    const CupsWatch::OwnWait judged(*watch_);
    for (;;) {
        lookAtQueue();
        if (!inQueue() || over())
            return;
        pollfd gone{httpGetFd(http_), 0, 0};
        if (poll(&gone, 1, sleepMs()) == 1)
            return;
    }
}

// Opens a new connection in place of the last one, where the library would
// open one on its own inside the next request: after a refusal (401, 426),
// once the scheduler said it closes, or once the connection is gone. Made
// here, it is within the bounds and open to a call-off (the library's own
// waits far longer and hears no call-off), and the watch has the new socket
// before anything is read from it. The authorization settled on the old
// connection goes with the question; `encrypted`: the scheduler wants the
// connection encrypted.
bool CupsConnection::connectAgain(bool encrypted)
{
    const char* settled = httpGetAuthString(http_);
    const std::string authorization = settled ? settled : "";
    httpClose(http_);
    http_ = nullptr;
    followSocket();
    const steady_clock::time_point until = std::min(steady_clock::now() + waitBound(), watch_->deadline().at);
    if (!open(until))
        return false;
    if (const std::size_t space = authorization.find(' '); space != std::string::npos)
        httpSetAuthString(http_, authorization.substr(0, space).c_str(), authorization.c_str() + space + 1);
    else if (!authorization.empty())
        httpSetAuthString(http_, authorization.c_str(), nullptr);
    const bool ready = !encrypted || httpEncryption(http_, HTTP_ENCRYPTION_REQUIRED) == 0;
    followSocket();
    return ready;
}

// Called when a read or write of the library has waited a tick without
// data: true to wait on. The library reads the head of an answer line by
// line and tells nothing of the bytes it reads as they come, so its own
// reading is data moving too: it asks here only after a whole tick without
// any, and it waits again at once after each byte, so the last byte moved
// a tick ago or later. From here this waits for the next byte itself
// (either way: in, room to write out, or bytes leaving the socket's queue),
// asleep as sleepMs() says, counts it as data moving and lets the library
// go on; the silence, the deadline or a call-off end the wait, with their
// reason kept. The queue is looked at as the call comes, at each wake and
// at each end of a sleep, before the bounds are judged: room to write
// comes as the scheduler reads, and what it read before the deadline
// counts before the deadline passes. The watch leaves the deadline to this
// wait meanwhile.
int CupsConnection::keepWaiting(http_t* http, void* self)
{
    auto* c = static_cast<CupsConnection*>(self);
    c->followSocket();
    c->lastMoved_ = std::max(c->lastMoved_, steady_clock::now() - c->tick_);
    const CupsWatch::OwnWait judged(*c->watch_);
    const int fd = httpGetFd(http);
    pollfd now{fd, POLLIN | POLLOUT, 0};
    bool woke = poll(&now, 1, 0) == 1 && (now.revents & (POLLIN | POLLHUP | POLLERR));
    // A socket with room to write and nothing to read: the library waits
    // to read (a write would not have waited). Else it waits to write, and
    // the scheduler may speak first.
    const short wanted = (now.revents & POLLOUT) ? POLLIN : POLLIN | POLLOUT;
    for (;;) {
        const bool left = c->lookAtQueue();
        if (woke)
            c->moved();
        if (c->over())
            return 0;
        if (woke || left)
            return 1;
        pollfd next{fd, wanted, 0};
        woke = poll(&next, 1, c->sleepMs()) == 1;
    }
}

ipp_t* CupsConnection::ask(ipp_t* request, const std::string& resource, const std::string* document)
{
    ipp_t* answer = nullptr;
    waitOffTheMainThread([&] { answer = exchange(request, resource, document); }, [this] { giveUp(); });
    return answer;
}

ipp_t* CupsConnection::exchange(ipp_t* request, const std::string& resource, const std::string* document)
{
    std::unique_ptr<ipp_t, IppFree> owned(request);
    message_.clear();
    unanswered_ = false;
    if (!http_ || ended() != Ended::No)
        return nullptr;
    // The library keeps the password callback per thread: set on the
    // thread that asks.
    cupsSetPasswordCB2(&noPassword, nullptr);
    struct PartsEnd {
        CupsConnection* c;
        ~PartsEnd() { c->endPart(); }
    } partsEnd{this};

    // A scheduler that asks who we are (or for encryption) gets the request
    // again once that is settled, as the library's own requests do.
    http_status_t status = HTTP_STATUS_ERROR;
    for (int attempt = 0; attempt < 3; ++attempt) {
        moved();
        // A request with a document has a bound of its own to go out, and
        // its answer one from then on. A question without one is small, and
        // the library may read its answer's head (a "100 Continue" first)
        // while it sends it: the answer's bounds hold for the whole of it.
        if (document)
            startPart(sendBound(), Ended::SlowSend, false);
        else
            startPart(answerBound(), Ended::SlowAnswer, true);
        // Where the library would connect again on its own inside the
        // request (the connection gone, the last request refused or failed,
        // the scheduler said it closes), that is done here first.
        const char* said = httpGetField(http_, HTTP_FIELD_CONNECTION);
        const http_status_t last = httpGetStatus(http_);
        if ((httpGetFd(http_) < 0 || last == HTTP_STATUS_ERROR || last >= HTTP_STATUS_BAD_REQUEST
             || (said && strcasecmp(said, "close") == 0))
            && !connectAgain(last == HTTP_STATUS_UPGRADE_REQUIRED)) {
            endWith(Ended::Closed);  // unless a bound or a call-off ended it
            return nullptr;
        }
        const std::size_t length = ippLength(request) + (document ? document->size() : 0);
        status = cupsSendRequest(http_, request, resource.c_str(), length);
        followSocket();
        // The library sends the request's head and waits up to a second for
        // the scheduler's "100 Continue"; the head leaves the queue meanwhile,
        // unseen. So the document's strides count from here, where the
        // library hands the request back.
        if (status == HTTP_STATUS_CONTINUE && document)
            startPart(sendBound(), Ended::SlowSend, false);
        else
            lookAtQueue();
        if (status == HTTP_STATUS_CONTINUE && document) {
            for (std::size_t at = 0; at < document->size() && status == HTTP_STATUS_CONTINUE; at += piece_) {
                const std::size_t n = std::min(piece_, document->size() - at);
                status = cupsWriteRequestData(http_, document->data() + at, n);
                if (status == HTTP_STATUS_CONTINUE && httpFlushWrite(http_) < 0)
                    status = HTTP_STATUS_ERROR;
                moved();
                handed_ += n;
                // The queue is looked at once a tick at most: a local
                // reader's count costs the system a search through every
                // local socket it holds, so a look for each piece would
                // cost the pieces times the machine's sockets. Where the
                // socket fills, the library's wait looks meanwhile. Within
                // the last tick before the part's deadline each piece
                // looks, since a piece goes only as the scheduler makes
                // room, and what it read then counts before the deadline.
                if (lastMoved_ - lastLook_ >= tick_ || watch_->deadline().at - lastMoved_ < tick_)
                    lookAtQueue();
            }
        }
        if (status == HTTP_STATUS_CONTINUE && httpFlushWrite(http_) < 0)
            status = HTTP_STATUS_ERROR;
        if (status == HTTP_STATUS_CONTINUE && document)
            drain();
        // The request is out whole, document and all: an answer that does
        // not come from here on leaves it open what the scheduler did.
        const bool outWhole = status == HTTP_STATUS_CONTINUE && ended() == Ended::No && !inQueue();
        ipp_t* answer = nullptr;
        if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) {
            if (document)
                startPart(answerBound(), Ended::SlowAnswer, true);
            answer = readAnswer();
            status = httpGetStatus(http_);
        }
        endPart();
        if (answer) {
            const ipp_status_t said = ippGetStatusCode(answer);
            if (said > IPP_STATUS_OK_CONFLICTING) {
                ipp_attribute_t* words = ippFindAttribute(answer, "status-message", IPP_TAG_TEXT);
                const char* text = words ? ippGetString(words, 0, nullptr) : nullptr;
                message_ = text && *text ? text : ippErrorString(said);
            }
            return answer;
        }
        if (status == HTTP_STATUS_ERROR || ended() != Ended::No) {
            endWith(Ended::Closed);  // unless a bound or a call-off ended it
            unanswered_ = outWhole;
            return nullptr;
        }
        if (status == HTTP_STATUS_UNAUTHORIZED) {
            const bool settled = cupsDoAuthentication(http_, "POST", resource.c_str()) == 0;
            followSocket();
            if (settled)
                continue;
        } else if (status == HTTP_STATUS_UPGRADE_REQUIRED) {
            continue;
        }
        break;
    }
    // A password asked for after the request went (401), or before it did,
    // where the library tried what needs none and gave up (its own status
    // for a refusal nobody answered).
    const bool password = status == HTTP_STATUS_UNAUTHORIZED || status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED;
    message_ = password ? kPrintSystemWantsPassword : httpStatus(status);
    return nullptr;
}

// The answer to the request just sent: its HTTP head, then the IPP message,
// read here so that each piece of it that arrives counts as data moving.
ipp_t* CupsConnection::readAnswer()
{
    const http_state_t state = httpGetState(http_);
    if (state != HTTP_STATE_POST_RECV && state != HTTP_STATE_POST_SEND)
        return nullptr;
    http_status_t status;
    do
        status = httpUpdate(http_);
    while (status == HTTP_STATUS_CONTINUE && httpGetState(http_) != HTTP_STATE_WAITING);
    if (status == HTTP_STATUS_ERROR)
        return nullptr;
    moved();
    if (status != HTTP_STATUS_OK) {
        httpFlush(http_);
        return nullptr;
    }
    std::unique_ptr<ipp_t, IppFree> answer(ippNew());
    ipp_state_t read;
    do
        read = ippReadIO(this, &CupsConnection::readBody, 1, nullptr, answer.get());
    while (read != IPP_STATE_DATA && read != IPP_STATE_ERROR);
    if (read == IPP_STATE_ERROR) {
        endWith(Ended::Closed);  // unless a bound or a call-off ended it
        return nullptr;
    }
    if (httpGetState(http_) != HTTP_STATE_WAITING)
        httpFlush(http_);
    return answer.release();
}

ssize_t CupsConnection::readBody(void* self, unsigned char* buffer, std::size_t bytes)
{
    auto* c = static_cast<CupsConnection*>(self);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = httpRead2(c->http_, reinterpret_cast<char*>(buffer) + got, bytes - got);
        if (n <= 0)
            break;
        got += std::size_t(n);
        c->progressed(std::size_t(n));
    }
    return ssize_t(got);
}

std::string CupsConnection::problem(const char* fallback) const
{
    switch (ended()) {
    case Ended::CalledOff:
        return kPrintSystemCalledOff;
    case Ended::Silent:
        return kPrintSystemMute;
    case Ended::SlowAnswer:
        return kPrintSystemSlow;
    case Ended::SlowSend:
        return kPrintSystemSlowToTake;
    case Ended::Closed:
        return unanswered_ ? kPrintSystemClosedAfterDocument : kPrintSystemClosed;
    case Ended::No:
        break;
    }
    if (!http_)
        return unresolved_ ? kPrintSystemMute : kPrintSystemGone;
    return message_.empty() ? fallback : message_;
}

} // namespace rt::os
