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

bool readFileLimited(const QString& path, std::string& out, qint64 limit)
{
    QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.size() > limit)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.read(limit + 1);
    if (bytes.size() > limit)
        return false;
    out.assign(bytes.constData(), size_t(bytes.size()));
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
