/*
 * Turns a text into a web address the Internet service may open, and creates that service by name.
 * webAddressFor is the only check: HyperlinkToURL opens nothing when it returns an empty string.
 */
#include "os/context_service.h"

#include <cctype>

#include <QString>
#include <QUrl>

#include "core/text.h"
#include "os/url_handler.h"

namespace rt {

namespace os {

String webAddressFor(const String& url)
{
    String address = Trim(url);
    if (address.empty())
        return {};
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F || c == '\\')
            return {};
    // Only the checks use the lowered copy; the address returned keeps its own letter case.
    const String lower = Lower(address);
    if (lower.find("://") == String::npos) {
        // A host name as people write it ("host", "host/path", "host:port");
        // a scheme without "//" (mailto:, javascript:) is no web address.
        size_t colon = lower.find(':');
        if (colon != String::npos && colon + 1 < lower.size() && !std::isdigit((unsigned char)lower[colon + 1]))
            return {};
        address = "http://" + address;
    } else if (Left(lower, 7) != "http://" && Left(lower, 8) != "https://") {
        return {};
    }
    QUrl parsed(QString::fromStdString(address), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return {};
    return address;
}

} // namespace os

Integer inet::HyperlinkToURL(const String& url)
{
    String address = os::webAddressFor(url);
    if (address.empty())
        return -1;
    return os::openUrlWithDesktop(address) ? 1 : -1;
}

Integer GetContextService(const String& name, std::unique_ptr<inet>& service)
{
    // Emptied first, so a refused name leaves no earlier service behind.
    service.reset();
    if (Lower(Trim(name)) != "internet")
        return -1;
    service = std::make_unique<inet>();
    return 1;
}

} // namespace rt
