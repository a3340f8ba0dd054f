#include "os/dirlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>

#include "os/paths.h"
#include "os/text_encoding.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

// The kinds of a file other than ordinary: read-only, hidden (a name
// starting with "."), system (not a regular file).
ULong fileKinds(const FolderEntry& e)
{
    ULong kinds = 0;
    if (e.readOnly)
        kinds |= kReadOnly;
    if (e.name[0] == '.')
        kinds |= kHidden;
    if (!e.regular)
        kinds |= kSystem;
    return kinds;
}

bool fileListed(ULong kinds, ULong type)
{
    if (type & kExclusive)
        return kinds ? (kinds & ~type) == 0 : (type & kArchive) != 0;
    return ((kinds & ~kReadOnly) & ~type) == 0;
}

// The key a name sorts by without regard to case: its case-folded text as
// UTF-8, whose bytes order as the characters do. Plain ASCII names, the most,
// fold without a conversion.
std::string foldedKey(const std::string& name)
{
    std::string key = name;
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(name.data(), qsizetype(name.size())).toCaseFolded().toStdString();
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return key;
}

void appendDrives(std::vector<std::string>& entries)
{
    for (const auto& [letter, _] : drives())
        entries.push_back(std::string("[-") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + "-]");
}

} // namespace

bool readFolder(const std::string& hostFolder, bool withReadOnly, std::vector<FolderEntry>& out)
{
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir)
        return false;
    const int dirFd = dirfd(dir);
    while (const dirent* d = readdir(dir)) {
        const char* raw = d->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        FolderEntry e;
        e.name = raw;
        if (!isValidUtf8(e.name)) // shown as the system shows it
            e.name = QFile::decodeName(raw).toStdString();
        unsigned char type = d->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN || (withReadOnly && type != DT_DIR)) {
            struct stat st;
            if (fstatat(dirFd, raw, &st, 0) == 0) {
                e.folder = S_ISDIR(st.st_mode);
                e.regular = S_ISREG(st.st_mode);
                e.readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
            }
        } else {
            e.folder = type == DT_DIR;
            e.regular = type == DT_REG;
        }
        out.push_back(std::move(e));
    }
    closedir(dir);
    return true;
}

void sortNoCase(std::vector<std::string>& names)
{
    // Each name is folded once, not in every comparison; names that fold
    // alike go in byte order.
    struct Keyed {
        std::string key;
        std::string* name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::string& n : names)
        keyed.push_back({foldedKey(n), &n});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : *a.name < *b.name;
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (Keyed& k : keyed)
        sorted.push_back(std::move(*k.name));
    names = std::move(sorted);
}

bool maskMatches(std::string mask, const std::string& name)
{
    if (mask == "*.*" || mask == "*")
        return true; // "*.*" also takes names without a dot, as on Windows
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
    std::vector<FolderEntry> entries;
    // Read-only files are told apart only where the flags make them differ.
    if (!readFolder(QFile::encodeName(dir.absolutePath()).toStdString(), (fileType & kExclusive) != 0, entries))
        return result;
    for (FolderEntry& e : entries) {
        if (e.name.find('\\') != std::string::npos)
            continue; // no Windows path can name it
        const bool hidden = e.name[0] == '.';
        if (e.folder) {
            if ((fileType & kFolders) && (!hidden || (fileType & kHidden)))
                folders.push_back(std::move(e.name));
            continue;
        }
        if (fileListed(fileKinds(e), fileType) && maskMatches(mask, e.name))
            files.push_back(std::move(e.name));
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
