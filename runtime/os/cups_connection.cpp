#include "os/cups_connection.h"

#include <cups/cups.h>
#include <netdb.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace rt::os {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The library asks keepWaiting() each time one of its waits has seen no data
// for this long; the bound is kept to within a tick.
constexpr milliseconds kTick{100};
// A document goes out in pieces of this size, each pushed to the scheduler
// before the next, so that a slow upload that keeps moving counts as moving.
constexpr std::size_t kPiece = 16 * 1024;
// The longest keepWaiting() waits for data itself where the library may
// be waiting to write rather than to read.
constexpr milliseconds kLookForData{1000};

std::atomic<CupsConnection::HostLookup> hostLookup{nullptr};

// A name lookup that may outlive the wait for it: the thread that does it
// keeps its own share and drops the answer nobody waits for any more.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    addrinfo* found = nullptr;
    CupsConnection::HostLookup how = nullptr;
};

void dropAnswer(const Lookup& l, addrinfo* found)
{
    // Only the system's resolver hands out lists freeaddrinfo may free.
    if (found && !l.how)
        freeaddrinfo(found);
}

// The addresses of `host`, looked up within `until`; nullptr when the name
// is unknown, or (`late`) when the lookup did not end in time.
http_addrlist_t* addressesOf(const std::string& host, int port, steady_clock::time_point until, bool& late)
{
    auto l = std::make_shared<Lookup>();
    l->how = hostLookup.load();
    std::thread([l, host, service = std::to_string(port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int failed = l->how ? l->how(host.c_str(), service.c_str(), &hints, &found)
                                  : getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
        if (failed)
            found = nullptr;
        std::lock_guard<std::mutex> lock(l->mutex);
        if (l->abandoned) {
            dropAnswer(*l, found);
            return;
        }
        l->found = found;
        l->finished = true;
        l->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(l->mutex);
    if (!l->done.wait_until(lock, until, [&] { return l->finished; })) {
        l->abandoned = true;
        late = true;
        return nullptr;
    }
    http_addrlist_t* first = nullptr;
    http_addrlist_t** tail = &first;
    for (const addrinfo* a = l->found; a; a = a->ai_next) {
        if (!a->ai_addr || a->ai_addrlen > sizeof(http_addr_t))
            continue;
        auto* entry = static_cast<http_addrlist_t*>(std::calloc(1, sizeof(http_addrlist_t)));
        if (!entry)
            break;
        std::memcpy(&entry->addr, a->ai_addr, a->ai_addrlen);
        *tail = entry;
        tail = &entry->next;
    }
    dropAnswer(*l, l->found);
    l->found = nullptr;
    return first;
}

struct IppFree {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

// Without a callback of its own, the library asks for a password on the
// terminal when a scheduler wants one, and waits there. The program has no
// password to give and asks for none: the request fails. Authentication
// that needs no password (peer credentials on the local socket, the local
// scheduler's certificate) is tried before this is asked.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

} // namespace

milliseconds CupsConnection::waitBound()
{
    constexpr milliseconds usual{4000};
    const char* set = std::getenv("TAVREL_PRINT_WAIT_MS");
    if (!set || !*set)
        return usual;
    char* end = nullptr;
    const long ms = std::strtol(set, &end, 10);
    if (*end || ms <= 0)
        return usual;
    return milliseconds(std::min(ms, long(usual.count())));
}

void CupsConnection::setHostLookup(HostLookup lookup) { hostLookup.store(lookup); }

CupsConnection::CupsConnection()
{
    const steady_clock::time_point until = steady_clock::now() + waitBound();
    // The library keeps the callback per thread: set here, on the thread
    // that asks.
    cupsSetPasswordCB2(&noPassword, nullptr);
    const char* server = cupsServer();
    const int port = ippPort();
    // A scheduler on a local socket ("/run/cups/cups.sock") has no name to
    // look up; any other is looked up here, within the same bound as the
    // connection, since the resolver's own waits are far longer.
    http_addrlist_t* addresses = nullptr;
    if (server && server[0] != '/') {
        addresses = addressesOf(server, port, until, unresolved_);
        if (!addresses)
            return;
    }
    const auto left = std::chrono::duration_cast<milliseconds>(until - steady_clock::now());
    if (left.count() > 0) {
        int cancel = 0;
        http_ = httpConnect2(server, port, addresses, AF_UNSPEC, cupsEncryption(), 1, int(left.count()), &cancel);
    }
    httpAddrFreeList(addresses);
    if (!http_)
        return;
    moved();
    httpSetTimeout(http_, std::chrono::duration<double>(std::min(kTick, waitBound())).count(), keepWaiting, this);
}

CupsConnection::~CupsConnection()
{
    if (http_)
        httpClose(http_);
}

// Called when a read or write of the library has waited a tick without
// data: true to wait on. Each request and each piece of data that moved
// sets the silence back to nothing (see ask()). The library reads the head
// of an answer line by line and shows nothing of a line that comes in
// slowly, so the bytes are seen here as they arrive: where the library
// waits to read (the socket would take data but has none to give), this
// waits on for the next byte itself, counts it as data moving, and the
// library reads it once this returns. While an answer is read, that wait
// lasts as long as the silence allowed; elsewhere (the library may be
// waiting for room to write) at most kLookForData.
int CupsConnection::keepWaiting(http_t* http, void* self)
{
    auto* c = static_cast<CupsConnection*>(self);
    if (c->silentTooLong())
        return 0;
    const int fd = httpGetFd(http);
    pollfd now{fd, POLLIN | POLLOUT, 0};
    if (poll(&now, 1, 0) == 1 && (now.revents & POLLOUT) && !(now.revents & POLLIN)) {
        const auto left = waitBound() - (steady_clock::now() - c->lastMoved_);
        milliseconds wait = std::chrono::duration_cast<milliseconds>(left) + milliseconds(1);
        if (!c->reading_)
            wait = std::min(wait, kLookForData);
        pollfd in{fd, POLLIN, 0};
        now.revents = poll(&in, 1, int(std::max<long>(wait.count(), 0))) == 1 ? in.revents : 0;
    }
    if (now.revents & POLLIN)
        c->moved();
    return c->silentTooLong() ? 0 : 1;
}

// Whether the silence outlasted the bound; once it did, it stays so.
bool CupsConnection::silentTooLong()
{
    if (!timedOut_ && steady_clock::now() - lastMoved_ >= waitBound())
        timedOut_ = true;
    return timedOut_;
}

ipp_t* CupsConnection::ask(ipp_t* request, const std::string& resource, const std::string* document)
{
    std::unique_ptr<ipp_t, IppFree> owned(request);
    message_.clear();
    unanswered_ = false;
    if (!http_ || timedOut_ || broken_)
        return nullptr;
    // A scheduler that asks who we are (or for encryption) gets the request
    // again once that is settled, as the library's own requests do.
    http_status_t status = HTTP_STATUS_ERROR;
    for (int attempt = 0; attempt < 3; ++attempt) {
        moved();
        const std::size_t length = ippLength(request) + (document ? document->size() : 0);
        status = cupsSendRequest(http_, request, resource.c_str(), length);
        if (status == HTTP_STATUS_CONTINUE && document) {
            for (std::size_t at = 0; at < document->size() && status == HTTP_STATUS_CONTINUE; at += kPiece) {
                const std::size_t n = std::min(kPiece, document->size() - at);
                status = cupsWriteRequestData(http_, document->data() + at, n);
                if (status == HTTP_STATUS_CONTINUE && httpFlushWrite(http_) < 0)
                    status = HTTP_STATUS_ERROR;
                moved();
            }
        }
        if (status == HTTP_STATUS_CONTINUE && httpFlushWrite(http_) < 0)
            status = HTTP_STATUS_ERROR;
        // The request is out whole, document and all: an answer that does
        // not come from here on leaves it open what the scheduler did.
        const bool outWhole = status == HTTP_STATUS_CONTINUE;
        ipp_t* answer = nullptr;
        if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) {
            answer = readAnswer();
            status = httpGetStatus(http_);
        }
        if (answer) {
            const ipp_status_t said = ippGetStatusCode(answer);
            if (said > IPP_STATUS_OK_CONFLICTING) {
                ipp_attribute_t* words = ippFindAttribute(answer, "status-message", IPP_TAG_TEXT);
                const char* text = words ? ippGetString(words, 0, nullptr) : nullptr;
                message_ = text && *text ? text : ippErrorString(said);
            }
            return answer;
        }
        if (status == HTTP_STATUS_ERROR || timedOut_ || broken_) {
            broken_ = !timedOut_;
            unanswered_ = outWhole;
            return nullptr;
        }
        if (status == HTTP_STATUS_UNAUTHORIZED) {
            if (cupsDoAuthentication(http_, "POST", resource.c_str()) == 0)
                continue;
        } else if (status == HTTP_STATUS_UPGRADE_REQUIRED) {
            const auto left = std::chrono::duration_cast<milliseconds>(waitBound());
            if (httpReconnect2(http_, int(left.count()), nullptr) == 0
                && httpEncryption(http_, HTTP_ENCRYPTION_REQUIRED) == 0)
                continue;
        }
        break;
    }
    message_ = status == HTTP_STATUS_UNAUTHORIZED ? kPrintSystemWantsPassword : httpStatus(status);
    return nullptr;
}

// The answer to the request just sent: its HTTP head, then the IPP message,
// read here so that each piece of it that arrives counts as data moving.
ipp_t* CupsConnection::readAnswer()
{
    struct Reading {
        bool& flag;
        explicit Reading(bool& f) : flag(f) { flag = true; }
        ~Reading() { flag = false; }
    } reading(reading_);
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
        if (!timedOut_)
            broken_ = true;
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
        c->moved();
    }
    return ssize_t(got);
}

std::string CupsConnection::problem(const char* fallback) const
{
    if (!http_)
        return unresolved_ ? kPrintSystemMute : kPrintSystemGone;
    if (timedOut_)
        return kPrintSystemMute;
    if (broken_)
        return kPrintSystemGone;
    return message_.empty() ? fallback : message_;
}

} // namespace rt::os
