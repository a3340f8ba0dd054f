// SHELL32 and OLE32 on the desktop's handlers, the dialog host and the file
// system.
#include "win32/shell32.h"

#include "os/url_handler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "dialogs/dialogs.h"
#include "os/atomic_file.h"
#include "os/dirlist.h"
#include "os/paths.h"
#include "os/registry.h"
#include "win32/handles.h"
#include "win32/kernel32.h"
#include "win32/memory.h"

namespace rt::win32 {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string lower(std::string s)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
    // and only single bytes are lowered.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

constexpr Long kOpened = 42; // what Windows hands back for a started handler

// Address 0 gives "", which is how a null text pointer in a record reads as empty.
std::string textOrEmpty(ULong address) { return address ? memory::textAt(address) : std::string(); }

// The names of a shell list at an address: NUL-ended names, a second NUL
// (or the end of the block) ends the list.
std::vector<std::string> namesAt(ULong address)
{
    // Reading stops at address 0, at memory that is not valid, or at an empty name. For
    // "a\0bc\0\0" at A it reads "a", moves to A+2, reads "bc", moves to A+5, reads "" and returns
    // {"a", "bc"}.
    std::vector<std::string> names;
    while (address && memory::valid(address, 1)) {
        std::string name = memory::textAt(address);
        if (name.empty())
            break;
        names.push_back(name);
        address += ULong(name.size() + 1);
    }
    return names;
}

// "C:\dir\name" -> ("C:\dir", "name"); a bare name lies in the current folder.
std::pair<std::string, std::string> splitPath(std::string path)
{
    // Slashes become backslashes first, and the folder keeps its trailing backslash: "C:/dir/name"
    // gives ("C:\dir\", "name"), "C:name" gives ("C:", "name") and "name" gives (".", "name").
    std::replace(path.begin(), path.end(), '/', '\\');
    std::size_t cut = path.find_last_of('\\');
    if (cut != std::string::npos)
        return {path.substr(0, cut + 1), path.substr(cut + 1)};
    if (path.size() >= 2 && path[1] == ':')
        return {path.substr(0, 2), path.substr(2)}; // "C:name": the drive's current folder
    return {".", path};
}

bool isExecutable(const QFileInfo& info)
{
    // The suffix is compared after lowering, so "SETUP.EXE" matches "exe". A file with no listed
    // suffix still counts when the host marks it executable.
    static const char* const kPrograms[] = {"exe", "com", "bat", "cmd", "pif", "scr", "sh", "desktop"};
    const std::string suffix = lower(info.suffix().toStdString());
    for (const char* p : kPrograms)
        if (suffix == p)
            return true;
    return info.isFile() && info.isExecutable();
}

// Opens an existing host file or folder with the desktop's handler.
Long openPath(const std::string& host)
{
    QFileInfo info(qs(host));
    // The folder test comes first, so a folder named like a program ("tools.exe") is still opened.
    if (!info.isDir() && isExecutable(info))
        return SE_ERR_NOASSOC; // documents only: no program is started
    // The absolute path is made a file URL, fully encoded so a space becomes %20, and goes to the
    // desktop as a single URL.
    std::string url = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded).toStdString();
    return os::openUrlWithDesktop(url) ? kOpened : SE_ERR_NOASSOC;
}

Long openAddress(const std::string& address)
{
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F)
            return SE_ERR_FNF; // a line break would make a second header or argument
    QUrl url(qs(address), QUrl::TolerantMode);
    const std::string scheme = lower(url.scheme().toStdString());
    // Anything Qt cannot parse, and every scheme but these three, is refused without touching the
    // desktop.
    if (!url.isValid() || (scheme != "mailto" && scheme != "http" && scheme != "https"))
        return SE_ERR_NOASSOC;
    return os::openUrlWithDesktop(url.toString(QUrl::FullyEncoded).toStdString()) ? kOpened : SE_ERR_NOASSOC;
}

bool hasScheme(const std::string& s)
{
    std::size_t colon = s.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.begin() + colon, [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

// A document path, relative to `directory` when one is given; the host
// path, or the error for a missing file or folder.
std::variant<std::string, Long> documentHost(const std::string& file, const std::string& directory)
{
    std::string path = file;
    // Callers reject an empty name before this, so path[0] is always there. A drive prefix or a
    // leading slash counts as absolute; "readme.txt" with directory "C:\app" becomes
    // "C:\app\readme.txt".
    bool relative = !(path.size() >= 2 && path[1] == ':') && path[0] != '\\' && path[0] != '/';
    if (relative && !directory.empty())
        path = directory + "\\" + path;
    std::string host = os::hostPathFor(path);
    if (!host.empty() && QFileInfo::exists(qs(host)))
        return host;
    std::string parent = os::hostPathFor(splitPath(path).first);
    // The error tells the two misses apart: when the parent folder exists only the file is missing
    // (SE_ERR_FNF), else the path itself is (SE_ERR_PNF).
    return Long(!parent.empty() && QFileInfo(qs(parent)).isDir() ? SE_ERR_FNF : SE_ERR_PNF);
}

// The file properties box.
void showProperties(const std::string& windowsPath)
{
    WIN32_FIND_DATAA data;
    ULong find = FindFirstFileA(windowsPath, data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    // Only the data filled in by the search is needed, so the search handle is closed at once.
    FindClose(find);
    const ULong attributes = data.dwFileAttributes;
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    const std::string full = os::fullWindowsPath(windowsPath);
    auto [location, name] = splitPath(full);
    // A path ending in a backslash, such as a drive root "C:\", has no last component, so the
    // whole path serves as the name.
    if (name.empty())
        name = full;
    std::string text = "Name: " + name + "\nLocation: " + location + "\nType: " + (folder ? "Folder" : "File");
    if (!folder) {
        // The size is put together from two 32-bit halves: high 1 and low 0 give 4294967296 bytes.
        unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        text += "\nSize: " + std::to_string(size) + " bytes";
    }
    text += "\nCreated: " + detail::localTimeText(data.ftCreationTime) + "\nModified: " + detail::localTimeText(data.ftLastWriteTime)
            + "\nAccessed: " + detail::localTimeText(data.ftLastAccessTime) + "\nAttributes:";
    // Each label starts with a space, so the set bits follow "Attributes:" in this order.
    const std::pair<ULong, const char*> kinds[] = {{FILE_ATTRIBUTE_READONLY, " Read-only"},
                                                   {FILE_ATTRIBUTE_HIDDEN, " Hidden"},
                                                   {FILE_ATTRIBUTE_SYSTEM, " System"},
                                                   {FILE_ATTRIBUTE_ARCHIVE, " Archive"}};
    for (const auto& [bit, label] : kinds)
        if (attributes & bit)
            text += label;
    MessageBox(name + " Properties", text, Icon::Information, Button::OK);
}

// ---- item lists --------------------------------------------------------

struct ItemList {
    // The item list behind a handle from SHBrowseForFolderA; SHGetPathFromIDListA gives this path
    // back.
    std::string path; // Windows path
};

// ---- file operations ---------------------------------------------------

struct Source {
    // `host` is the absolute host path and `name` the last component, used for prompts and for the
    // name under a destination folder.
    std::string host;
    std::string name;
};

class FileOperation {
public:
    // Only the low 16 bits of the flags are kept.
    explicit FileOperation(ULong flags) : flags_(flags & 0xFFFF) {}

    ULong run(ULong func, const std::vector<std::string>& from, const std::vector<std::string>& to)
    {
        if (from.empty())
            return ERROR_INVALID_PARAMETER;
        // More than one name, or any wildcard, makes a copy or move treat its destination as a
        // folder. A wildcard that matches nothing adds no sources, and the operation then returns
        // 0.
        bool many = from.size() > 1;
        std::vector<Source> sources;
        for (const std::string& f : from) {
            auto [folder, mask] = splitPath(f);
            if (mask.find_first_of("*?") != std::string::npos) {
                many = true;
                expand(folder, mask, sources);
                continue;
            }
            std::string host = os::hostPathFor(f);
            // A single missing name fails the whole call before anything is done to the others.
            if (host.empty() || !QFileInfo::exists(qs(host)))
                return ERROR_FILE_NOT_FOUND;
            // The name kept is the component as written in the Windows path, not as the host
            // spells it.
            sources.push_back({QFileInfo(qs(host)).absoluteFilePath().toStdString(), mask});
        }
        switch (func) {
        case FO_DELETE: return remove(sources);
        case FO_RENAME: return rename(sources, from, to);
        case FO_COPY:
        case FO_MOVE: return transfer(func == FO_MOVE, sources, to, many);
        default: return ERROR_INVALID_PARAMETER;
        }
    }

    bool aborted() const { return aborted_; }

private:
    ULong flags_;
    bool aborted_ = false;

    bool confirmations() const { return !(flags_ & FOF_NOCONFIRMATION); }

    void expand(const std::string& folder, const std::string& mask, std::vector<Source>& out) const
    {
        QDir dir(qs(os::hostPathFor(folder)));
        std::vector<std::string> names;
        for (const QFileInfo& info :
             dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            std::string name = info.fileName().toStdString();
            if ((flags_ & FOF_FILESONLY) && info.isDir())
                continue;
            // A host name holding a backslash has no Windows form and is skipped.
            if (name.find('\\') == std::string::npos && os::maskMatches(mask, name))
                out.push_back({info.absoluteFilePath().toStdString(), name});
        }
    }

    // Yes (1) of a Yes/No question whose default answer is No.
    bool ask(const std::string& title, const std::string& text)
    {
        // Button 2 is the default (No). Any answer but 1 (Yes) marks the operation aborted, which
        // SHFileOperationA reports in fAnyOperationsAborted.
        if (MessageBox(title, text, Icon::Question, Button::YesNo, 2) == 1)
            return true;
        aborted_ = true;
        return false;
    }

    ULong remove(const std::vector<Source>& sources)
    {
        if (sources.empty())
            return 0;
        const bool trash = flags_ & FOF_ALLOWUNDO;
        if (confirmations()) {
            std::string what = sources.size() == 1 ? "'" + sources[0].name + "'"
                                                   : "these " + std::to_string(sources.size()) + " items";
            std::string text = trash ? "Are you sure you want to move " + what + " to the trash?"
                                     : "Are you sure you want to delete " + what + " for good?";
            if (!ask(sources.size() == 1 ? "Confirm File Delete" : "Confirm Multiple File Delete", text))
                return ERROR_CANCELLED;
        }
        // The first failure stops the loop. Items removed before it stay removed.
        for (const Source& s : sources)
            if (!(trash ? moveToTrash(qs(s.host)) : removeTree(qs(s.host))))
                return ERROR_ACCESS_DENIED;
        return 0;
    }

    // The desktop's trash. Qt cannot make the trash when the data folder it
    // lies in is missing, and then puts the file in a relative folder: the
    // folder is made first, and a file that did not land in a trash is put
    // back and the delete fails.
    static bool moveToTrash(const QString& path)
    {
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QString inTrash;
        if (!QFile::moveToTrash(path, &inTrash))
            return false;
        QFileInfo landed(inTrash);
        // A landing place counts as a trash only when it is absolute, its folder ends in "/files"
        // and its path contains "Trash" in any case.
        if (landed.isAbsolute() && landed.absolutePath().endsWith("/files")
            && landed.absolutePath().contains("Trash", Qt::CaseInsensitive))
            return true;
        QDir().rename(landed.absoluteFilePath(), path);
        return false;
    }

    ULong rename(const std::vector<Source>& sources, const std::vector<std::string>& from,
                 const std::vector<std::string>& to)
    {
        // Rename takes exactly one source name and one new name.
        if (sources.size() != 1 || from.size() != 1 || to.size() != 1)
            return ERROR_INVALID_PARAMETER;
        // A bare new name stays in the source's folder.
        std::string target = to[0];
        if (target.find_first_of("\\/:") == std::string::npos)
            target = splitPath(from[0]).first + (splitPath(from[0]).first.back() == '\\' ? "" : "\\") + target;
        std::string host = os::hostPathFor(target);
        if (host.empty())
            return ERROR_INVALID_PARAMETER;
        QFileInfo source(qs(sources[0].host)), dest(qs(host));
        // A rename may only change the name. A target in another folder is refused as DE_DIFFDIR.
        if (dest.absolutePath() != source.absolutePath())
            return DE_DIFFDIR;
        // A target that is the source itself passes this check and goes on to the rename.
        if (dest.exists() && dest.absoluteFilePath() != source.absoluteFilePath())
            return ERROR_ALREADY_EXISTS;
        return QDir().rename(source.absoluteFilePath(), dest.absoluteFilePath()) ? 0 : ERROR_ACCESS_DENIED;
    }

    // "name (2).ext", "name (3).ext" ... the first that is free.
    static std::string freeName(const std::string& host)
    {
        QFileInfo info(qs(host));
        // For "/x/report.tar.gz" the base is "report.tar" and the suffix ".gz", giving "report.tar
        // (2).gz". A folder "/x/data" gives "/x/data (2)"; a folder's name is never split at a
        // dot.
        QString base = info.isDir() ? info.fileName() : info.completeBaseName();
        QString suffix = info.isDir() || info.suffix().isEmpty() ? QString() : "." + info.suffix();
        for (int n = 2;; ++n) {
            QString candidate = info.dir().absoluteFilePath(QString("%1 (%2)%3").arg(base).arg(n).arg(suffix));
            if (!QFileInfo::exists(candidate))
                return candidate.toStdString();
        }
    }

    // A hidden name beside `to` that nothing has, where a folder that is to
    // replace it is put together first.
    static QString stagingName(const QString& to)
    {
        QFileInfo info(to);
        for (int n = 1;; ++n) {
            // For "/x/data" the first candidate is "/x/.data.1.part". The symlink check also
            // counts a dangling link as taken, since exists() looks through links.
            QString candidate = info.dir().absoluteFilePath(QString(".%1.%2.part").arg(info.fileName()).arg(n));
            if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
                return candidate;
        }
    }

    static bool copyTree(const QString& from, const QString& to)
    {
        QFileInfo info(from);
        if (!info.isDir())
            return os::copyFileAtomically(from.toStdString(), to.toStdString());
        // Folders are made first and then filled one entry at a time. The first failure returns
        // false and leaves a partial tree for the caller to remove.
        if (!QDir().mkpath(to))
            return false;
        QDir dir(from);
        for (const QFileInfo& e : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!copyTree(e.absoluteFilePath(), QDir(to).absoluteFilePath(e.fileName())))
                return false;
        return true;
    }

    static bool removeTree(const QString& path)
    {
        QFileInfo info(path);
        // A link to a folder is removed as a link with QFile::remove, so the folder it points to
        // is left untouched.
        return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    }

    ULong transfer(bool move, const std::vector<Source>& sources, const std::vector<std::string>& to, bool many)
    {
        if (to.empty())
            return ERROR_INVALID_PARAMETER;
        // Paired destinations need FOF_MULTIDESTFILES, one destination for each source, and more
        // than one source; otherwise every source goes to to[0].
        const bool pairs = (flags_ & FOF_MULTIDESTFILES) && to.size() == sources.size() && to.size() > 1;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const Source& s = sources[i];
            std::string destHost = os::hostPathFor(pairs ? to[i] : to[0]);
            if (destHost.empty())
                return ERROR_INVALID_PARAMETER;
            QFileInfo dest(qs(destHost));
            std::string target = destHost;
            // Copying "C:\a\*.txt" to a missing "C:\b" makes the folder b and targets
            // "C:\b\x.txt". One file to a missing "C:\b\new.txt" targets that path itself.
            if (!pairs && (many || dest.isDir())) {
                if (!dest.exists() && !QDir().mkpath(dest.absoluteFilePath()))
                    return ERROR_ACCESS_DENIED;
                target = QDir(dest.absoluteFilePath()).absoluteFilePath(qs(s.name)).toStdString();
            }
            ULong rc = transferOne(move, s, QFileInfo(qs(target)).absoluteFilePath().toStdString());
            // The first failure ends the loop; sources already handled stay done.
            if (rc != 0)
                return rc;
        }
        return 0;
    }

    ULong transferOne(bool move, const Source& s, std::string target)
    {
        QFileInfo source(qs(s.host));
        const QString from = source.absoluteFilePath();
        // A "/" is added to both paths so "/a/bc" is not taken as inside "/a/b", while "/a/b/c" is
        // (DE_DESTSUBTREE). A target equal to the source is handled below.
        if (source.isDir() && (qs(target) + "/").startsWith(from + "/") && qs(target) != from)
            return DE_DESTSUBTREE;
        QFileInfo dest(qs(target));
        bool replacing = false;
        if (dest.exists()) {
            if (flags_ & FOF_RENAMEONCOLLISION) {
                // With FOF_RENAMEONCOLLISION nothing is asked and nothing is replaced; a free
                // "name (n)" is used instead.
                target = freeName(target);
            } else if (dest.absoluteFilePath() == from) {
                return DE_SAMEFILE;
            } else {
                // A file never replaces a folder, nor a folder a file.
                if (dest.isDir() != source.isDir())
                    return DE_FILEDESTISFLD;
                // "No" leaves this one as it is and goes on with the rest.
                if (confirmations()
                    && !ask("Confirm File Replace", "This folder already contains '" + s.name + "'. Replace it?"))
                    return 0;
                replacing = true;
            }
        }
        const QString to = qs(target);
        if (source.isDir())
            return transferFolder(move, from, to, replacing);
        // A file is replaced in one step: renamed over the old one, or, from
        // another file system, copied whole before the copy takes its place.
        if (move && std::rename(from.toStdString().c_str(), target.c_str()) == 0)
            return 0;
        if (!os::copyFileAtomically(from.toStdString(), target))
            return ERROR_ACCESS_DENIED;
        // Once the copy is whole, a move removes its source. If that removal fails, both copies
        // remain and an error is returned.
        return !move || QFile::remove(from) ? 0 : ERROR_ACCESS_DENIED;
    }

    // A folder that replaces another is put together under a name of its own
    // beside it; the old one goes only when the new one is whole.
    static ULong transferFolder(bool move, const QString& from, const QString& to, bool replacing)
    {
        // Without a folder to replace, the result is built straight at its final name.
        const QString staged = replacing ? stagingName(to) : to;
        // A move tries a plain rename first; only if that fails is the tree copied.
        const bool renamed = move && QDir().rename(from, staged);
        if (!renamed && !copyTree(from, staged)) {
            // A failed copy leaves nothing half-built behind.
            removeTree(staged);
            return ERROR_ACCESS_DENIED;
        }
        // The old folder is removed, then the staged one takes its name. On failure a renamed
        // source goes back where it was, and a copy is thrown away.
        if (replacing && !(removeTree(to) && QDir().rename(staged, to))) {
            if (renamed)
                QDir().rename(staged, from);
            else
                removeTree(staged);
            return ERROR_ACCESS_DENIED;
        }
        // A move done by copying removes its source last, once the copy is in place.
        if (move && !renamed && !removeTree(from))
            return ERROR_ACCESS_DENIED;
        return 0;
    }
};

} // namespace


Long ShellExecuteA(Long, const String& operation, const String& file, const String&, const String& directory, Long)
{
    const std::string verb = lower(operation);
    // Parameters and the show command are not used; every other verb is refused.
    if (verb != "" && verb != "open" && verb != "explore")
        return SE_ERR_NOASSOC;
    // The empty check runs before documentHost, which reads the first character.
    if (file.empty())
        return SE_ERR_FNF;
    // The scheme test runs before the path lookup, so a drive path never reads as an address.
    if (hasScheme(file))
        return openAddress(file);
    auto host = documentHost(file, directory);
    if (auto* error = std::get_if<Long>(&host))
        return *error;
    return openPath(std::get<std::string>(host));
}

ULong ShellExecuteExA(SHELLEXECUTEINFOA& info)
{
    const std::string verb = lower(textOrEmpty(info.lpVerb));
    const std::string file = textOrEmpty(info.lpFile);
    const std::string directory = textOrEmpty(info.lpDirectory);
    // No process handle is ever given back.
    info.hProcess = 0;
    if (verb == "properties") {
        auto host = file.empty() ? std::variant<std::string, Long>(Long(SE_ERR_FNF)) : documentHost(file, directory);
        if (auto* error = std::get_if<Long>(&host)) {
            // On failure hInstApp carries the SE_ERR value and the call returns 0.
            info.hInstApp = ULong(*error);
            return 0;
        }
        std::string path = os::toWindowsPath(std::get<std::string>(host));
        // When no Windows form of the host path is found, the name as the caller gave it is used.
        showProperties(path.empty() ? file : path);
        info.hInstApp = kOpened;
        return 1;
    }
    Long rc = ShellExecuteA(Long(info.hwnd), verb, file, textOrEmpty(info.lpParameters), directory, info.nShow);
    info.hInstApp = ULong(rc);
    // Only results above 32 (kOpened among them) count as success.
    return rc > 32 ? 1 : 0;
}

ULong ShellAboutA(ULong, const String& app, const String& otherStuff, ULong)
{
    std::size_t hash = app.find('#');
    // "Notes#Notes 1.0" gives the title "Notes" and the first line "Notes 1.0"; without a '#' the
    // title is "About " + app.
    std::string title = hash == std::string::npos ? "About " + app : app.substr(0, hash);
    std::string first = hash == std::string::npos ? app : app.substr(hash + 1);
    std::string system;
    if (auto v = os::registry::getValue("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion",
                                        "ProductName"))
        system = v->data;
    // A missing registry value or an empty further text drops its line.
    std::string text = first + (system.empty() ? "" : "\n" + system) + (otherStuff.empty() ? "" : "\n\n" + otherStuff);
    MessageBox(title, text, Icon::Information, Button::OK);
    return 1;
}

ULong SHBrowseForFolderA(const BROWSEINFOA& browseInfo)
{
    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::Folder;
    r.title = textOrEmpty(browseInfo.lpszTitle);
    r.folder = os::currentFolder();
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    // The answer's folder is used when set, else its first file.
    std::string folder = !a.folder.empty() ? a.folder : a.files.empty() ? std::string() : a.files.front();
    if (a.outcome != dialogs::DialogOutcome::Accepted || folder.empty())
        return 0;
    folder = os::fullWindowsPath(folder);
    if (folder.empty())
        return 0;
    if (browseInfo.pszDisplayName) {
        // The display name is the last component; a drive root has none and gives the whole path.
        std::string name = splitPath(folder).second;
        if (name.empty())
            name = folder;
        // The name and its NUL are written only when that many bytes at the address are valid
        // memory.
        if (memory::valid(browseInfo.pszDisplayName, ULong(name.size() + 1)))
            memory::writeText(browseInfo.pszDisplayName, name);
    }
    // The handle table keeps the item list until CoTaskMemFree releases it.
    return issueHandle(HandleKind::ItemList, std::make_shared<ItemList>(ItemList{folder}));
}

ULong SHGetPathFromIDListA(ULong idList, String& path)
{
    // handleAs checks the kind, so a handle of another kind reads as null here, like a stale one.
    ItemList* list = handleAs<ItemList>(idList, HandleKind::ItemList);
    // Any failure leaves the buffer empty, so the caller never sees a partial path.
    if (!list || !detail::putText(path, 260, list->path)) {
        path.clear();
        return 0;
    }
    return 1;
}

void CoTaskMemFree(ULong block)
{
    releaseHandle(block, HandleKind::ItemList);
}

ULong SHFileOperationA(SHFILEOPSTRUCTA& fileOp)
{
    FileOperation op(fileOp.fFlags);
    // The destination list is read the same way as the sources; an empty pTo gives an empty list,
    // and copy or move then fail with ERROR_INVALID_PARAMETER.
    ULong rc = op.run(fileOp.wFunc, namesAt(fileOp.pFrom), namesAt(fileOp.pTo));
    fileOp.fAnyOperationsAborted = op.aborted() ? 1 : 0;
    // Name mappings are never produced, so this is always 0.
    fileOp.hNameMappings = 0;
    return rc;
}

} // namespace rt::win32
