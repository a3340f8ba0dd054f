/*
 * Turns a Windows path into a host path by dropping a leading C: drive, in either case, and
 * turning every backslash into a slash.
 */
#include "win32/host_path.h"

#include <cctype>

namespace rt::win32 {

std::string hostPathOf(const std::string& windowsPath)
{
    std::string p = windowsPath;
    if (p.size() >= 2 && p[1] == ':' && std::toupper(static_cast<unsigned char>(p[0])) == 'C')
        p = p.substr(2);
    for (auto& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

} // namespace rt::win32
