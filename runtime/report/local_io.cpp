#include "report/local_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>

namespace rt::report {

QString localPath(const std::string& programPath)
{
    QString p = QString::fromStdString(programPath);
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter())
        p = p.mid(2);
    return p;
}

QString existingLocalFile(const std::string& programPath)
{
    QString path = localPath(programPath);
    QFileInfo info(path);
    if (info.exists() || path.isEmpty())
        return path;
    QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return path;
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
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return bytes;
    QStringDecoder gb("GB18030");
    if (!gb.isValid())
        return bytes;
    return QString(gb.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())))).toStdString();
}

bool writeFileAtomic(const QString& path, const std::string& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return false;
    return f.commit();
}

} // namespace rt::report
