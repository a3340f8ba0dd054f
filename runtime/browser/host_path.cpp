/*
 * Turns a Windows program path into a host path: backslashes become slashes, and a leading C: is
 * dropped, so "C:x" becomes "/x".
 */
#include "browser/host_path.h"

#include <algorithm>
#include <cctype>

namespace rt::browser {

std::string hostPath(const std::string& programPath)
{
    std::string path = programPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.size() >= 2 && path[1] == ':' && std::toupper(static_cast<unsigned char>(path[0])) == 'C') {
        path.erase(0, 2);
        if (path.empty() || path[0] != '/')
            path.insert(path.begin(), '/');
    }
    return path;
}

} // namespace rt::browser
