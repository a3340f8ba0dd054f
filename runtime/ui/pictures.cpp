#include "ui/pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include "core/colors.h"
#include "gdi/resources.h"
#include "os/paths.h"

namespace rt::ui {

QString findPictureFile(const String& name)
{
    if (name.empty())
        return {};
    return QString::fromStdString(os::findProgramFile(name));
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

// The runtime module's stock bitmaps keep silver as their see-through colour.
constexpr Long kStockMask = 0x00C0C0C0;

// A stock picture of the runtime module: its bitmap, else its icon at the
// module's icon size; a null image for a name the module does not hold.
QImage stockPicture(const String& name)
{
    using namespace win32::resources;
    if (auto bmp = bitmap(win32::ModuleId::Runtime, name))
        return *bmp;
    if (Long id = stockIconId(name))
        if (auto ico = icon(win32::ModuleId::Runtime, ULong(id), 32))
            return *ico;
    return {};
}
} // namespace

QPixmap loadPicture(const String& name, std::optional<Long> mask)
{
    if (!name.empty() && name.back() == '!')
        return masked(stockPicture(name), mask ? mask : kStockMask);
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
