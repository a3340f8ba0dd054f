/*
 * Maps Windows paths to host paths through a drive table of letters and host folders, read from
 * drives.txt in the home and loaded again whenever the home changes. parseWindows resolves a
 * Windows path into a drive and components, using the current folder (itself mapped back through
 * the table) for relative forms, and toHostPath joins them under the drive's folder.
 * parseHostUnderDrive goes the other way, choosing the drive whose folder is the longest prefix.
 * matchCase fits a host path to the spelling on disk, matching each component without regard to
 * case. setDrive writes the table file atomically before changing the table in memory.
 */
#include "os/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <vector>

#include "os/atomic_file.h"
#include "os/home.h"
#include "os/text_encoding.h"

namespace rt::os {

namespace {

// The one table of the process, kept until homeFolder names another home.
struct DriveTable {
    std::string home;  // the home the table was read from
    std::map<char, std::string> drives;
    // The file is there but is no drive table: it is used as the default
    // table and never written over.
    bool unreadable = false;
};

DriveTable& table()
{
    static DriveTable t;
    return t;
}

// cleanPath drops "." and ".." and doubled slashes: "a/../b" with current folder /x gives "/x/b".
std::string cleanHost(const std::string& host)
{
    const QString h = QString::fromStdString(host);
    // Only a relative path needs the current folder.
    return QDir::cleanPath(h.startsWith(QLatin1Char('/')) ? h : QDir::current().absoluteFilePath(h)).toStdString();
}

// The reference returned is the stored table itself, which setDrive assigns to after saving.
std::map<char, std::string>& loadedDrives()
{
    DriveTable& t = table();
    const std::string home = homeFolder();
    if (t.home == home)
        return t.drives;
    t.home = home;
    t.drives.clear();
    t.unreadable = false;
    // The default table: only C:, at the host root.
    auto useDefault = [&t]() -> std::map<char, std::string>& {
        t.drives.clear();
        t.drives['C'] = std::string(1, '/'); // C: is the root unless the table says otherwise
        return t.drives;
    };
    auto text = readWholeFile(drivesFileHost());
    if (!text) {
        // A missing file quietly gives the default table; a file that is there but cannot be read
        // also marks the table unreadable, so setDrive will not write over it.
        t.unreadable = QFileInfo::exists(QString::fromStdString(drivesFileHost()));
        return useDefault();
    }
    // One drive a line: "C:" TAB host folder.
    for (std::string_view lineBytes : fileLines(*text)) {
        const std::string line(lineBytes);
        // A line needs a letter, ':', a TAB and at least one more byte; the letter may be in
        // either case. Other lines are skipped.
        if (line.size() < 4 || !std::isalpha(static_cast<unsigned char>(line[0])) || line[1] != ':' || line[2] != '\t')
            continue;
        std::string folder = line.substr(3);
        // Only absolute host folders are taken.
        if (folder.empty() || folder[0] != '/')
            continue;
        // When a letter appears twice, the later line wins.
        t.drives[static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])))] = cleanHost(folder);
    }
    // Content with no valid line makes the table unreadable; a file that is empty or only blank
    // gives a table with no drives at all, not the default.
    if (t.drives.empty() && text->find_first_not_of(" \t\r\n") != std::string::npos) {
        t.unreadable = true;
        return useDefault();
    }
    return t.drives;
}

// Lines come out in letter order, since the map is sorted; the home folder is created first so the
// write has somewhere to go.
bool saveDrives(const std::map<char, std::string>& drives)
{
    std::string text;
    for (const auto& [letter, folder] : drives)
        text += std::string(1, letter) + ":\t" + folder + "\n";
    QDir().mkpath(QString::fromStdString(homeFolder()));
    return writeFileAtomically(drivesFileHost(), text);
}

// A Windows path taken apart: its drive and its components from the root.
struct WinPath {
    char drive = 0;
    std::vector<std::string> parts;
};


// Declared ahead because currentWinPath needs it before its definition.
std::optional<WinPath> parseHostUnderDrive(const std::string& host);

// None when the current folder lies under no drive of the table.
std::optional<WinPath> currentWinPath()
{
    return parseHostUnderDrive(QDir::currentPath().toStdString());
}

// The path with "/" taken as "\", as Windows takes it.
std::string backslashed(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

bool startsWithDrive(const std::string& s)
{
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// What ".." at a drive's root does: stay at the root, as Windows does, or
// refuse the path.
enum class AboveRoot { Stays, Refused };

// Walks the components of `rest` ("\"-separated) down from `base`; false
// when a ".." at the root is refused.
bool walk(WinPath& base, const std::string& rest, AboveRoot aboveRoot)
{
    // Empty components are dropped, so "a\\\\b" walks as "a", "b".
    for (const std::string& part : splitOnBackslash(rest)) {
        if (part == ".")
            continue;
        if (part == "..") {
            // With Stays, a ".." at the root is ignored: "C:\\..\\x" gives C:\\x.
            if (!base.parts.empty())
                base.parts.pop_back();
            else if (aboveRoot == AboveRoot::Refused)
                return false;
            continue;
        }
        base.parts.push_back(part);
    }
    return true;
}

std::optional<WinPath> parseWindows(const std::string& path)
{
    // An embedded NUL would cut the host path short, so such a path is refused.
    if (path.empty() || path.find('\0') != std::string::npos)
        return std::nullopt;
    const std::string s = backslashed(path);
    WinPath base;
    std::string rest;
    // The current folder is looked up only for a path that needs it.
    std::optional<std::optional<WinPath>> looked;
    auto current = [&]() -> const std::optional<WinPath>& {
        if (!looked)
            looked = currentWinPath();
        return *looked;
    };
    if (startsWithDrive(s)) {
        base.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        rest = s.substr(2);
        // "C:name" is relative to the current folder when that is on C:.
        if ((rest.empty() || rest[0] != '\\') && current() && current()->drive == base.drive)
            base = *current();
    } else if (s[0] == '\\') {
        // A rooted path without a drive takes the current folder's drive, or C: when the current
        // folder is under no drive.
        base.drive = current() ? current()->drive : 'C';
        rest = s;
    } else {
        // A plain relative name needs a current folder under some drive.
        if (!current())
            return std::nullopt;
        base = *current();
        rest = s;
    }
    // The result is ignored because Stays never refuses.
    walk(base, rest, AboveRoot::Stays);
    // A drive missing from the table makes the path unusable: "Q:\\x" without a Q: entry gives
    // none.
    if (!loadedDrives().count(base.drive))
        return std::nullopt;
    return base;
}

std::string joinWindows(const WinPath& p)
{
    // A path with no components is the drive's root, "C:\\".
    std::string out = std::string(1, p.drive) + ":\\";
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        if (i)
            out += '\\';
        out += p.parts[i];
    }
    return out;
}

std::optional<WinPath> parseHostUnderDrive(const std::string& hostPath)
{
    const std::string host = cleanHost(hostPath);
    char best = 0;
    std::size_t bestLen = 0;
    for (const auto& [letter, folder] : loadedDrives()) {
        // A folder of "/" holds every path. The prefix test includes the following "/", so
        // /home/ab is not under /home/a. The longest folder wins: with C: at "/" and D: at
        // "/data", "/data/x" becomes D:\\x.
        bool under = folder == "/" || host == folder || host.compare(0, folder.size() + 1, folder + "/") == 0;
        if (under && (best == 0 || folder.size() > bestLen)) {
            best = letter;
            bestLen = folder.size();
        }
    }
    if (!best)
        return std::nullopt;
    const std::string& folder = loadedDrives()[best];
    // A host path equal to the folder leaves rest empty, giving the drive's root.
    std::string rest = folder == "/" ? host.substr(1) : host.substr(std::min(host.size(), folder.size() + 1));
    WinPath p;
    p.drive = best;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        std::size_t end = rest.find('/', pos);
        if (end == std::string::npos)
            end = rest.size();
        std::string part = rest.substr(pos, end - pos);
        // A host name containing a backslash has no Windows spelling, so the whole path is
        // refused.
        if (part.find('\\') != std::string::npos)
            return std::nullopt;
        if (!part.empty())
            p.parts.push_back(part);
        pos = end + 1;
    }
    return p;
}

// Lists a folder's names (raw bytes as UTF-8) to match one without regard to case.
std::optional<std::string> matchInFolder(const std::string& folder, const std::string& name)
{
    // Called only after the exact spelling was not found; the first name in sorted order that
    // equals the wanted one without regard to case is taken.
    QDir dir(QString::fromStdString(folder));
    const QString wanted = QString::fromStdString(name);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : names)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.toStdString();
    return std::nullopt;
}

// Walks the host path from the root, taking each existing component in the
// disk's spelling. `complete` tells whether every component was found.
std::string matchCase(const std::string& hostPath, bool& complete)
{
    complete = true;
    const std::string host = cleanHost(hostPath);
    // A path that exists as given is returned without listing any folder.
    if (QFileInfo::exists(QString::fromStdString(host)))
        return host;
    std::string current = "/";
    std::size_t pos = 1;
    bool lost = false;
    while (pos < host.size()) {
        std::size_t end = host.find('/', pos);
        if (end == std::string::npos)
            end = host.size();
        std::string part = host.substr(pos, end - pos);
        pos = end + 1;
        std::string next = (current == "/" ? "/" : current + "/");
        if (!lost) {
            if (QFileInfo::exists(QString::fromStdString(next + part))) {
                current = next + part;
                continue;
            }
            if (auto found = matchInFolder(current, part)) {
                current = next + *found;
                continue;
            }
            // From the first missing component on, the rest is kept as given: for
            // "/Home/u/New.txt" where /home/u exists, the result is "/home/u/New.txt" with
            // complete false.
            lost = true;
            complete = false;
        }
        current = next + part;
    }
    return current;
}

} // namespace

// A copy, so callers cannot change the table without setDrive.
std::map<char, std::string> drives() { return loadedDrives(); }

bool setDrive(char letter, const std::string& hostFolder)
{
    if (!std::isalpha(static_cast<unsigned char>(letter)))
        return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Loading first makes the unreadable flag refer to the current home's file.
    std::map<char, std::string> next = loadedDrives();
    if (table().unreadable)
        return false;
    // An empty folder removes the letter from the table.
    if (hostFolder.empty())
        next.erase(letter);
    else if (hostFolder[0] != '/')
        return false;
    else
        next[letter] = cleanHost(hostFolder);
    // The table in memory changes only after the file was written.
    if (!saveDrives(next))
        return false;
    loadedDrives() = next;
    return true;
}

char driveOfRoot(const std::string& hostFolder)
{
    // Only an exact match with a drive's folder counts; a folder below it gives 0.
    const std::string host = cleanHost(hostFolder);
    for (const auto& [letter, folder] : loadedDrives())
        if (folder == host)
            return letter;
    return 0;
}

std::string fullWindowsPath(const std::string& windowsPath)
{
    auto p = parseWindows(windowsPath);
    return p ? joinWindows(*p) : std::string();
}

std::string toHostPath(const std::string& windowsPath)
{
    auto p = parseWindows(windowsPath);
    if (!p)
        return {};
    // The parts keep their Windows spelling, and a root folder "/" is not doubled: C: at "/" with
    // part x gives "/x", while D: at "/data" gives "/data/x".
    std::string out = loadedDrives()[p->drive];
    for (const std::string& part : p->parts) {
        if (out.empty() || out.back() != '/')
            out += '/';
        out += part;
    }
    return out;
}

std::string toWindowsPath(const std::string& hostPath)
{
    if (hostPath.empty())
        return {};
    auto p = parseHostUnderDrive(hostPath);
    return p ? joinWindows(*p) : std::string();
}

std::optional<std::string> findExisting(const std::string& hostPath)
{
    if (hostPath.empty())
        return std::nullopt;
    bool complete = false;
    std::string found = matchCase(hostPath, complete);
    // Any missing component makes the answer none; hostPathFor below keeps such a path instead.
    if (!complete)
        return std::nullopt;
    return found;
}

std::string hostPathFor(const std::string& windowsPath)
{
    std::string host = toHostPath(windowsPath);
    if (host.empty())
        return {};
    bool complete = false;
    // The path comes back even when components are missing, with the existing part in the disk's
    // spelling; writers use it to create files.
    return matchCase(host, complete);
}

std::string containedWindowsPath(const std::string& name, const std::string& folder)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return {};
    const std::string s = backslashed(name);
    // A rooted name without a drive is refused outright.
    if (s[0] == '\\')
        return {};
    // A full drive path is taken as it is, with ".." at the root ignored as in parseWindows.
    if (startsWithDrive(s) && s.size() > 2 && s[2] == '\\')
        return fullWindowsPath(s);
    std::optional<WinPath> base = folder.empty() ? currentWinPath() : parseWindows(folder);
    std::string rest = s;
    if (startsWithDrive(s)) {
        // "D:name": from the folder when that is on D:, else from D:'s root.
        const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        // A drive that differs from the base folder's starts from that drive's root.
        if (!base || base->drive != drive)
            base = WinPath{drive, {}};
        rest = s.substr(2);
    }
    if (!base || !walk(*base, rest, AboveRoot::Refused) || !loadedDrives().count(base->drive))
        return {};
    return joinWindows(*base);
}

std::string findProgramFile(const std::string& windowsPath)
{
    auto isFile = [](const std::string& host) {
        return !host.empty() && QFileInfo(QString::fromStdString(host)).isFile();
    };
    // The name is first tried against the current folder.
    const std::string inPlace = containedWindowsPath(windowsPath);
    std::string host = inPlace.empty() ? std::string() : hostPathFor(inPlace);
    if (isFile(host))
        return host;
    const std::string s = backslashed(windowsPath);
    // Only a relative name without a drive gets a second try in the program's own folder, which
    // needs a running Qt application to know that folder.
    if (s.empty() || s[0] == '\\' || startsWithDrive(s) || !QCoreApplication::instance())
        return {};
    const std::string folder = toWindowsPath(QCoreApplication::applicationDirPath().toStdString());
    const std::string inProgram = folder.empty() ? std::string() : containedWindowsPath(windowsPath, folder);
    host = inProgram.empty() ? std::string() : hostPathFor(inProgram);
    return isFile(host) ? host : std::string();
}

std::string currentFolder()
{
    return toWindowsPath(QDir::currentPath().toStdString());
}

bool setCurrentFolder(const std::string& windowsPath)
{
    // The case-matched host path must be an existing folder; otherwise the current folder stays as
    // it was.
    std::string host = hostPathFor(windowsPath);
    if (host.empty() || !QFileInfo(QString::fromStdString(host)).isDir())
        return false;
    return QDir::setCurrent(QString::fromStdString(host));
}

std::vector<std::string> splitOnBackslash(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t pos = 0;
    // The <= lets the last component be taken; empty components are dropped, and an empty string
    // gives no components.
    while (pos <= s.size()) {
        std::size_t end = s.find('\\', pos);
        if (end == std::string::npos)
            end = s.size();
        if (end > pos)
            out.push_back(s.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

} // namespace rt::os
