#pragma once
// Web addresses handed to the desktop: where no browser of the program's own
// is named, the desktop's handler for the address (the user's default
// browser) opens it. Tests replace the handler to see what would be opened.
#include <functional>
#include <string>

namespace rt::os {

// Hands the address to the handler; true when it was taken. An address that
// does not parse as a URL is refused.
bool openUrlWithDesktop(const std::string& url);

// Replaces the handler (an empty function restores the desktop's) and returns
// the one it replaces.
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener setUrlOpener(UrlOpener opener);

} // namespace rt::os
