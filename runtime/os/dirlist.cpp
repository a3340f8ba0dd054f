#include "os/dirlist.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

#include "os/paths.h"

namespace rt::os {

namespace {

constexpr ULong kReadOnly = 1, kHidden = 2, kSystem = 4, kFolders = 16, kArchive = 32, kDrives = 16384,
                kExclusive = 32768;

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Windows wildcards over bytes, without regard to ASCII case.
bool wildcardMatch(const char* mask, const char* name)
{
    if (*mask == '\0')
        return *name == '\0';
    if (*mask == '*') {
        for (const char* n = name;; ++n) {
            if (wildcardMatch(mask + 1, n))
                return true;
            if (*n == '\0')
                return false;
        }
    }
    if (*name == '\0')
        return false;
    if (*mask == '?' || std::tolower(static_cast<unsigned char>(*mask)) == std::tolower(static_cast<unsigned char>(*name)))
        return wildcardMatch(mask + 1, name + 1);
    return false;
}

// The kinds of a file other than ordinary: read-only (no write permission
// bit at all), hidden (a name starting with "."), system (not a regular file).
ULong fileKinds(const QFileInfo& info)
{
    ULong kinds = 0;
    if (!(info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        kinds |= kReadOnly;
    if (info.fileName().startsWith(QLatin1Char('.')))
        kinds |= kHidden;
    if (!info.isFile())
        kinds |= kSystem;
    return kinds;
}

bool fileListed(ULong kinds, ULong type)
{
    if (type & kExclusive)
        return kinds ? (kinds & ~type) == 0 : (type & kArchive) != 0;
    return ((kinds & ~kReadOnly) & ~type) == 0;
}

void sortNoCase(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

void appendDrives(std::vector<std::string>& entries)
{
    for (const auto& [letter, _] : drives())
        entries.push_back(std::string("[-") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + "-]");
}

} // namespace

bool maskMatches(std::string mask, const std::string& name)
{
    if (mask == "*.*")
        mask = "*"; // also names without a dot, as on Windows
    return wildcardMatch(mask.c_str(), name.c_str());
}

DirListResult dirList(const std::string& fileSpec, ULong fileType)
{
    DirListResult result;
    if (fileSpec.find('\0') != std::string::npos)
        return result;
    if ((fileType & ~kExclusive) == kDrives && (fileType & kExclusive)) {
        // Drives alone: no folder is read, the current folder stays.
        appendDrives(result.entries);
        result.folder = currentFolder();
        result.ok = true;
        return result;
    }

    // Take the file pattern apart into a folder and a mask.
    std::string pathMask = fileSpec;
    std::replace(pathMask.begin(), pathMask.end(), '/', '\\');
    std::string folder, mask;
    std::size_t cut = pathMask.find_last_of('\\');
    if (cut == std::string::npos && pathMask.size() >= 2 && pathMask[1] == ':')
        cut = 1; // "C:*.mp3"
    if (cut == std::string::npos) {
        folder = ".";
        mask = pathMask;
    } else {
        folder = pathMask.substr(0, cut + 1);
        mask = pathMask.substr(cut + 1);
    }
    if (!mask.empty() && !hasWildcard(mask)) {
        // A name without wildcards that is a folder is listed whole.
        std::string whole = hostPathFor(pathMask);
        if (!whole.empty() && QFileInfo(QString::fromStdString(whole)).isDir()) {
            folder = pathMask;
            mask.clear();
        }
    }
    if (mask.empty())
        mask = "*";

    const std::string host = hostPathFor(folder);
    if (host.empty() || !QFileInfo(QString::fromStdString(host)).isDir())
        return result;
    QDir dir(QString::fromStdString(host));
    if (!dir.isReadable() || !QDir::setCurrent(dir.absolutePath()))
        return result;
    result.folder = currentFolder();

    std::vector<std::string> folders, files;
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : infos) {
        const std::string name = info.fileName().toStdString();
        if (name.find('\\') != std::string::npos)
            continue; // no Windows path can name it
        const bool hidden = name[0] == '.';
        if (info.isDir()) {
            if ((fileType & kFolders) && (!hidden || (fileType & kHidden)))
                folders.push_back(name);
            continue;
        }
        if (fileListed(fileKinds(info), fileType) && maskMatches(mask, name))
            files.push_back(name);
    }
    sortNoCase(folders);
    sortNoCase(files);

    if ((fileType & kFolders) && !driveOfRoot(host))
        result.entries.push_back("[..]");
    for (const std::string& f : folders)
        result.entries.push_back("[" + f + "]");
    for (const std::string& f : files)
        result.entries.push_back(f);
    if (fileType & kDrives)
        appendDrives(result.entries);
    result.ok = true;
    return result;
}

} // namespace rt::os
