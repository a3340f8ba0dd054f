// KERNEL32: folders, attributes, file search, file times, drives, volumes and
// system facts over the drive table and the host's facts.
#include "win32/kernel32.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "core/datetime.h"
#include "os/atomic_file.h"
#include "os/dirlist.h"
#include "os/home.h"
#include "os/paths.h"
#include "os/sysfacts.h"
#include "win32/handles.h"

namespace rt::win32 {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Ticks of 100 ns between 1601-01-01 and 1970-01-01.
constexpr long long kEpochDifferenceMs = 11644473600000LL;

// Returns the text's length, or the size needed when it does not fit.
ULong answerFolder(String& buffer, ULong size, const std::string& folder)
{
    // An empty folder answers 0. Otherwise the answer is the length when the text fits, or the
    // length plus one for its NUL when it does not: "C:\work" (7 characters) into a size of 5
    // answers 8.
    if (folder.empty())
        return 0;
    return detail::putText(buffer, size, folder) ? ULong(folder.size()) : ULong(folder.size() + 1);
}

// ---- attributes --------------------------------------------------------

// The bits that Linux has no place for live in an extended attribute.
constexpr const char* kAttributeName = "user.tavrel.attributes";
// Only these bits go into the extended attribute; a file's read-only bit comes from its
// permissions, and a folder's read-only mark is added to them by SetFileAttributesA.
constexpr ULong kStoredBits = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN;

std::optional<ULong> storedBits(const std::string& host)
{
    // The array is zeroed and the read leaves its last byte untouched, so strtoul always meets a
    // terminator.
    char value[16] = {};
    ssize_t n = getxattr(host.c_str(), kAttributeName, value, sizeof value - 1);
    // A missing, empty or unreadable attribute reads as no stored bits, so the caller falls back
    // to its defaults.
    if (n <= 0)
        return std::nullopt;
    return ULong(std::strtoul(value, nullptr, 10));
}

bool storeBits(const std::string& host, ULong bits)
{
    std::string value = std::to_string(bits);
    // Flags 0 create the attribute or replace an existing one; the value is the decimal text of
    // the bits.
    return setxattr(host.c_str(), kAttributeName, value.data(), value.size(), 0) == 0;
}

bool hasWriteBit(const QFileInfo& info)
{
    // Looks at the owner, group and other write bits, not at whether this process may write.
    return info.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

// "." is too short to count and ".." is excluded, so only real dot-names such as ".profile" are
// hidden.
bool dotName(const std::string& name) { return name.size() > 1 && name[0] == '.' && name != ".."; }

// The last name of a host path ("" for the root).
std::string lastName(const std::string& host) { return host.substr(host.find_last_of('/') + 1); }

// What one stat of a host entry tells: the kind, permission bits, size and
// times of what it leads to, and whether it is a link.
struct HostStat {
    struct statx st {};
    bool link = false;
    bool leads = true; // false: a link whose target is gone (`st` is the link's own)
};

// One statx of the entry itself, and a second one only for a link.
std::optional<HostStat> hostStat(const std::string& host)
{
    constexpr unsigned kWanted = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME;
    HostStat s;
    // AT_SYMLINK_NOFOLLOW stats the link itself, so a broken link is still found; only a link
    // takes the second, following statx.
    if (statx(AT_FDCWD, host.c_str(), AT_SYMLINK_NOFOLLOW, kWanted, &s.st) != 0)
        return std::nullopt;
    if (S_ISLNK(s.st.stx_mode)) {
        s.link = true;
        struct statx target {};
        // A link whose target is gone keeps its own stat and leads stays false.
        s.leads = statx(AT_FDCWD, host.c_str(), 0, kWanted, &target) == 0;
        if (s.leads)
            s.st = target;
    }
    return s;
}

// The host path of an existing entry with its stat: the path as spelled
// when that exists (one statx), else the disk's spelling of it.
std::optional<std::pair<std::string, HostStat>> existingEntry(const String& windowsPath)
{
    std::string host = os::toHostPath(windowsPath);
    auto s = host.empty() ? std::nullopt : hostStat(host);
    // A missing entry or a broken link on the spelling as given falls back to the disk's spelling;
    // a broken link there too counts as no entry.
    if (!s || !s->leads) {
        host = os::hostPathFor(windowsPath);
        s = host.empty() ? std::nullopt : hostStat(host);
        if (!s || !s->leads)
            return std::nullopt;
    }
    return std::pair{std::move(host), *s};
}

// The attributes of an existing host file or folder; 0 = none at all.
ULong attributesOf(const std::string& host, const HostStat& s, const std::string& name)
{
    const bool folder = S_ISDIR(s.st.stx_mode);
    // Without stored bits a file starts as archive and a folder as nothing.
    ULong bits = storedBits(host).value_or(folder ? 0 : FILE_ATTRIBUTE_ARCHIVE);
    if (folder)
        bits |= FILE_ATTRIBUTE_DIRECTORY;
    else
        bits &= ~FILE_ATTRIBUTE_READONLY;
    if ((s.st.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        bits |= FILE_ATTRIBUTE_READONLY;
    if (dotName(name))
        bits |= FILE_ATTRIBUTE_HIDDEN;
    // Devices, pipes and sockets count as system entries; a link that leads is judged by its
    // target, since its stat is the target's.
    if (!folder && !S_ISREG(s.st.stx_mode))
        bits |= FILE_ATTRIBUTE_SYSTEM;
    if (s.link)
        bits |= FILE_ATTRIBUTE_REPARSE_POINT;
    // An entry with no bit at all reports FILE_ATTRIBUTE_NORMAL, never 0: a plain writable file
    // with no stored bits gets ARCHIVE.
    return bits ? bits : FILE_ATTRIBUTE_NORMAL;
}

std::optional<std::string> existingHost(const String& windowsPath)
{
    std::string host = os::hostPathFor(windowsPath);
    // QFileInfo::exists follows links, so a broken link is not an existing entry here.
    if (host.empty() || !QFileInfo::exists(qs(host)))
        return std::nullopt;
    return host;
}

// ---- file search -------------------------------------------------------

struct Search {
    // Filled at search start; next indexes the entry FindNextFileA looks at next.
    std::vector<std::pair<std::string, std::string>> entries; // host path, name
    std::size_t next = 0;
};

FILETIME fileTimeOf(const struct statx_timestamp& t)
{
    // Nanoseconds below a millisecond are dropped.
    return detail::fileTimeFromMSecs(static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

// The search record of one host entry, from what its stat told.
void fill(WIN32_FIND_DATAA& data, const std::string& host, const std::string& name, const HostStat& s)
{
    // Resetting the record zeroes the sizes for folders and leaves cFileName NUL-ended after the
    // bounded copy.
    data = WIN32_FIND_DATAA{};
    data.dwFileAttributes = attributesOf(host, s, name);
    const FILETIME written = fileTimeOf(s.st.stx_mtime);
    data.ftLastWriteTime = written;
    // Filesystems without a birth or access time in stx_mask get the write time in their place.
    data.ftCreationTime = (s.st.stx_mask & STATX_BTIME) ? fileTimeOf(s.st.stx_btime) : written;
    data.ftLastAccessTime = (s.st.stx_mask & STATX_ATIME) ? fileTimeOf(s.st.stx_atime) : written;
    if (!S_ISDIR(s.st.stx_mode)) {
        const auto size = static_cast<unsigned long long>(s.st.stx_size);
        data.nFileSizeHigh = ULong(size >> 32);
        data.nFileSizeLow = ULong(size & 0xFFFFFFFFu);
    }
    // At most one byte less than the field is copied, so a longer name is cut there and still ends
    // in the NUL of the reset.
    std::strncpy(data.cFileName, name.c_str(), sizeof data.cFileName - 1);
}

// The system error number of the last call that set one.
ULong& lastError()
{
    // One code for the whole run, set by failed and SetLastError; calls that succeed leave it as
    // it was.
    static ULong code = ERROR_SUCCESS;
    return code;
}

// Sets the error code and hands back the failure value, so a caller can write return failed(code,
// value).
ULong failed(ULong code, ULong result)
{
    lastError() = code;
    return result;
}

// The host folder of a drive root ("C:", "C:\", "" for the current drive).
std::optional<std::string> driveFolder(const String& root)
{
    std::string r = root;
    // An empty root takes the drive of the current folder, its first two characters such as "C:".
    if (r.empty()) {
        std::string current = os::currentFolder();
        if (current.size() < 2)
            return std::nullopt;
        r = current.substr(0, 2);
    }
    // Accepts "C:", "C:\" and "C:/"; anything longer, such as "C:\x", is no root.
    if (r.size() < 2 || r.size() > 3 || r[1] != ':' || (r.size() == 3 && r[2] != '\\' && r[2] != '/'))
        return std::nullopt;
    auto table = os::drives();
    // The drive letter is looked up upper-cased, so "d:\" finds drive D.
    auto it = table.find(char(std::toupper(static_cast<unsigned char>(r[0]))));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

} // namespace

namespace detail {

bool putText(String& buffer, ULong size, const std::string& text)
{
    // A by-reference text holds its length in bytes and its closing NUL.
    const std::size_t room = std::min<std::size_t>(size, buffer.size() + 1);
    if (text.size() + 1 > room)
        return false;
    // A text with an embedded NUL is stored only up to that NUL.
    buffer = text.substr(0, std::strlen(text.c_str()));
    return true;
}

FILETIME fileTimeFromMSecs(long long msecs)
{
    long long ms = msecs + kEpochDifferenceMs;
    // A time before 1601 gives the all-zero FILETIME.
    if (ms < 0)
        return {};
    // One millisecond is 10000 ticks of 100 ns: msecs 0 becomes 11644473600000 ms and
    // 116444736000000000 ticks, split into low and high halves.
    unsigned long long ticks = static_cast<unsigned long long>(ms) * 10000ULL;
    return FILETIME{ULong(ticks & 0xFFFFFFFFu), ULong(ticks >> 32)};
}

long long msecsFromFileTime(const FILETIME& ft)
{
    unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // Ticks below a whole millisecond are dropped, so a round trip through fileTimeFromMSecs keeps
    // only milliseconds.
    return static_cast<long long>(ticks / 10000ULL) - kEpochDifferenceMs;
}

std::string localTimeText(const FILETIME& fileTime)
{
    FILETIME local;
    SYSTEMTIME st;
    // Either conversion failing gives an empty text.
    if (!FileTimeToLocalFileTime(fileTime, local) || !FileTimeToSystemTime(local, st))
        return {};
    return to::String(DateTime(Date(Integer(st.wYear), Integer(st.wMonth), Integer(st.wDay)),
                               Time(Integer(st.wHour), Integer(st.wMinute), Integer(st.wSecond))),
                      "yyyy-mm-dd hh:mm:ss");
}

} // namespace detail

ULong GetCurrentDirectoryA(ULong bufferLength, String& buffer)
{
    return answerFolder(buffer, bufferLength, os::currentFolder());
}

ULong GetWindowsDirectoryA(String& buffer, ULong size)
{
    os::ensureHome();
    return answerFolder(buffer, size, os::windowsFolder());
}

ULong GetSystemDirectoryA(String& buffer, ULong size)
{
    os::ensureHome();
    // The system32 folder is made under the Windows folder before it is answered, so the caller
    // can use it at once.
    QDir().mkpath(qs(os::windowsFolderHost() + "/system32"));
    return answerFolder(buffer, size, os::toWindowsPath(os::windowsFolderHost() + "/system32"));
}

ULong GetTempPathA(ULong bufferLength, String& buffer)
{
    os::ensureHome();
    std::string temp = os::toWindowsPath(os::tempFolderHost());
    // The answer ends in a backslash; a temp folder with no Windows spelling answers 0.
    return temp.empty() ? 0 : answerFolder(buffer, bufferLength, temp + "\\");
}

// The second argument is ignored. Only the last level is made: an existing entry or a missing
// parent answers 0.
ULong CreateDirectoryA(const String& pathName, Long)
{
    std::string host = os::hostPathFor(pathName);
    if (host.empty() || QFileInfo::exists(qs(host)))
        return 0;
    QFileInfo info(qs(host));
    if (!info.dir().exists())
        return 0;
    return QDir().mkdir(qs(host)) ? 1 : 0;
}

ULong GetFileAttributesA(const String& fileName)
{
    auto entry = existingEntry(fileName);
    if (!entry)
        return INVALID_FILE_ATTRIBUTES;
    // The name is taken from the host path found, so a dot-name there is hidden whatever spelling
    // the caller used.
    return attributesOf(entry->first, entry->second, lastName(entry->first));
}

ULong SetFileAttributesA(const String& fileName, ULong attributes)
{
    auto host = existingHost(fileName);
    if (!host)
        return 0;
    const QString path = qs(*host);
    QFileInfo info(path);
    const bool folder = info.isDir();
    // A file keeps only the archive, system and hidden bits; a folder also keeps read-only as a
    // mark.
    const ULong wanted = attributes & (kStoredBits | (folder ? FILE_ATTRIBUTE_READONLY : 0));

    // A folder's read-only bit is a mark only; a file's is its permissions.
    const QFileDevice::Permissions before = info.permissions();
    QFileDevice::Permissions after = before;
    if (!folder) {
        const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup
                               | QFileDevice::WriteOther;
        // Setting read-only clears every write bit; clearing it adds owner write only when no
        // write bit is set, so a writable file is left as it is.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            after &= ~writeBits;
        else if (!hasWriteBit(info))
            after |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    }

    // Only who may write an entry may write its extended attribute (root
    // aside), so an entry without its write permission gets it for the
    // attribute's sake and takes its final permissions last. The call
    // succeeds or fails as a whole: on a failure the entry keeps the
    // permissions and stored bits it had.
    const bool opened = !info.isWritable();
    if (opened && !QFile::setPermissions(path, before | QFileDevice::WriteOwner | QFileDevice::WriteUser))
        return 0;
    const std::optional<ULong> earlier = storedBits(*host);
    // Where the attribute cannot be written the call still succeeds if the wanted bits equal what
    // reading would give anyway: ARCHIVE alone for a file, nothing for a folder.
    if (!storeBits(*host, wanted)) {
        // Without extended attributes only the defaults can be had.
        const ULong defaults = folder ? 0 : FILE_ATTRIBUTE_ARCHIVE;
        if (wanted != defaults) {
            if (opened)
                QFile::setPermissions(path, before);
            return 0;
        }
    }
    // The final permissions are written last; their failure puts the earlier stored bits back, or
    // removes the attribute if there were none, and restores the old permissions.
    if ((opened || after != before) && !QFile::setPermissions(path, after)) {
        if (earlier)
            storeBits(*host, *earlier);
        else
            removexattr(host->c_str(), kAttributeName);
        QFile::setPermissions(path, before);
        return 0;
    }
    return 1;
}

ULong CopyFileA(const String& existingFileName, const String& newFileName, ULong failIfExists)
{
    auto from = existingHost(existingFileName);
    std::string to = os::hostPathFor(newFileName);
    // The source must be an existing file; a folder source or a target with no host path answers
    // 0.
    if (!from || to.empty() || !QFileInfo(qs(*from)).isFile())
        return 0;
    QFileInfo target(qs(to));
    // An existing target is refused when failIfExists is nonzero, when it is a folder, or when it
    // has no write bit.
    if (target.exists() && (failIfExists || target.isDir() || !hasWriteBit(target)))
        return 0;
    // An existing file is replaced only by a whole copy.
    if (!os::copyFileAtomically(*from, to))
        return 0;
    // The stored bits follow the copy; a source without them leaves the target's attribute alone.
    if (auto bits = storedBits(*from))
        storeBits(to, *bits);
    return 1;
}

ULong FindFirstFileA(const String& fileName, WIN32_FIND_DATAA& findData)
{
    std::string spec = fileName;
    std::replace(spec.begin(), spec.end(), '/', '\\');
    std::size_t cut = spec.find_last_of('\\');
    // "C:*.txt" has no backslash, so the cut falls after the colon: folder "C:", mask "*.txt". A
    // spec with no separator searches ".".
    if (cut == std::string::npos && spec.size() >= 2 && spec[1] == ':')
        cut = 1;
    const std::string folder = cut == std::string::npos ? "." : spec.substr(0, cut + 1);
    const std::string mask = cut == std::string::npos ? spec : spec.substr(cut + 1);
    // A spec ending in a separator has an empty mask and is an invalid name, as is one with an
    // embedded NUL.
    if (mask.empty() || spec.find('\0') != std::string::npos)
        return failed(ERROR_INVALID_NAME, INVALID_HANDLE_VALUE);

    auto search = std::make_shared<Search>();
    // Without wildcards the one named entry is looked up and filled now; its search list stays
    // empty, so the first FindNextFileA reports no more files.
    if (mask.find_first_of("*?") == std::string::npos) {
        auto entry = existingEntry(spec);
        if (!entry)
            return failed(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
        fill(findData, entry->first, lastName(entry->first), entry->second);
        return issueHandle(HandleKind::Find, search);
    }

    const std::string host = os::hostPathFor(folder);
    std::vector<os::FolderEntry> read;
    if (host.empty())
        return failed(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    if (!os::readFolder(host, false, read))
        return failed(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    const std::string base = host.back() == '/' ? host : host + "/";
    // "." and ".." are listed, when the mask matches them, in every folder but a drive root.
    if (!os::driveOfRoot(QFileInfo(qs(host)).absoluteFilePath().toStdString())) {
        for (const char* dot : {".", ".."})
            if (os::maskMatches(mask, dot))
                search->entries.emplace_back(base + dot, dot);
    }
    std::vector<std::string> names;
    names.reserve(read.size());
    for (os::FolderEntry& e : read)
        if (e.name.find('\\') == std::string::npos && os::maskMatches(mask, e.name))
            names.push_back(std::move(e.name));
    // Names come back sorted without regard to case, after the dot entries.
    os::sortNoCase(names);
    for (std::string& name : names)
        search->entries.emplace_back(base + name, std::move(name));

    // Each entry is looked at once, when the search reaches it; one that is
    // gone by then is passed over.
    const ULong handle = issueHandle(HandleKind::Find, search);
    // The first entry is filled through FindNextFileA; when none remains, the handle is given back
    // and the search fails as file not found.
    if (FindNextFileA(handle, findData))
        return handle;
    releaseHandle(handle, HandleKind::Find);
    return failed(ERROR_FILE_NOT_FOUND, INVALID_HANDLE_VALUE);
}

ULong FindNextFileA(ULong findFile, WIN32_FIND_DATAA& findData)
{
    Search* s = handleAs<Search>(findFile, HandleKind::Find);
    if (!s)
        return failed(ERROR_INVALID_HANDLE, 0);
    // Entries whose stat fails are skipped, so a name deleted since the search began never shows;
    // a broken link still shows, with the link's own stat.
    while (s->next < s->entries.size()) {
        const auto& [host, name] = s->entries[s->next++];
        if (auto st = hostStat(host)) {
            fill(findData, host, name, *st);
            return 1;
        }
    }
    return failed(ERROR_NO_MORE_FILES, 0);
}

ULong FindClose(ULong findFile)
{
    // A second close of the same handle fails with ERROR_INVALID_HANDLE, since the table no longer
    // holds it.
    return releaseHandle(findFile, HandleKind::Find) ? 1 : failed(ERROR_INVALID_HANDLE, 0);
}

ULong GetLastError() { return lastError(); }

void SetLastError(ULong errorCode) { lastError() = errorCode; }

Boolean FileTimeToLocalFileTime(const FILETIME& fileTime, FILETIME& localFileTime)
{
    unsigned long long ticks = (static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32)
                               | fileTime.dwLowDateTime;
    // The C library's local time: a listing converts a time per entry, and
    // it answers many times faster than a date-time object would.
    const long long ms = detail::msecsFromFileTime(fileTime);
    // Rounds down for times before 1970: ms -1 gives (-1 - 999) / 1000 = -1 second, not 0.
    const time_t seconds = static_cast<time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    struct tm local {};
    const long long offsetTicks =
        localtime_r(&seconds, &local) ? static_cast<long long>(local.tm_gmtoff) * 10000000LL : 0;
    // A negative offset larger than the time itself would wrap below 1601, so the call fails
    // instead.
    if (offsetTicks < 0 && ticks < static_cast<unsigned long long>(-offsetTicks))
        return false;
    unsigned long long result = ticks + static_cast<unsigned long long>(offsetTicks);
    localFileTime = FILETIME{ULong(result & 0xFFFFFFFFu), ULong(result >> 32)};
    return true;
}

Boolean FileTimeToSystemTime(const FILETIME& fileTime, SYSTEMTIME& systemTime)
{
    // A time with the top bit set is refused.
    if (fileTime.dwHighDateTime & 0x80000000u)
        return false;
    unsigned long long ticks = (static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32)
                               | fileTime.dwLowDateTime;
    const unsigned long long ticksPerDay = 864000000000ULL;
    // Whole days since 1601-01-01 step the date; the rest of the day, in milliseconds, gives the
    // clock fields.
    QDate date = QDate(1601, 1, 1).addDays(static_cast<qint64>(ticks / ticksPerDay));
    unsigned long long msOfDay = (ticks % ticksPerDay) / 10000ULL;
    systemTime.wYear = UInt(date.year());
    systemTime.wMonth = UInt(date.month());
    // Qt numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 and leaves the others as they
    // are.
    systemTime.wDayOfWeek = UInt(date.dayOfWeek() % 7); // Sunday is 0
    systemTime.wDay = UInt(date.day());
    systemTime.wHour = UInt(msOfDay / 3600000);
    systemTime.wMinute = UInt(msOfDay / 60000 % 60);
    systemTime.wSecond = UInt(msOfDay / 1000 % 60);
    systemTime.wMilliseconds = UInt(msOfDay % 1000);
    return true;
}

ULong GetDriveTypeA(const String& rootPathName)
{
    auto folder = driveFolder(rootPathName);
    if (!folder)
        return DRIVE_NO_ROOT_DIR;
    // A root that is no drive of the table answers DRIVE_NO_ROOT_DIR; a known one answers its
    // kind.
    return ULong(os::driveKind(*folder));
}

ULong GetVolumeInformationA(const String& rootPathName, String& volumeNameBuffer, ULong volumeNameSize,
                            ULong& volumeSerialNumber, ULong& maximumComponentLength, ULong& fileSystemFlags,
                            String& fileSystemNameBuffer, ULong fileSystemNameSize)
{
    auto folder = driveFolder(rootPathName);
    if (!folder)
        return 0;
    os::VolumeFacts v = os::volumeFacts(*folder);
    if (!v.ok)
        return 0;
    // Both texts are put into copies first, so neither buffer changes unless both fit.
    String name = volumeNameBuffer, fs = fileSystemNameBuffer;
    if (!detail::putText(name, volumeNameSize, v.label) || !detail::putText(fs, fileSystemNameSize, v.fileSystem))
        return 0;
    volumeNameBuffer = name;
    fileSystemNameBuffer = fs;
    volumeSerialNumber = v.serial;
    maximumComponentLength = v.maxComponentLength;
    // Case-preserved names, Unicode on disk, and read-only volumes marked.
    fileSystemFlags = 0x2 | 0x4 | (v.readOnly ? 0x80000u : 0u);
    return 1;
}

ULong GetVolumeInformationA(const String& rootPathName, String& volumeNameBuffer, Long volumeNameSize,
                            Long& volumeSerialNumber, Long& maximumComponentLength, Long& fileSystemFlags,
                            String& fileSystemNameBuffer, Long fileSystemNameSize)
{
    // Signed form of the call: values cross bit for bit to the unsigned one and back.
    ULong serial = ULong(volumeSerialNumber), longest = ULong(maximumComponentLength), flags = ULong(fileSystemFlags);
    ULong ok = GetVolumeInformationA(rootPathName, volumeNameBuffer, ULong(volumeNameSize), serial, longest, flags,
                                     fileSystemNameBuffer, ULong(fileSystemNameSize));
    volumeSerialNumber = Long(serial);
    maximumComponentLength = Long(longest);
    fileSystemFlags = Long(flags);
    return ok;
}

ULong GetDiskFreeSpaceA(const String& rootPathName, ULong& sectorsPerCluster, ULong& bytesPerSector,
                        ULong& numberOfFreeClusters, ULong& totalNumberOfClusters)
{
    auto folder = driveFolder(rootPathName);
    if (!folder)
        return 0;
    os::DiskFacts d = os::diskFacts(*folder);
    if (!d.ok)
        return 0;
    const std::uint64_t sector = 512;
    // The cluster is rounded down to a whole number of 512-byte sectors, at least one: 4096 gives
    // 8 sectors per cluster, 100 gives 1.
    const std::uint64_t cluster = std::max<std::uint64_t>(d.clusterSize / sector, 1) * sector;
    bytesPerSector = ULong(sector);
    sectorsPerCluster = ULong(cluster / sector);
    // Cluster counts above 32 bits saturate instead of wrapping.
    numberOfFreeClusters = os::saturate32(d.availableBytes / cluster);
    totalNumberOfClusters = os::saturate32(d.totalBytes / cluster);
    return 1;
}

void GetSystemInfo(SYSTEM_INFO& info)
{
    os::ProcessorFacts p = os::processorFacts();
    const std::string& arch = p.architecture;
    // x86 means x86_64, amd64 or any four-letter "i?86" such as i386 or i686; arm means any name
    // starting "arm" or aarch64.
    const bool x86 = arch == "x86_64" || arch == "amd64" || (arch.size() == 4 && arch[0] == 'i' && arch.substr(2) == "86");
    const bool arm = arch.rfind("arm", 0) == 0 || arch == "aarch64";
    info = SYSTEM_INFO{};
    info.dwOemId = x86 ? 0 : arm ? 5 : 0xFFFF; // Intel, ARM, unknown
    info.dwPageSize = p.pageSize;
    info.lpMinimumApplicationAddress = 0x00010000;
    info.lpMaximumApplicationAddress = 0x7FFEFFFF;
    const int count = std::clamp(p.count, 1, 32);
    // Four processors give mask 0xF; 32 or more set every bit, avoiding a shift by 32.
    info.dwActiveProcessorMask = count == 32 ? 0xFFFFFFFFu : (1u << count) - 1;
    // The count itself is not capped at 32, only raised to at least 1.
    info.dwNumberOfProcessors = ULong(std::max(p.count, 1));
    info.dwProcessorType = x86 ? 586 : 0;
    info.dwAllocationGranularity = 65536;
    // Packs the family into the low 16 bits and model and stepping into the high 16: family 6,
    // model 0x9E, stepping 0xA give 0x9E0A0006.
    info.dwProcessorLevel = ULong(p.family & 0xFFFF) | (ULong(((p.model & 0xFF) << 8) | (p.stepping & 0xFF)) << 16);
}

void GlobalMemoryStatus(MEMORYSTATUS& buffer)
{
    os::MemoryFacts m = os::memoryFacts();
    buffer.dwLength = sizeof(MEMORYSTATUS);
    buffer.dwMemoryLoad = ULong(std::clamp(m.loadPercent, 0, 100));
    buffer.dwTotalPhys = os::saturate32(m.totalPhys);
    buffer.dwAvailPhys = os::saturate32(m.availPhys);
    // The page file figures are physical memory plus swap, each sum saturated to 32 bits.
    buffer.dwTotalPageFile = os::saturate32(m.totalPhys + m.totalSwap);
    buffer.dwAvailPageFile = os::saturate32(m.availPhys + m.availSwap);
    // The 2 GB user address space of a 32-bit program, less what this
    // process holds in memory.
    const ULong totalVirtual = 0x7FFE0000u;
    unsigned long long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    // The second field of statm is the resident page count; if the file cannot be read both stay 0
    // and all of the address space counts as free.
    statm >> pages >> resident;
    // Example: 50000 resident pages of 4096 bytes hold 204800000 bytes, which come off the
    // 0x7FFE0000 total.
    unsigned long long used = resident * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    buffer.dwTotalVirtual = totalVirtual;
    buffer.dwAvailVirtual = used >= totalVirtual ? 0 : ULong(totalVirtual - used);
}

ULong GetTickCount() { return os::tickCount(); }

ULong GetComputerNameA(String& buffer, ULong& size)
{
    std::string name = os::computerName();
    if (name.empty())
        return 0;
    // The host name is cut at its first dot and to MAX_COMPUTERNAME_LENGTH, then upper-cased:
    // "builder.local" becomes "BUILDER".
    name = name.substr(0, name.find('.')).substr(0, MAX_COMPUTERNAME_LENGTH);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (!detail::putText(buffer, size, name)) {
        // Too small a buffer answers 0 with size set to the length plus its NUL; success sets size
        // to the length without it, 7 for "BUILDER".
        size = ULong(name.size() + 1);
        return 0;
    }
    size = ULong(name.size());
    return 1;
}

} // namespace rt::win32
