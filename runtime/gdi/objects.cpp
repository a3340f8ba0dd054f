// GDI objects and device contexts: creation, selection, deletion, attributes.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <map>

#include "core/fonts.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/paint.h"
#include "win32/handles.h"
#include "win32/memory.h"
#include "win32/user32.h"
#include "win32/window_target.h"

namespace rt::win32 {

namespace gdi {

Bitmap* bitmap(HBITMAP h) { return handleAs<Bitmap>(h, HandleKind::Bitmap); }
Brush* brush(HBRUSH h) { return handleAs<Brush>(h, HandleKind::Brush); }
Pen* pen(HPEN h) { return handleAs<Pen>(h, HandleKind::Pen); }
Font* font(HFONT h) { return handleAs<Font>(h, HandleKind::Font); }
Region* region(HRGN h) { return handleAs<Region>(h, HandleKind::Region); }
Icon* icon(HICON h) { return handleAs<Icon>(h, HandleKind::Icon); }
DeviceContext* dc(HDC h) { return handleAs<DeviceContext>(h, HandleKind::DC); }

QRgb rgbOf(ULong c)
{
    // A COLORREF keeps red in its low byte, then green, then blue; 0x0000FF is pure red. The high
    // byte is ignored.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

ULong refOf(QRgb rgb)
{
    // The inverse of rgbOf; the alpha of the Qt colour is dropped.
    return ULong(qRed(rgb)) | (ULong(qGreen(rgb)) << 8) | (ULong(qBlue(rgb)) << 16);
}

QImage* surfaceOf(DeviceContext& d, bool* mono)
{
    // mono defaults to false; only a memory DC can set it, from its selected bitmap.
    if (mono)
        *mono = false;
    switch (d.kind) {
    case DeviceContext::Window: {
        WindowTarget* t = windowFromHandle(d.hwnd);
        if (!t)
            return nullptr;
        QImage& s = t->surface();
        // The window's surface is converted in place, so that callers can rely on RGB32 pixels.
        if (!s.isNull() && s.format() != QImage::Format_RGB32)
            s = s.convertToFormat(QImage::Format_RGB32);
        return &s;
    }
    case DeviceContext::Memory: {
        Bitmap* b = bitmap(d.bitmap);
        if (!b)
            return nullptr;
        if (mono)
            *mono = b->mono;
        return &b->image;
    }
    case DeviceContext::Display:
        // A display DC draws into its own scratch image, which exists only for DCs made as
        // Display.
        return d.scratch.get();
    }
    return nullptr;
}

void drawn(DeviceContext& d)
{
    // Only window DCs have anything to show; memory and display DCs are left as they are.
    if (d.kind == DeviceContext::Window)
        if (WindowTarget* t = windowFromHandle(d.hwnd))
            t->showSurface();
}

HBITMAP newBitmap(QImage image, bool mono)
{
    auto b = std::make_shared<Bitmap>();
    b->image = image.convertToFormat(QImage::Format_RGB32);
    b->mono = mono;
    // Every pixel is set to pure black or pure white at mid-grey, so mono bitmaps keep that
    // two-value rule from creation on.
    if (mono) { // only black and white
        for (int y = 0; y < b->image.height(); ++y) {
            // Direct scanline access is valid because the image was converted to RGB32 above, one
            // QRgb per pixel.
            auto* line = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            for (int x = 0; x < b->image.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    return issueHandle(HandleKind::Bitmap, b);
}

HICON newIcon(QImage image, std::function<QImage(int, int)> atDeviceSize)
{
    auto i = std::make_shared<Icon>();
    // Stored premultiplied, the form that iconPicture and drawing rely on.
    i->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    i->atDeviceSize = std::move(atDeviceSize);
    return issueHandle(HandleKind::Icon, i);
}

HRGN newRegion(QRegion r)
{
    auto g = std::make_shared<Region>();
    g->region = r;
    return issueHandle(HandleKind::Region, g);
}

namespace {

QFont fontFromLogfont(const LOGFONTA& lf)
{
    FontSpec wanted;
    // The face name runs to the first NUL or to the end of the array, whichever comes first.
    wanted.face = std::string(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    // Only a positive height is passed on as it is; zero and negative heights are set as pixel
    // sizes below.
    wanted.height = lf.lfHeight > 0 ? lf.lfHeight : -9;
    // Weight 0 means the normal weight, 400.
    wanted.weight = lf.lfWeight == 0 ? 400 : lf.lfWeight;
    wanted.italic = lf.lfItalic != 0;
    wanted.underline = lf.lfUnderline != 0;
    wanted.strikeout = lf.lfStrikeOut != 0;
    QFont f = makeFont(wanted, false);
    // A positive height is left to makeFont; zero becomes a 12-pixel font.
    if (lf.lfHeight < 0) // a negative height is the em size in pixels
        f.setPixelSize(int(-lf.lfHeight));
    else if (lf.lfHeight == 0)
        f.setPixelSize(12);
    return f;
}

HFONT fontHandle(const LOGFONTA& lf, const QFont& qf, bool stock)
{
    auto f = std::make_shared<Font>();
    f->logfont = lf;
    f->font = qf;
    f->stock = stock;
    return issueHandle(HandleKind::Font, f);
}

LOGFONTA logfontOf(const char* face, Long height, Long weight)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

HGDIOBJ makeStock(Long index)
{
    switch (index) {
    case WHITE_BRUSH: case LTGRAY_BRUSH: case GRAY_BRUSH: case DKGRAY_BRUSH: case BLACK_BRUSH: case NULL_BRUSH: {
        // Indexed by the stock index itself, so the order must follow WHITE_BRUSH to NULL_BRUSH.
        static const ULong colors[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000, 0};
        auto b = std::make_shared<Brush>();
        b->style = index == NULL_BRUSH ? Brush::Null : Brush::Solid;
        b->color = colors[index];
        b->stock = true;
        return issueHandle(HandleKind::Brush, b);
    }
    case WHITE_PEN: case BLACK_PEN: case NULL_PEN: {
        auto p = std::make_shared<Pen>();
        p->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        p->color = index == WHITE_PEN ? 0xFFFFFF : 0;
        p->stock = true;
        return issueHandle(HandleKind::Pen, p);
    }
    // Each call builds a new font handle; GetStockObject caches it, so each index is built only
    // once.
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: {
        LOGFONTA lf = logfontOf("Courier New", -13, 400);
        return fontHandle(lf, fontFromLogfont(lf), true);
    }
    case ANSI_VAR_FONT: case DEFAULT_GUI_FONT: {
        LOGFONTA lf = logfontOf("MS Sans Serif", -11, 400);
        return fontHandle(lf, fontFromLogfont(lf), true);
    }
    case SYSTEM_FONT: {
        LOGFONTA lf = logfontOf("System", 16, 700);
        return fontHandle(lf, fontFromLogfont(lf), true);
    }
    // Unknown indices give 0, which GetStockObject does not cache.
    default:
        return 0;
    }
}

// The 1 x 1 monochrome bitmap that a new memory DC holds.
HBITMAP defaultBitmap()
{
    // Built once, on first use; as a stock bitmap it can sit in any number of memory DCs, and
    // DeleteObject never frees it.
    static HBITMAP h = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.fill(qRgb(0, 0, 0));
        HBITMAP b = newBitmap(img, true);
        bitmap(b)->stock = true;
        return b;
    }();
    return h;
}

HDC newDC(DeviceContext::Kind kind, ULong hwnd)
{
    auto d = std::make_shared<DeviceContext>();
    d->kind = kind;
    d->hwnd = hwnd;
    // The defaults are stock objects, whose selection counts are never consulted, because
    // DeleteObject never frees stock objects.
    d->brush = GetStockObject(WHITE_BRUSH);
    d->pen = GetStockObject(BLACK_PEN);
    d->font = GetStockObject(SYSTEM_FONT);
    if (kind == DeviceContext::Memory)
        d->bitmap = defaultBitmap();
    if (kind == DeviceContext::Display) {
        // One logical pixel at the screen's scale, so that bitmaps made
        // compatible with the display are at that scale too.
        QScreen* screen = QGuiApplication::primaryScreen();
        qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
        // CreateCompatibleBitmap reads its scale from this surface, so the scratch image carries
        // the screen's ratio.
        d->scratch = std::make_unique<QImage>(deviceSize(QSize(1, 1), ratio), QImage::Format_RGB32);
        d->scratch->setDevicePixelRatio(ratio);
        d->scratch->fill(Qt::white);
    }
    return issueHandle(HandleKind::DC, d);
}

// Takes back a DC's selections before the DC goes away.
void deselectAll(DeviceContext& d)
{
    // Clearing the owner lets DeleteObject free the bitmap once this DC is gone.
    if (Bitmap* b = bitmap(d.bitmap); b && !b->stock)
        b->selectedInto = 0;
    // Balances the count that SelectObject raised, so the object can be deleted afterwards.
    if (Brush* b = brush(d.brush))
        --b->selections;
    if (Pen* p = pen(d.pen))
        --p->selections;
    if (Font* f = font(d.font))
        --f->selections;
}

} // namespace

HFONT newFont(const QFont& qf)
{
    LOGFONTA lf;
    QFont exact = qf;
    // Antialiasing is turned off so that text drawn with the handle has exact pixels.
    exact.setStyleStrategy(QFont::NoAntialias);
    // Without a pixel size, points are converted at 96 dpi, rounded: 9 pt is 9 * 96 / 72 = 12
    // pixels.
    int px = qf.pixelSize() > 0 ? qf.pixelSize() : int(qf.pointSizeF() * 96.0 / 72.0 + 0.5);
    lf.lfHeight = -px;
    lf.lfWeight = qf.weight();
    lf.lfItalic = qf.italic() ? 255 : 0;
    lf.lfUnderline = qf.underline() ? 1 : 0;
    lf.lfStrikeOut = qf.strikeOut() ? 1 : 0;
    // The face name is cut to 31 bytes so it fits the face-name array of LOGFONTA.
    QByteArray face = qf.family().toUtf8().left(31);
    std::memcpy(lf.lfFaceName, face.constData(), size_t(face.size()));
    return fontHandle(lf, exact, false);
}

} // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC hdc)
{
    // A null DC is accepted; a non-null handle must be a live DC. The new DC does not depend on it
    // and always starts with the 1 x 1 monochrome bitmap.
    if (hdc != 0 && !dc(hdc))
        return 0;
    return newDC(DeviceContext::Memory, 0);
}

HDC CreateDCA(const std::string& driver, ULong, ULong, ULong)
{
    // Only the display: printers draw through the print jobs of the runtime.
    std::string d = driver;
    // The driver name is compared without regard to case.
    for (auto& c : d)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (d != "DISPLAY")
        return 0;
    return newDC(DeviceContext::Display, 0);
}

Boolean DeleteDC(HDC hdc)
{
    DeviceContext* d = dc(hdc);
    // Window DCs are refused here; they go back through ReleaseDC.
    if (!d || d->kind == DeviceContext::Window)
        return false;
    deselectAll(*d);
    return releaseHandle(hdc, HandleKind::DC);
}

HDC GetDC(HWND hwnd)
{
    // A null window gives a display DC, which ReleaseDC accepts back with a null window.
    if (hwnd == 0)
        return newDC(DeviceContext::Display, 0);
    if (!windowFromHandle(hwnd))
        return 0;
    return newDC(DeviceContext::Window, hwnd);
}

Long ReleaseDC(HWND hwnd, HDC hdc)
{
    DeviceContext* d = dc(hdc);
    // Memory DCs are refused, and the window must be the one the DC was made for.
    if (!d || d->kind == DeviceContext::Memory || d->hwnd != hwnd)
        return 0;
    // The window shows its surface before the DC is released, so drawing done through it becomes
    // visible.
    drawn(*d);
    deselectAll(*d);
    releaseHandle(hdc, HandleKind::DC);
    return 1;
}

HDC BeginPaintDC(HWND hwnd) { return GetDC(hwnd); }

void EndPaintDC(HDC hdc)
{
    if (DeviceContext* d = dc(hdc))
        ReleaseDC(d->hwnd, hdc);
}

Long GetDeviceCaps(HDC hdc, Long index)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return 0;
    bool mono = false;
    // Called for the mono flag; on a window DC this also converts the surface to RGB32.
    surfaceOf(*d, &mono);
    // Without a primary screen a fixed resolution is reported.
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    switch (index) {
    // The logical resolution is always 96 dpi, whatever the screen's scale.
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    // A memory DC holding a monochrome bitmap reports 1 bit per pixel; every other DC reports 32.
    case BITSPIXEL: return mono ? 1 : 32;
    case PLANES: return 1;
    case HORZRES: return screen.width();
    case VERTRES: return screen.height();
    default: return 0;
    }
}

HBITMAP CreateCompatibleBitmap(HDC hdc, Long width, Long height)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return 0;
    bool mono = false;
    const QImage* surface = surfaceOf(*d, &mono);
    // The bitmap holds as many pixels per logical pixel as the DC's surface.
    qreal ratio = surface && !surface->isNull() ? ratioOf(*surface) : 1.0;
    // A non-positive size gives a 1 x 1 monochrome bitmap at scale 1, whatever the DC.
    if (width <= 0 || height <= 0) {
        width = height = 1;
        mono = true;
        ratio = 1.0;
    }
    // The limit applies to logical pixels; the 64-bit product cannot overflow.
    if (qint64(width) * height > 64 * 1024 * 1024)
        return 0; // as Windows, when memory runs out
    // The bitmap is monochrome exactly when the DC's surface is, and it starts black.
    QImage img(deviceSize(QSize(int(width), int(height)), ratio), QImage::Format_RGB32);
    if (img.isNull())
        return 0;
    img.setDevicePixelRatio(ratio);
    img.fill(qRgb(0, 0, 0));
    return newBitmap(img, mono);
}

HBITMAP CreateBitmap(Long width, Long height, ULong planes, ULong bitCount, ULong bits)
{
    if (width <= 0 || height <= 0 || qint64(width) * height > 64 * 1024 * 1024)
        return 0;
    // Only one plane of one bit counts as monochrome; other depths ignore bits and give a black
    // colour bitmap.
    bool mono = planes * bitCount == 1;
    QImage img(int(width), int(height), QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    if (bits != 0 && mono) {
        // Rows of bits, most significant first, each row padded to 16 bits.
        ULong stride = ULong(((width + 15) / 16) * 2);
        std::string row(stride, '\0');
        for (int y = 0; y < height; ++y) {
            memory::read(bits + ULong(y) * stride, row.data(), stride);
            // Pixel x is bit 7 - x % 8 of byte x / 8; pixel 9 is bit 6 of byte 1. A set bit is
            // white.
            for (int x = 0; x < width; ++x)
                if ((static_cast<unsigned char>(row[size_t(x / 8)]) >> (7 - x % 8)) & 1)
                    img.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return newBitmap(img, mono);
}

HBRUSH CreateSolidBrush(ULong color)
{
    auto b = std::make_shared<Brush>();
    // The high byte is dropped, so only the colour itself is stored.
    b->color = color & 0x00FFFFFF;
    return issueHandle(HandleKind::Brush, b);
}

HBRUSH CreatePatternBrush(HBITMAP hbitmap)
{
    Bitmap* bm = bitmap(hbitmap);
    if (!bm)
        return 0;
    auto b = std::make_shared<Brush>();
    b->style = Brush::Pattern;
    // Later drawing on the bitmap does not change the brush.
    b->pattern = bm->image.copy(); // the brush keeps the pixels of this moment
    b->monoPattern = bm->mono;
    return issueHandle(HandleKind::Brush, b);
}

HPEN CreatePen(Long style, Long width, ULong color)
{
    auto p = std::make_shared<Pen>();
    p->style = style;
    // Widths below 1 become 1; the style is kept as given.
    p->width = width < 1 ? 1 : width;
    p->color = color & 0x00FFFFFF;
    return issueHandle(HandleKind::Pen, p);
}

HFONT CreateFontIndirectA(const LOGFONTA& logfont)
{
    return fontHandle(logfont, fontFromLogfont(logfont), false);
}

HGDIOBJ GetStockObject(Long index)
{
    // Each stock object is made once and then returned from the cache for every later call.
    static std::map<Long, HGDIOBJ> stock;
    auto it = stock.find(index);
    if (it != stock.end())
        return it->second;
    HGDIOBJ h = makeStock(index);
    if (h)
        stock[index] = h;
    return h;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return 0;
    if (Bitmap* b = bitmap(object)) {
        // Bitmaps can only be selected into memory DCs.
        if (d->kind != DeviceContext::Memory)
            return 0;
        // A non-stock bitmap already held by another DC is refused; selecting it again into the
        // same DC is allowed.
        if (!b->stock && b->selectedInto != 0 && b->selectedInto != hdc)
            return 0; // selected into another DC
        HBITMAP previous = d->bitmap;
        // The bitmap being replaced no longer belongs to this DC.
        if (Bitmap* old = bitmap(previous); old && !old->stock)
            old->selectedInto = 0;
        if (!b->stock)
            b->selectedInto = hdc;
        d->bitmap = object;
        return previous;
    }
    // Works for brushes, pens and fonts alike. Reselecting the object already in the slot lowers
    // and then raises the same count, so the count stays the same.
    auto swap = [&](HGDIOBJ& slot, auto* newObj, auto* oldObj) {
        HGDIOBJ previous = slot;
        if (oldObj)
            --oldObj->selections;
        ++newObj->selections;
        slot = object;
        return previous;
    };
    if (Brush* b = brush(object))
        return swap(d->brush, b, brush(d->brush));
    if (Pen* p = pen(object))
        return swap(d->pen, p, pen(d->pen));
    if (Font* f = font(object))
        return swap(d->font, f, font(d->font));
    if (region(object)) // clipping regions are not used by the program
        return REGION_ERROR;
    return 0;
}

Boolean DeleteObject(HGDIOBJ object)
{
    if (region(object))
        return releaseHandle(object, HandleKind::Region);
    if (Bitmap* b = bitmap(object)) {
        // Stock objects report success without being freed.
        if (b->stock)
            return true;
        // A bitmap still held by a live DC is refused; if that DC is already gone, the bitmap is
        // freed.
        if (b->selectedInto != 0 && dc(b->selectedInto))
            return false;
        return releaseHandle(object, HandleKind::Bitmap);
    }
    if (Brush* b = brush(object)) {
        if (b->stock)
            return true;
        // Refused while any DC still has the brush selected.
        return b->selections > 0 ? false : releaseHandle(object, HandleKind::Brush);
    }
    if (Pen* p = pen(object)) {
        if (p->stock)
            return true;
        return p->selections > 0 ? false : releaseHandle(object, HandleKind::Pen);
    }
    if (Font* f = font(object)) {
        if (f->stock)
            return true;
        return f->selections > 0 ? false : releaseHandle(object, HandleKind::Font);
    }
    return false;
}

Long SetBkMode(HDC hdc, Long mode)
{
    DeviceContext* d = dc(hdc);
    // Only TRANSPARENT and OPAQUE are accepted; anything else, or a bad DC, gives 0 and changes
    // nothing.
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    Long previous = d->bkMode;
    d->bkMode = mode;
    return previous;
}

Long GetBkMode(HDC hdc)
{
    DeviceContext* d = dc(hdc);
    return d ? d->bkMode : 0;
}

ULong SetBkColor(HDC hdc, ULong color)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return CLR_INVALID;
    ULong previous = d->bkColor;
    // The previous colour is returned, and the high byte of the new one is dropped.
    d->bkColor = color & 0x00FFFFFF;
    return previous;
}

ULong GetBkColor(HDC hdc)
{
    DeviceContext* d = dc(hdc);
    return d ? d->bkColor : CLR_INVALID;
}

ULong SetTextColor(HDC hdc, ULong color)
{
    DeviceContext* d = dc(hdc);
    if (!d)
        return CLR_INVALID;
    // Returns the previous colour, or CLR_INVALID for a bad handle; the high byte of the new
    // colour is dropped.
    ULong previous = d->textColor;
    d->textColor = color & 0x00FFFFFF;
    return previous;
}

ULong GetTextColor(HDC hdc)
{
    DeviceContext* d = dc(hdc);
    return d ? d->textColor : CLR_INVALID;
}

} // namespace rt::win32
