#include "os/dirlist.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

// Sorted without regard to case (Qt's case folding), ties in byte order. Pure
// ASCII names compare byte by byte with ASCII folding, which orders them as
// the folding does; only names with other characters are converted.
void sortNoCase(std::vector<std::string>& names)
{
    struct Key {
        std::string name;
        std::string lowered; // ASCII names: the name with ASCII letters folded
        QString text;        // other names: the name for Qt's folding
        bool ascii;
    };
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (std::string& n : names) {
        Key k;
        k.ascii = std::all_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
        if (k.ascii) {
            k.lowered = n;
            for (char& c : k.lowered)
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
        } else {
            k.text = QString::fromStdString(n);
        }
        k.name = std::move(n);
        keys.push_back(std::move(k));
    }
    auto qt = [](const Key& k) { return k.ascii ? QString::fromStdString(k.name) : k.text; };
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = a.ascii && b.ascii ? a.lowered.compare(b.lowered) : qt(a).compare(qt(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        names[i] = std::move(keys[i].name);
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

    // The folder is read with the kinds the directory entries carry; only
    // links, entries of unknown kind and a listing that asks for read-only
    // files alone need a look at the file itself.
    std::vector<std::string> folders, files;
    DIR* d = ::opendir(host.c_str());
    if (!d)
        return DirListResult{};
    const bool needKinds = (fileType & kExclusive) != 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name.find('\\') != std::string::npos)
            continue; // no Windows path can name it
        const bool hidden = name[0] == '.';
        bool isDir = e->d_type == DT_DIR;
        bool regular = e->d_type == DT_REG;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(d), e->d_name, &st, 0) == 0) {
                isDir = S_ISDIR(st.st_mode);
                regular = S_ISREG(st.st_mode);
            } else {
                isDir = regular = false; // a dangling link: a system file
            }
        }
        if (isDir) {
            if ((fileType & kFolders) && (!hidden || (fileType & kHidden)))
                folders.push_back(name);
            continue;
        }
        ULong kinds;
        if (needKinds)
            kinds = fileKinds(QFileInfo(dir, QString::fromStdString(name)));
        else
            kinds = (hidden ? kHidden : 0) | (regular ? 0 : kSystem);
        if (fileListed(kinds, fileType) && maskMatches(mask, name))
            files.push_back(name);
    }
    ::closedir(d);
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
