#include "ui/pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/colors.h"
#include "os/paths.h"

namespace rt::ui {

QString findPictureFile(const String& name)
{
    if (name.empty())
        return {};
    const QString path = QString::fromStdString(os::hostPathFor(name));
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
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
