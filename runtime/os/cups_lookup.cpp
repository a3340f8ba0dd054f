#include "os/cups_lookup.h"

#include "os/cups_wait.h"

#include <cups/cups.h>
#include <netdb.h>
#include <sys/socket.h>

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

using std::chrono::steady_clock;

std::atomic<HostLookup> hostLookup{nullptr};

// A lookup that may outlive the wait for it: the thread that does it keeps
// its own share and drops the answer nobody waits for any more.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    addrinfo* found = nullptr;
    HostLookup how = nullptr;
};

void dropAnswer(const Lookup& l, addrinfo* found)
{
    // Only the system's resolver hands out lists freeaddrinfo may free.
    if (found && !l.how)
        freeaddrinfo(found);
}

} // namespace

void setHostLookup(HostLookup lookup) { hostLookup.store(lookup); }

http_addrlist_t* lookUpHost(const std::string& host, int port, steady_clock::time_point until, bool& late,
                            const std::function<bool()>& givenUp)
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
    // A tick at a time, so that a question called off ends here too.
    bool found = false;
    while (!found && steady_clock::now() < until && !givenUp())
        found = l->done.wait_until(lock, std::min(until, steady_clock::now() + kCupsTick), [&] { return l->finished; });
    if (!found) {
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

} // namespace rt::os
