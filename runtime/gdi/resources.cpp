#include "gdi/resources.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cctype>
#include <functional>

#include "core/colors.h"

namespace rt::win32::resources {

namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

QImage canvas(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void aliased(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
}

// A top-to-bottom colour run inside a rectangle, one colour per row.
void rowGradient(QPainter& p, QRect r, QColor from, QColor to)
{
    int n = std::max(1, r.height() - 1);
    for (int i = 0; i < r.height(); ++i) {
        auto mix = [&](int a, int b) { return a + (b - a) * i / n; };
        p.fillRect(QRect(r.left(), r.top() + i, r.width(), 1),
                   QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())));
    }
}

enum Look { Normal, Hover, Pressed, Disabled };

const QColor kFrame(28, 81, 128);
const QColor kFrameOff(202, 200, 187);
const QColor kMark(33, 161, 33);
const QColor kHoverGlow(248, 179, 48);

void boxFace(QPainter& p, QRect inner, Look look)
{
    switch (look) {
    case Normal: rowGradient(p, inner, QColor(220, 220, 215), QColor(255, 255, 255)); break;
    case Hover:
        p.fillRect(inner, kHoverGlow);
        rowGradient(p, inner.adjusted(2, 2, -2, -2), QColor(255, 240, 207), QColor(255, 255, 255));
        break;
    case Pressed: rowGradient(p, inner, QColor(176, 176, 167), QColor(220, 220, 215)); break;
    case Disabled: p.fillRect(inner, Qt::white); break;
    }
}

// One 13 x 13 check-box cell. state: 0 unchecked, 1 checked, 2 indeterminate.
void checkCell(QPainter& p, int x0, int state, Look look)
{
    QColor frame = look == Disabled ? kFrameOff : kFrame;
    p.fillRect(QRect(x0, 0, 13, 13), frame);
    boxFace(p, QRect(x0 + 1, 1, 11, 11), look);
    QColor mark = look == Disabled ? kFrameOff : kMark;
    if (state == 1) {
        // A tick three pixels thick: down from (3,5) to (5,7), up to (9,3).
        for (int t = 0; t < 3; ++t) {
            for (int i = 0; i <= 2; ++i)
                p.fillRect(QRect(x0 + 3 + i, 5 + i + t, 1, 1), mark);
            for (int i = 1; i <= 4; ++i)
                p.fillRect(QRect(x0 + 5 + i, 7 - i + t, 1, 1), mark);
        }
    } else if (state == 2) {
        p.fillRect(QRect(x0 + 3, 3, 7, 7), look == Disabled ? kFrameOff : QColor(115, 200, 115));
    }
}

QImage checkboxStrip()
{
    QImage img = canvas(156, 13, Qt::white);
    QPainter p(&img);
    aliased(p);
    for (int state = 0; state < 3; ++state)
        for (int look = 0; look < 4; ++look)
            checkCell(p, (state * 4 + look) * 13, state, Look(look));
    return img;
}

// One 13 x 13 radio cell: normal, pressed, hover, disabled in that order.
QImage radioStrip()
{
    QImage img = canvas(104, 13, QColor::fromRgb(colorFromRef(sysColor(COLOR_BTNFACE)).rgb()));
    QPainter p(&img);
    aliased(p);
    const Look order[] = {Normal, Pressed, Hover, Disabled};
    for (int checked = 0; checked < 2; ++checked) {
        for (int k = 0; k < 4; ++k) {
            int x0 = (checked * 4 + k) * 13;
            Look look = order[k];
            QImage face = canvas(11, 11, Qt::white);
            {
                QPainter fp(&face);
                aliased(fp);
                boxFace(fp, QRect(0, 0, 11, 11), look);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QBrush(face));
            p.setBrushOrigin(x0 + 1, 1);
            p.drawEllipse(QRect(x0 + 1, 1, 10, 10));
            p.setBrush(Qt::NoBrush);
            p.setPen(look == Disabled ? kFrameOff : kFrame);
            p.drawEllipse(QRect(x0, 0, 12, 12));
            if (checked) {
                p.setPen(Qt::NoPen);
                p.setBrush(look == Disabled ? kFrameOff : kMark);
                p.drawEllipse(QRect(x0 + 4, 4, 4, 4));
            }
        }
    }
    return img;
}

// Three 17-pixel arrow buttons (normal, pressed, hover), 18 pixels high,
// and two spare columns so that a 19-pixel copy from the last cell fits.
QImage comboStrip()
{
    QImage img = canvas(53, 18, Qt::white);
    QPainter p(&img);
    aliased(p);
    struct Face { QColor top, bottom, frame; };
    const Face faces[] = {
        {QColor(225, 234, 254), QColor(187, 202, 246), QColor(181, 200, 251)},
        {QColor(110, 142, 241), QColor(210, 222, 235), QColor(104, 130, 194)},
        {QColor(253, 255, 255), QColor(185, 218, 251), QColor(152, 180, 240)},
    };
    for (int k = 0; k < 3; ++k) {
        int x0 = k * 17;
        rowGradient(p, QRect(x0 + 1, 1, 15, 16), faces[k].top, faces[k].bottom);
        p.setPen(faces[k].frame);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(x0, 0, 16, 17));
        // Down arrow, 7 wide at the top.
        QColor arrow(77, 97, 133);
        for (int row = 0; row < 4; ++row)
            p.fillRect(QRect(x0 + 5 + row, 7 + row, 7 - 2 * row, 1), arrow);
    }
    return img;
}

struct Stock {
    const char* name;
    Long id;
    QRgb color;
};
// The runtime's stock bitmaps (16 x 16, silver background = mask colour).
const Stock kStockBitmaps[] = {
    {"AddWatch!", 2708, 0x3060C0}, {"Arrow!", 1386, 0x404040}, {"Custom001!", 2410, 0x2080C0},
    {"Custom023!", 2454, 0xC08020}, {"Exit!", 1016, 0xC03030}, {"Help!", 1012, 0x2060D0},
    {"Next!", 2724, 0x208040}, {"Open!", 2300, 0xD0A020}, {"Print!", 1438, 0x606060},
    {"Save!", 1452, 0x3050A0}, {"Where!", 2130, 0x8040A0}, {"Prior!", 2726, 0x208040},
    {"Copy!", 1390, 0x4070B0}, {"Cut!", 1392, 0x707070}, {"Paste!", 1432, 0xB08040},
    {"Undo!", 1474, 0x306090}, {"Find!", 1402, 0x505050}, {"Preview!", 1436, 0x3080A0},
    {"Close!", 1388, 0xA03030}, {"ScriptYes!", 2440, 0x20A040}, {"ScriptNo!", 2442, 0xC03030},
    {"Properties!", 1440, 0x6060A0}, {"Update!", 1470, 0x2090A0},
    {"Custom043!", 2494, 0x8060B0}, {"Custom045!", 2498, 0xB06080}, {"ArrangeIcons!", 1550, 0x4080A0},
    {"StaticText!", 1560, 0x505090},
};
// Its stock icons.
const Stock kStockIcons[] = {
    {"Information!", 101, 0x2060D0}, {"Asterisk!", 101, 0x2060D0}, {"Exclamation!", 102, 0xE0B020},
    {"Warning!", 102, 0xE0B020}, {"Question!", 103, 0x208040}, {"StopSign!", 104, 0xC02020},
    {"Hand!", 104, 0xC02020}, {"Error!", 104, 0xC02020}, {"Application!", 105, 0x2050B0},
};

const Stock* findStock(const Stock* begin, const Stock* end, const std::string& name)
{
    std::string key = lower(name);
    for (const Stock* s = begin; s != end; ++s)
        if (lower(s->name) == key)
            return s;
    return nullptr;
}

const Stock* stockById(const Stock* begin, const Stock* end, Long id)
{
    for (const Stock* s = begin; s != end; ++s)
        if (s->id == id)
            return s;
    return nullptr;
}

QImage stockBitmap(QRgb color)
{
    QImage img = canvas(16, 16, QColor(192, 192, 192));
    QPainter p(&img);
    aliased(p);
    QColor c = QColor::fromRgb(color);
    p.fillRect(QRect(2, 2, 12, 12), c);
    p.setPen(c.darker(160));
    p.drawRect(QRect(2, 2, 11, 11));
    p.fillRect(QRect(5, 5, 6, 2), Qt::white);
    p.fillRect(QRect(5, 9, 4, 2), Qt::white);
    return img;
}

// The stock bitmaps that have a picture of their own rather than the plain
// coloured tile: drawn pixel by pixel on the silver mask colour, without
// smoothing, so that the mask stays exact.
std::optional<QImage> drawnStockBitmap(Long id)
{
    const QColor outline(48, 48, 64);
    QImage img = canvas(16, 16, QColor(192, 192, 192));
    QPainter p(&img);
    aliased(p);
    switch (id) {
    case 1440: { // Properties!: a record card with a title band and ticked rows
        p.fillRect(QRect(2, 1, 12, 14), Qt::white);
        p.setPen(outline);
        p.drawRect(QRect(2, 1, 11, 13));
        p.fillRect(QRect(3, 2, 10, 3), QColor(40, 80, 170));
        for (int row = 0; row < 3; ++row) {
            int y = 6 + row * 3;
            p.setPen(QColor(30, 130, 50));
            p.drawPoint(4, y);
            p.drawPoint(5, y + 1);
            p.drawPoint(6, y);
            p.drawPoint(7, y - 1);
            p.setPen(QColor(120, 120, 130));
            p.drawLine(9, y, 11, y);
        }
        break;
    }
    case 2498: { // Custom045!: a framed landscape with sky, sun and hills
        p.fillRect(QRect(1, 2, 14, 12), QColor(150, 200, 250));
        p.fillRect(QRect(10, 4, 3, 3), QColor(250, 210, 40));
        p.fillRect(QRect(11, 3, 1, 5), QColor(250, 210, 40));
        p.fillRect(QRect(9, 5, 5, 1), QColor(250, 210, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygon({QPoint(1, 10), QPoint(5, 6), QPoint(9, 10), QPoint(11, 8), QPoint(15, 12),
                                QPoint(15, 14), QPoint(1, 14)}));
        p.setBrush(Qt::NoBrush);
        p.setPen(outline);
        p.drawRect(QRect(1, 2, 13, 11));
        break;
    }
    case 1550: { // ArrangeIcons!: four colour chips
        const QColor chips[] = {QColor(220, 40, 40), QColor(40, 170, 60), QColor(40, 90, 220), QColor(250, 200, 30)};
        for (int k = 0; k < 4; ++k) {
            QRect r(1 + (k % 2) * 7, 1 + (k / 2) * 7, 6, 6);
            p.fillRect(r, chips[k]);
            p.setPen(outline);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        break;
    }
    case 1560: { // StaticText!: a large and a small letter A
        QFont big("Liberation Serif");
        big.setPixelSize(15);
        big.setBold(true);
        big.setStyleStrategy(QFont::NoAntialias);
        p.setFont(big);
        p.setPen(QColor(30, 50, 140));
        p.drawText(QRect(0, 0, 11, 16), Qt::AlignHCenter | Qt::AlignBottom, "A");
        QFont small("Liberation Sans");
        small.setPixelSize(9);
        small.setBold(true);
        small.setStyleStrategy(QFont::NoAntialias);
        p.setFont(small);
        p.setPen(QColor(190, 30, 30));
        p.drawText(QRect(9, 4, 7, 11), Qt::AlignHCenter | Qt::AlignBottom, "a");
        break;
    }
    case 2494: { // Custom043!: a dotted frame with the four-way move arrow
        p.setPen(QColor(110, 110, 120));
        for (int i = 0; i < 16; i += 2) {
            p.drawPoint(i, 0);
            p.drawPoint(i, 15);
            p.drawPoint(0, i);
            p.drawPoint(15, i);
        }
        const QColor arrow(30, 60, 150);
        p.fillRect(QRect(7, 4, 2, 8), arrow);
        p.fillRect(QRect(4, 7, 8, 2), arrow);
        for (int k = 0; k < 3; ++k) {
            p.fillRect(QRect(7 - k, 2 + k, 2 + 2 * k, 1), arrow);  // up
            p.fillRect(QRect(7 - k, 13 - k, 2 + 2 * k, 1), arrow); // down
            p.fillRect(QRect(2 + k, 7 - k, 1, 2 + 2 * k), arrow);  // left
            p.fillRect(QRect(13 - k, 7 - k, 1, 2 + 2 * k), arrow); // right
        }
        break;
    }
    default:
        return std::nullopt;
    }
    p.end();
    return img;
}

QImage stockIcon(Long id, QRgb color, int size)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    aliased(p);
    QColor c = QColor::fromRgb(color);
    p.setPen(c.darker(150));
    p.setBrush(c);
    if (id == 102) { // a warning triangle
        p.drawPolygon(QPolygon({QPoint(16, 2), QPoint(30, 29), QPoint(2, 29)}));
        p.fillRect(QRect(15, 11, 3, 10), Qt::black);
        p.fillRect(QRect(15, 23, 3, 3), Qt::black);
    } else if (id == 105) { // a window
        p.setBrush(Qt::white);
        p.drawRect(QRect(3, 5, 26, 22));
        p.fillRect(QRect(4, 6, 25, 5), c);
    } else {
        p.drawEllipse(QRect(2, 2, 27, 27));
        if (id == 104) { // a cross
            for (int i = 0; i < 12; ++i) {
                p.fillRect(QRect(10 + i, 10 + i, 2, 2), Qt::white);
                p.fillRect(QRect(21 - i, 10 + i, 2, 2), Qt::white);
            }
        } else if (id == 103) { // a question mark
            p.fillRect(QRect(12, 8, 8, 3), Qt::white);
            p.fillRect(QRect(18, 10, 3, 6), Qt::white);
            p.fillRect(QRect(15, 15, 4, 3), Qt::white);
            p.fillRect(QRect(15, 18, 3, 3), Qt::white);
            p.fillRect(QRect(15, 23, 3, 3), Qt::white);
        } else { // i
            p.fillRect(QRect(15, 8, 3, 3), Qt::white);
            p.fillRect(QRect(15, 13, 3, 11), Qt::white);
        }
    }
    p.end();
    return size == 32 ? img : img.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

std::optional<QImage> bitmap(ModuleId module, const std::string& name)
{
    if (module == ModuleId::ButtonSkin) {
        std::string key = lower(name);
        if (key == "resource_xp_checkbox")
            return checkboxStrip();
        if (key == "resource_xp_radiobuttonnew")
            return radioStrip();
        if (key == "resource_xp_combo")
            return comboStrip();
        return std::nullopt;
    }
    if (const Stock* s = findStock(std::begin(kStockBitmaps), std::end(kStockBitmaps), name))
        return drawnStockBitmap(s->id).value_or(stockBitmap(s->color));
    return std::nullopt;
}

std::optional<QImage> bitmap(ModuleId module, ULong id)
{
    if (module != ModuleId::Runtime)
        return std::nullopt;
    if (const Stock* s = stockById(std::begin(kStockBitmaps), std::end(kStockBitmaps), Long(id)))
        return drawnStockBitmap(s->id).value_or(stockBitmap(s->color));
    return std::nullopt;
}

std::optional<QImage> icon(ModuleId module, ULong id, int size)
{
    if (module != ModuleId::Runtime || size <= 0)
        return std::nullopt;
    if (const Stock* s = stockById(std::begin(kStockIcons), std::end(kStockIcons), Long(id)))
        return stockIcon(s->id, s->color, size);
    return std::nullopt;
}

Long stockBitmapId(const std::string& name)
{
    const Stock* s = findStock(std::begin(kStockBitmaps), std::end(kStockBitmaps), name);
    return s ? s->id : 0;
}

Long stockIconId(const std::string& name)
{
    const Stock* s = findStock(std::begin(kStockIcons), std::end(kStockIcons), name);
    return s ? s->id : 0;
}

} // namespace rt::win32::resources
