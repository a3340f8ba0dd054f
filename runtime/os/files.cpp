/*
 * Keeps a process-wide table of open files keyed by file number, each entry holding a QFile with
 * the mode and access it was opened with. FileOpen turns a Windows name into a host path through
 * the path functions, opens it and takes the lowest free number from 1 to 32767. Reads go through
 * readBytes, which takes one line in line mode or the rest of the file in stream mode; FileRead
 * and FileReadBlob only shape its bytes. FileWrite, FileSeek and FileClose work on the same table,
 * while the name-based functions at the end look at files without taking a number.
 */
#include "os/files.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>

#include "os/paths.h"
#include "os/text_encoding.h"

namespace rt {

namespace {

// One table entry; it owns the QFile, so erasing the entry closes and destroys the file object.
struct OpenFile {
    std::unique_ptr<QFile> file;
    FileMode mode;
    FileAccess access;
};

std::map<Integer, OpenFile>& openFiles()
{
    static std::map<Integer, OpenFile> files;
    return files;
}

// The pointer stays valid until that number's entry is erased, since map entries do not move when
// others are added.
OpenFile* lookup(Integer fileNo)
{
    auto it = openFiles().find(fileNo);
    return it == openFiles().end() ? nullptr : &it->second;
}

// The existing regular file a name refers to, or "".
std::string existingFile(const String& name)
{
    // findExisting gives a path only when every component was found on disk; a folder is refused
    // here too.
    auto host = os::findExisting(os::toHostPath(name));
    if (!host || !QFileInfo(QString::fromStdString(*host)).isFile())
        return {};
    return *host;
}

// Reads one line: bytes up to CR or LF; a CR followed by LF ends it once.
// nullopt at the end of the file.
std::optional<std::string> readLine(QFile& file)
{
    // Checking the end first tells the end of the file (nullopt) from an empty line (""): "a\n\n"
    // reads as "a", "", then nullopt.
    if (file.atEnd())
        return std::nullopt;
    std::string line;
    char c;
    while (file.getChar(&c)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            char next;
            // The byte after a lone CR is pushed back to start the next line: "a\rb" reads as "a"
            // then "b". A CR as the last byte leaves nothing to push back.
            if (file.getChar(&next) && next != '\n')
                file.ungetChar(next);
            break;
        }
        line += c;
    }
    return line;
}

// The shared read: raw bytes and the count of bytes taken from the file.
Long readBytes(Integer fileNo, std::string& bytes)
{
    OpenFile* f = lookup(fileNo);
    // A number opened for writing is refused in the same way as one that is not open.
    if (!f || f->access != FileAccess::Read)
        return -1;
    if (f->mode == FileMode::LineMode) {
        auto line = readLine(*f->file);
        if (!line)
            return -100;
        bytes = std::move(*line);
        return static_cast<Long>(bytes.size());
    }
    // In stream mode the first read takes everything, so the next read gives -100; an empty file
    // gives -100 on its first read.
    if (f->file->atEnd())
        return -100;
    QByteArray data = f->file->readAll();
    bytes = data.toStdString();
    return static_cast<Long>(bytes.size());
}

} // namespace

Integer FileOpen(const String& name, FileMode mode, FileAccess access, FileLock, WriteMode writemode)
{
    std::string host;
    QIODevice::OpenMode openMode;
    if (access == FileAccess::Read) {
        host = existingFile(name);
        openMode = QIODevice::ReadOnly;
    } else {
        host = os::hostPathFor(name);
        // hostPathFor returns a path even when folders on it are missing; such a path then fails
        // at open below.
        if (host.empty() || QFileInfo(QString::fromStdString(host)).isDir())
            return -1;
        // Append keeps what the file holds; any other write mode empties it.
        openMode = QIODevice::WriteOnly | (writemode == WriteMode::Append ? QIODevice::Append : QIODevice::Truncate);
    }
    if (host.empty())
        return -1;
    auto file = std::make_unique<QFile>(QString::fromStdString(host));
    if (!file->open(openMode))
        return -1;
    // Takes the lowest free number, so a closed file's number is used again.
    Integer number = 1;
    while (openFiles().count(number)) {
        if (number == 32767)
            return -1;
        ++number;
    }
    // The entry is stored only after the open succeeded, so a failing open leaves the table
    // unchanged.
    openFiles()[number] = OpenFile{std::move(file), mode, access};
    return number;
}

Long FileRead(Integer fileNo, String& variable)
{
    std::string bytes;
    Long result = readBytes(fileNo, bytes);
    if (result < 0)
        return result;
    // Not null: readBytes just found the same number open for reading.
    OpenFile* f = lookup(fileNo);
    // The count returned stays that of all bytes read, even when the text is cut at a NUL.
    std::string text = bytes.substr(0, bytes.find('\0'));
    // Only stream mode decodes; line mode keeps the bytes as they are.
    variable = f->mode == FileMode::StreamMode ? os::decodeText(text) : text;
    return result;
}

Long FileReadBlob(Integer fileNo, Blob& variable)
{
    std::string bytes;
    Long result = readBytes(fileNo, bytes);
    if (result >= 0)
        variable = std::move(bytes);
    return result;
}

Long FileWrite(Integer fileNo, const String& variable)
{
    OpenFile* f = lookup(fileNo);
    if (!f || f->access != FileAccess::Write)
        return -1;
    std::string bytes = variable;
    // The count returned leaves out the CR LF: writing "ab" in line mode puts 4 bytes in the file
    // and returns 2.
    if (f->mode == FileMode::LineMode)
        bytes += "\r\n";
    if (f->file->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return -1;
    // Flushing each write pushes the bytes out of the QFile's buffer before the call returns.
    if (!f->file->flush())
        return -1;
    return static_cast<Long>(variable.size());
}

Long FileSeek(Integer fileNo, Long position, SeekType origin)
{
    OpenFile* f = lookup(fileNo);
    if (!f)
        return -1;
    qint64 base = 0;
    if (origin == SeekType::FromCurrent)
        base = f->file->pos();
    else if (origin == SeekType::FromEnd)
        base = f->file->size();
    qint64 target = base + position;
    // A target before the start is clamped: at position 4, seeking -10 from the current position
    // gives 0.
    if (target < 0)
        target = 0;
    // Positions beyond 0x7FFFFFFF are refused because the result is returned as a Long.
    if (target > 0x7FFFFFFF || !f->file->seek(target))
        return -1;
    return static_cast<Long>(target);
}

Integer FileClose(Integer fileNo)
{
    auto it = openFiles().find(fileNo);
    if (it == openFiles().end())
        return -1;
    it->second.file->close();
    openFiles().erase(it);
    return 1;
}

namespace {

// The size of a file that can be opened, or -1.
qint64 openableFileSize(const String& name)
{
    // A name spelt as on the disk needs one look at the file; only a name in
    // another letter case goes through the search for its spelling.
    const std::string direct = os::toHostPath(name);
    struct stat st;
    // When the name as spelt already reaches something, a single stat answers; only when stat
    // fails does the slower case-matching search run.
    if (!direct.empty() && ::stat(direct.c_str(), &st) == 0) {
        // A folder or a file that cannot be read counts as not openable, without trying other
        // spellings.
        if (!S_ISREG(st.st_mode) || ::access(direct.c_str(), R_OK) != 0)
            return -1;
        return static_cast<qint64>(st.st_size);
    }
    std::string host = existingFile(name);
    if (host.empty())
        return -1;
    QFile file(QString::fromStdString(host));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

// The largest length FileLength gives, 2^31 - 1 bytes.
constexpr qint64 kLongestLength = 0x7FFFFFFF;

} // namespace

Long FileLength(const String& name)
{
    qint64 size = openableFileSize(name);
    // A -1 from openableFileSize passes through unchanged, since it is below the limit.
    return size > kLongestLength ? -1 : static_cast<Long>(size);
}

// A missing file gives -1 and so false, which keeps it apart from a file that is too large.
Boolean FileTooLarge(const String& name) { return openableFileSize(name) > kLongestLength; }

Boolean FileExists(const String& name) { return !existingFile(name).empty(); }

Boolean FileDelete(const String& name)
{
    std::string host = existingFile(name);
    // Only an existing regular file is removed; a folder name gives false.
    return !host.empty() && QFile::remove(QString::fromStdString(host));
}

} // namespace rt
