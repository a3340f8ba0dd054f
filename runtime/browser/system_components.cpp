/*
 * Provides two faceless components under their class ids, and reads local network facts from the
 * system's interface list. forEachInterface walks the list from getifaddrs. It skips interfaces
 * that are down, loopback or unnamed, and it stops at the first entry its visitor accepts.
 * localIpAddress and firstNetworkInterface are both built on this walk. NetworkComponent answers
 * the localip and localhostname properties itself and passes every other name to OleComponent.
 */
#include "browser/system_components.h"

#include <QWidget>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace rt::browser {

namespace {

// Walks the interfaces that are up and not the loopback, in the system's order.
template <class Visit>
void forEachInterface(Visit visit)
{
    ifaddrs* list = nullptr;
    // When getifaddrs fails, the visitor is never called, so callers keep their empty defaults.
    if (getifaddrs(&list) != 0)
        return;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK) || !a->ifa_name)
            continue;
        // A visitor returning true ends the walk; freeifaddrs still runs after the break.
        if (visit(*a))
            break;
    }
    freeifaddrs(list);
}

// A component that shows nothing: an empty, hidden widget.
class FacelessComponent : public OleComponent {
public:
    QWidget* createWidget(QWidget* parent) override
    {
        auto* w = new QWidget(parent);
        w->hide();
        return w;
    }
};

class NetworkComponent : public FacelessComponent {
public:
    String GetProperty(const String& name) override
    {
        // Names are lowered first, so "LocalIP" and "localip" both reach localIpAddress.
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (lower == "localip")
            return localIpAddress();
        if (lower == "localhostname") {
            // The buffer is zero-filled and gethostname is given one byte less, so the last byte
            // always stays a terminator.
            char host[256] = {};
            gethostname(host, sizeof host - 1);
            return host;
        }
        return OleComponent::GetProperty(name);
    }
};

} // namespace

std::string localIpAddress()
{
    std::string found;
    forEachInterface([&](const ifaddrs& a) {
        // Only IPv4 entries count; returning false moves on, so an interface listed only with IPv6
        // is passed over.
        if (!a.ifa_addr || a.ifa_addr->sa_family != AF_INET)
            return false;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a.ifa_addr);
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
            return false;
        found = text;
        return true;
    });
    return found.empty() ? "127.0.0.1" : found;
}

std::string firstNetworkInterface()
{
    std::string found;
    forEachInterface([&](const ifaddrs& a) {
        // This takes the first interface that is up and not the loopback, whether or not it has an
        // address.
        found = a.ifa_name;
        return true;
    });
    return found;
}

std::vector<std::pair<std::string, OleFactory>> systemComponents()
{
    OleFactory sysinfo = [] { return std::make_unique<FacelessComponent>(); };
    OleFactory network = [] { return std::make_unique<NetworkComponent>(); };
    return {
        {"{6FBA474B-43AC-11CE-9A0E-00AA0062BB4C}", sysinfo},
        {"{248DD896-BB45-11CF-9ABC-0080C7E7B78D}", network},
    };
}

} // namespace rt::browser
