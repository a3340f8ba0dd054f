// Icons, pictures from files and modules, image lists, DrawIconEx, DrawStateA.
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/paint.h"
#include "gdi/resources.h"
#include "win32/handles.h"
#include "os/paths.h"
#include "win32/modules.h"
#include "win32/user32.h"
#include "win32/window_target.h"

namespace rt::win32 {

using namespace gdi;

namespace {

constexpr int kDefaultIconSize = 32;

// Every frame of an icon file.
std::vector<QImage> iconFrames(QImageReader& reader)
{
    std::vector<QImage> frames;
    // At least one read is attempted even when the reader reports no image count; a frame that
    // fails to decode is skipped, and a failed jump ends the scan with the frames read so far.
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage frame = reader.read();
        if (!frame.isNull())
            frames.push_back(frame);
    }
    return frames;
}

// The frame closest to the wanted size (the largest when the size is free).
QImage bestIconFrame(const std::vector<QImage>& frames, int wanted)
{
    QImage best;
    // Starts above any real score, so the first frame always replaces the empty result.
    int bestScore = 1 << 30;
    for (const QImage& frame : frames) {
        // With a wanted size the score is the distance in width; without one it is the negated
        // width, so the widest frame scores lowest. Example: frames 16, 32 and 48 wide with wanted
        // 24 score 8, 8 and 24, and the 16 frame is kept because only a strictly lower score
        // replaces the best.
        int score = wanted > 0 ? std::abs(frame.width() - wanted) : -frame.width();
        if (score < bestScore) {
            bestScore = score;
            best = frame;
        }
    }
    return best;
}

ULong loadFromFile(const std::string& name, ULong type, Long width, Long height, ULong flags)
{
    QImageReader reader(QString::fromStdString(os::hostPathFor(name)));
    QByteArray format = reader.format().toLower();
    if (type == IMAGE_ICON) {
        if (format != "ico" && format != "cur")
            return 0;
        // Without LR_DEFAULTSIZE a non-positive size is passed on as it is, so the widest frame is
        // chosen.
        if ((width <= 0 || height <= 0) && (flags & LR_DEFAULTSIZE))
            width = height = kDefaultIconSize;
        std::vector<QImage> frames = iconFrames(reader);
        QImage frame = bestIconFrame(frames, int(width));
        if (frame.isNull())
            return 0;
        // On a surface at a finer scale the icon is drawn from the frame for
        // its size in device pixels.
        return newIcon(scaledTo(frame, width, height), [frames](int w, int h) {
            return scaledTo(bestIconFrame(frames, w), w, h);
        });
    }
    if (type == IMAGE_BITMAP) {
        if (format != "bmp")
            return 0;
        QImage img = reader.read();
        if (img.isNull())
            return 0;
        // With LR_MONOCHROME, newBitmap reduces the pixels to black and white.
        return newBitmap(scaledTo(img, width, height), (flags & LR_MONOCHROME) != 0);
    }
    return 0;
}

struct ImageList {
    int width, height;
    std::vector<QImage> images; // ARGB, transparent where masked
};

ImageList* imageList(HIMAGELIST h) { return handleAs<ImageList>(h, HandleKind::ImageList); }

// The ratio of device to logical pixels of a DC's surface.
qreal ratioOfDC(DeviceContext& d)
{
    const QImage* surface = surfaceOf(d);
    return surface && !surface->isNull() ? ratioOf(*surface) : 1.0;
}

// An icon as drawn at `width` x `height` logical pixels (its own size for 0)
// on a surface of `ratio`.
QImage iconPicture(const Icon& icon, Long width, Long height, qreal ratio)
{
    // A plain surface, or an icon with no device-size source, is served by scaling the stored
    // image.
    if (ratio == 1.0 || !icon.atDeviceSize)
        return scaledTo(icon.image, width, height);
    // A non-positive width or height means the icon's own logical size.
    QSize logical = width > 0 && height > 0 ? QSize(int(width), int(height)) : icon.image.size();
    QSize device = deviceSize(logical, ratio);
    QImage pic = icon.atDeviceSize(device.width(), device.height());
    // The source may yield nothing, for example when the module resource cannot be found again;
    // the scaled image is then the fallback.
    if (pic.isNull())
        return scaledTo(icon.image, width, height);
    pic = pic.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A source may return a different size than asked; it is forced to the device size with
    // nearest-pixel scaling, so edges stay hard.
    if (pic.size() != device)
        pic = pic.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Painting at logical coordinates then covers exactly the logical size while every device
    // pixel is used.
    pic.setDevicePixelRatio(ratio);
    return pic;
}

// Draws an ARGB picture onto a DC's surface at (x, y).
Boolean drawPicture(HDC hdc, Long x, Long y, const QImage& picture)
{
    Target t(hdc);
    // No DC behind the handle is a failure.
    if (!t.d)
        return false;
    // A DC whose target tests false is left undrawn, but the call still reports success.
    if (!t)
        return true;
    QImage pic = picture;
    // On a monochrome surface each colour becomes black or white at mid-grey, keeping alpha so
    // transparent parts still let the surface show through.
    if (t.mono) {
        pic = pic.convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < pic.height(); ++yy)
            for (int xx = 0; xx < pic.width(); ++xx) {
                QRgb c = pic.pixel(xx, yy);
                QRgb m = qGray(c) >= 128 ? 0xFFFFFF : 0;
                pic.setPixel(xx, yy, (c & 0xFF000000) | m);
            }
    }
    QPainter painter;
    t.begin(painter);
    painter.drawImage(int(x), int(y), pic);
    return true;
}

// The embossed look of a disabled picture: its shape in the highlight colour
// one logical pixel down and right, then in the shadow colour on top.
QImage embossed(const QImage& picture)
{
    QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    // One logical pixel in device pixels, at least one. At ratio 2 the copies are two device
    // pixels apart, and the output grows by that step in each direction.
    const int step = std::max(1, int(std::lround(ratioOf(picture))));
    QImage out(src.width() + step, src.height() + step, QImage::Format_ARGB32);
    out.setDevicePixelRatio(ratioOf(picture));
    out.fill(Qt::transparent);
    QRgb light = 0xFF000000 | colorFromRef(sysColor(COLOR_BTNHIGHLIGHT)).rgb();
    QRgb shadow = 0xFF000000 | colorFromRef(sysColor(COLOR_BTNSHADOW)).rgb();
    auto shape = [&](int x, int y) {
        QRgb c = src.pixel(x, y);
        return qAlpha(c) >= 128 && qGray(c) < 192; // the picture's darker, opaque pixels
    };
    // The highlight pass runs first, so where the two copies overlap the shadow pass overwrites
    // it.
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (shape(x, y))
                out.setPixel(x + step, y + step, light);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (shape(x, y))
                out.setPixel(x, y, shadow);
    return out;
}

} // namespace

ULong LoadImageA(HMODULE module, const std::string& name, ULong type, Long width, Long height, ULong flags)
{
    // File loading handles icons and bitmaps; from a module only bitmaps can be loaded by name, so
    // icons by name give 0.
    if (flags & LR_LOADFROMFILE)
        return loadFromFile(name, type, width, height, flags);
    auto id = moduleOf(module);
    if (!id || type != IMAGE_BITMAP)
        return 0;
    auto img = resources::bitmap(*id, name);
    return img ? newBitmap(scaledTo(*img, width, height), false) : 0;
}

ULong LoadImageA(HMODULE module, ULong resourceId, ULong type, Long width, Long height, ULong flags)
{
    auto id = moduleOf(module);
    if (!id)
        return 0;
    if (type == IMAGE_ICON) {
        // The size hint for the resource lookup: the wanted width, or the default size when none
        // is given.
        int size = width > 0 ? int(width) : kDefaultIconSize;
        auto img = resources::icon(*id, resourceId, size);
        if (!img)
            return 0;
        // The lambda captures the module id and the resource id and fetches the resource again for
        // each device size, asking for the larger side.
        return newIcon(scaledTo(*img, width, height), [module = *id, resourceId](int w, int h) {
            auto drawn = resources::icon(module, resourceId, std::max(w, h));
            return drawn ? scaledTo(*drawn, w, h) : QImage();
        });
    }
    if (type == IMAGE_BITMAP) {
        auto img = resources::bitmap(*id, resourceId);
        return img ? newBitmap(scaledTo(*img, width, height), false) : 0;
    }
    return 0;
}

HBITMAP LoadBitmapA(HMODULE module, const std::string& name)
{
    return LoadImageA(module, name, IMAGE_BITMAP, 0, 0, 0);
}

HBITMAP LoadBitmapA(HMODULE module, ULong resourceId)
{
    return LoadImageA(module, resourceId, IMAGE_BITMAP, 0, 0, 0);
}

Boolean DestroyIcon(HICON hicon)
{
    return releaseHandle(hicon, HandleKind::Icon);
}

Boolean DrawIconEx(HDC hdc, Long x, Long y, HICON hicon, Long width, Long height, ULong, HBRUSH, ULong flags)
{
    Icon* ic = icon(hicon);
    DeviceContext* d = dc(hdc);
    if (!ic || !d)
        return false;
    QImage pic = iconPicture(*ic, width, height, ratioOfDC(*d));
    // DI_NORMAL covers both the image and mask bits; only the case with the mask bit alone takes
    // this branch.
    if ((flags & DI_NORMAL) == DI_MASK) { // the mask alone: black where the icon is opaque
        QImage mask = pic.convertToFormat(QImage::Format_ARGB32);
        // Alpha at or above half counts as opaque. Every mask pixel is fully opaque, so the whole
        // rectangle is painted, white outside the icon's shape.
        for (int yy = 0; yy < mask.height(); ++yy)
            for (int xx = 0; xx < mask.width(); ++xx)
                mask.setPixel(xx, yy, qAlpha(mask.pixel(xx, yy)) >= 128 ? 0xFF000000 : 0xFFFFFFFF);
        pic = mask;
    }
    return drawPicture(hdc, x, y, pic);
}

Boolean DrawStateA(HDC hdc, HBRUSH, ULong, ULong data, ULong, Long x, Long y, Long width, Long height,
                   ULong flags)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return false;
    QImage pic;
    // The low four bits of the flags select the kind of content; any kind other than icon or
    // bitmap leaves the picture empty, and the call fails.
    ULong kind = flags & 0x0F;
    if (kind == DST_ICON) {
        if (Icon* ic = icon(data))
            pic = iconPicture(*ic, width, height, ratioOfDC(*d));
    } else if (kind == DST_BITMAP) {
        if (Bitmap* b = bitmap(data))
            pic = scaledTo(b->image, width, height);
    }
    if (pic.isNull())
        return false;
    // The flat picture is replaced by its two-tone embossed form, which is one logical pixel
    // larger in each direction.
    if (flags & DSS_DISABLED)
        pic = embossed(pic);
    return drawPicture(hdc, x, y, pic);
}

Long RT_ResGetBitmapID(const std::string& name)
{
    return resources::stockBitmapId(name);
}

Long RT_ResGetIconID(const std::string& name)
{
    return resources::stockIconId(name);
}

HIMAGELIST RTImageList_Create(Long width, Long height, ULong, Long, Long)
{
    // The flags and the initial and growth counts are ignored; the list starts empty.
    if (width <= 0 || height <= 0)
        return 0;
    return issueHandle(HandleKind::ImageList, std::make_shared<ImageList>(ImageList{int(width), int(height), {}}));
}

Long RTImageList_AddMasked(HIMAGELIST hlist, HBITMAP hbitmap, ULong maskColor)
{
    ImageList* list = imageList(hlist);
    Bitmap* bm = bitmap(hbitmap);
    if (!list || !bm || bm->image.isNull())
        return -1;
    // The list holds logical pixels, whatever the scale of the bitmap.
    QImage src = bm->image.convertToFormat(QImage::Format_RGB32);
    // A bitmap at a finer scale is reduced to its logical size first, so each image covers width x
    // height logical pixels.
    if (ratioOf(src) != 1.0) {
        src = src.scaled(logicalSize(src), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        src.setDevicePixelRatio(1.0);
    }
    bool masked = maskColor <= 0x00FFFFFF; // CLR_NONE and -1 mask nothing
    QRgb mask = rgbOf(maskColor) & 0xFFFFFF;
    // The index of the first image added, which is the return value.
    Long first = Long(list->images.size());
    // The bitmap is cut into side-by-side strips of the list width. A 48-wide bitmap with a
    // 16-wide list adds three images, at indices first to first + 2; a bitmap narrower than one
    // strip still adds one image.
    int count = std::max(1, src.width() / list->width);
    for (int k = 0; k < count; ++k) {
        QImage img(list->width, list->height, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        // Where the bitmap is shorter or narrower than a slot, the rest of the slot stays
        // transparent.
        for (int y = 0; y < list->height && y < src.height(); ++y)
            for (int x = 0; x < list->width && k * list->width + x < src.width(); ++x) {
                QRgb c = src.pixel(k * list->width + x, y);
                // Pixels matching the mask colour stay transparent; all others become fully
                // opaque.
                if (!masked || (c & 0xFFFFFF) != mask)
                    img.setPixel(x, y, 0xFF000000 | c);
            }
        list->images.push_back(img);
    }
    return first;
}

HICON RTImageList_GetIcon(HIMAGELIST hlist, Long index, ULong)
{
    ImageList* list = imageList(hlist);
    if (!list || index < 0 || size_t(index) >= list->images.size())
        return 0;
    // Each call issues a new icon handle from the stored image; it has no device-size source, so
    // finer surfaces get the scaled image.
    return newIcon(list->images[size_t(index)]);
}

Boolean RTImageList_Destroy(HIMAGELIST hlist)
{
    return releaseHandle(hlist, HandleKind::ImageList);
}

} // namespace rt::win32
