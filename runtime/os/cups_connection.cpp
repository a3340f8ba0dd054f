#include "os/cups_connection.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>

namespace rt::os {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The library asks keepWaiting() each time a wait has seen no data for this
// long. A wait for an answer begins with a second of the library's own before
// it asks; so two calls further apart than that and a tick had data moving
// between them.
constexpr milliseconds kTick{200};
constexpr milliseconds kMoved = std::chrono::seconds(1) + 2 * kTick;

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

CupsConnection::CupsConnection()
{
    int cancel = 0;
    const int bound = int(waitBound().count());
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, bound, &cancel);
    if (!http_)
        return;
    silentSince_ = lastTick_ = steady_clock::now();
    httpSetTimeout(http_, std::chrono::duration<double>(std::min(kTick, waitBound())).count(), keepWaiting, this);
}

CupsConnection::~CupsConnection()
{
    if (http_)
        httpClose(http_);
}

// Called when a read or write has waited a tick without progress: true to
// wait on. The silence is counted from the last time data moved, so that a
// long transfer that keeps moving is never cut; once the bound has passed,
// every later wait on this connection (the library tries a request twice)
// gives up at its first tick.
int CupsConnection::keepWaiting(http_t*, void* self)
{
    auto* c = static_cast<CupsConnection*>(self);
    if (c->timedOut_)
        return 0;
    const steady_clock::time_point now = steady_clock::now();
    if (now - c->lastTick_ > kMoved)
        c->silentSince_ = now - kMoved;  // data moved since the last call
    c->lastTick_ = now;
    if (now - c->silentSince_ < waitBound())
        return 1;
    c->timedOut_ = true;
    return 0;
}

std::string CupsConnection::problem(const char* fallback) const
{
    if (!http_)
        return kPrintSystemGone;
    if (timedOut_)
        return kPrintSystemMute;
    const char* text = cupsLastErrorString();
    return text && *text ? text : fallback;
}

} // namespace rt::os
