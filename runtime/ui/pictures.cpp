#include "ui/pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/colors.h"

namespace rt::ui {

QString findPictureFile(const String& name)
{
    if (name.empty())
        return {};
    QString path = QString::fromStdString(name);
    path.replace('\\', '/');
    if (path.size() >= 2 && path[1] == ':') // a drive letter: C: is the root
        path = path.mid(2);
    if (QFileInfo(path).isFile())
        return path;
    // Retry each step of the path without regard to case.
    QFileInfo info(path);
    QDir dir = info.isAbsolute() ? QDir("/") : QDir::current();
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QString match;
        for (const QString& e : entries)
            if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        if (match.isEmpty())
            return {};
        if (i == parts.size() - 1)
            return QFileInfo(dir.filePath(match)).isFile() ? dir.filePath(match) : QString();
        if (!dir.cd(match))
            return {};
    }
    return {};
}

namespace {
QPixmap masked(QImage img, std::optional<Long> mask)
{
    if (img.isNull())
        return {};
    if (mask && !isTransparentColor(*mask)) {
        img = img.convertToFormat(QImage::Format_ARGB32);
        QRgb key = resolveColor(*mask).rgb() & 0xFFFFFF;
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    return QPixmap::fromImage(img);
}
} // namespace

QPixmap loadPicture(const String& name, std::optional<Long> mask)
{
    QString file = findPictureFile(name);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    return masked(reader.read(), mask);
}

QPixmap pictureFromBytes(const Blob& bytes)
{
    QImage img;
    img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
    return masked(img, std::nullopt);
}

} // namespace rt::ui
