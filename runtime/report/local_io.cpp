#include "report/local_io.h"

#include <QFile>
#include <QFileInfo>

#include "os/atomic_file.h"
#include "os/paths.h"
#include "os/text_encoding.h"

namespace rt::report {

QString localPath(const std::string& programPath)
{
    return QString::fromStdString(os::toHostPath(programPath));
}

QString existingLocalFile(const std::string& programPath)
{
    return QString::fromStdString(os::hostPathFor(programPath));
}

QString existingOwnFile(const std::string& localPath)
{
    auto found = os::findExisting(localPath);
    return found ? QString::fromStdString(*found) : QString();
}

QString existingPictureFile(const std::string& programPath)
{
    return QString::fromStdString(os::findProgramFile(programPath));
}

bool readFileLimited(const QString& path, std::string& out, qint64 limit)
{
    QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() > limit)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Read what the file holds, in pieces: a buffer of the limit's size is
    // never set aside for a small file, and a file that grows past the limit
    // while it is read is still refused.
    out.clear();
    out.reserve(size_t(info.size()));
    char piece[65536];
    while (true) {
        qint64 got = f.read(piece, sizeof piece);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (qint64(out.size()) + got > limit)
            return false;
        out.append(piece, size_t(got));
    }
    return true;
}

std::string toUtf8Text(const std::string& bytes)
{
    return os::decodeText(bytes);
}

bool writeFileAtomic(const QString& path, const std::string& bytes)
{
    return os::writeFileAtomically(path.toStdString(), bytes);
}

} // namespace rt::report
