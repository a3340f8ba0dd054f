#pragma once
// The addresses of the CUPS scheduler's host, looked up within a bound: the
// resolver's own waits are 5 s and more, so the lookup runs on a thread of
// its own, and the one who asked stops waiting at the bound (or when it
// gives up) and leaves the answer to that thread, which drops it.
#include <chrono>
#include <functional>
#include <string>

typedef struct http_addrlist_s http_addrlist_t;
struct addrinfo;

namespace rt::os {

// How a host name becomes addresses: getaddrinfo's way. Another may stand
// in (tests put a resolver that never answers there); nullptr puts
// getaddrinfo back.
using HostLookup = int (*)(const char* host, const char* service, const struct addrinfo* hints,
                           struct addrinfo** found);
void setHostLookup(HostLookup lookup);

// The addresses of `host` (to be freed with httpAddrFreeList), looked up by
// `until`; nullptr when the name is unknown, or (`late` set) when the
// lookup did not end in time or `givenUp` said to stop waiting.
http_addrlist_t* lookUpHost(const std::string& host, int port, std::chrono::steady_clock::time_point until,
                            bool& late, const std::function<bool()>& givenUp);

} // namespace rt::os
