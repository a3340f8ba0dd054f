#pragma once
// The runtime's context services that program code asks for by name with
// GetContextService. Only "Internet" exists: its HyperlinkToURL hands a web
// address to the desktop's handler (the user's browser), never to a shell.
#include <memory>

#include "core/object.h"
#include "core/types.h"

namespace rt {

class inet : public Object {
public:
    inet() : Object("inet", "contextkeyword") {}

    // Shows the page in the desktop's browser. An address without a scheme
    // is taken as "http://" + address; only http and https addresses with a
    // host are handed on. 1 when the handler took it, -1 otherwise.
    Integer HyperlinkToURL(const String& url);
};

// Creates the service named `name` ("Internet", any letter case) into
// `service`: 1, or -1 for a name the runtime does not offer (then `service`
// is empty).
Integer GetContextService(const String& name, std::unique_ptr<inet>& service);

namespace os {
// The web address an Internet service hands on for `url`, or "" when it
// refuses it (another scheme, no host, blanks or control bytes inside).
String webAddressFor(const String& url);
} // namespace os

} // namespace rt
