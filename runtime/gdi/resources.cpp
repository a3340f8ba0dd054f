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

enum Look { Normal, Hover, Pressed, Disabled };

// The skins are pixel art: every pixel is set on its own, no shape is
// antialiased, so the 13-pixel boxes stay crisp at their own size.
QColor mix(QColor a, QColor b, int num, int den)
{
    if (den <= 0)
        return a;
    auto m = [&](int x, int y) { return x + (y - x) * num / den; };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

const QColor kFrame(28, 81, 128);
const QColor kFrameOff(202, 200, 187);
const QColor kMark(33, 161, 33);
const QColor kMarkLight(92, 203, 92);
const QColor kGlowOuter(248, 179, 48);
const QColor kGlowInner(253, 216, 137);

// The face of a box at (x, y) inside the frame, `n` pixels square: a
// diagonal run from the top-left to the bottom-right, or the hover glow
// (two rings of orange round a light centre).
void boxFace(QImage& img, int x0, int y0, int n, Look look, const std::function<bool(int, int)>& inside)
{
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!inside(x, y))
                continue;
            int along = x + y, span = 2 * (n - 1);
            QColor c;
            switch (look) {
            case Normal: c = mix(QColor(220, 220, 215), QColor(255, 255, 255), along, span); break;
            case Pressed: c = mix(QColor(176, 176, 167), QColor(228, 227, 220), along, span); break;
            case Disabled: c = QColor(255, 255, 255); break;
            case Hover: {
                c = mix(QColor(255, 240, 207), QColor(255, 255, 255), along, span);
                // Distance to the edge of the face, counted in pixels.
                int edge = n;
                for (int d = 0; d < n && edge == n; ++d)
                    if (!inside(x - d - 1, y) || !inside(x + d + 1, y) || !inside(x, y - d - 1)
                        || !inside(x, y + d + 1))
                        edge = d;
                if (edge == 0)
                    c = kGlowOuter;
                else if (edge == 1)
                    c = kGlowInner;
                break;
            }
            }
            img.setPixelColor(x0 + x, y0 + y, c);
        }
}

// One 13 x 13 check-box cell. state: 0 unchecked, 1 checked, 2 indeterminate.
void checkCell(QImage& img, int x0, int state, Look look)
{
    QColor frame = look == Disabled ? kFrameOff : kFrame;
    for (int i = 0; i < 13; ++i) {
        img.setPixelColor(x0 + i, 0, frame);
        img.setPixelColor(x0 + i, 12, frame);
        img.setPixelColor(x0, i, frame);
        img.setPixelColor(x0 + 12, i, frame);
    }
    boxFace(img, x0 + 1, 1, 11, look, [](int x, int y) { return x >= 0 && y >= 0 && x < 11 && y < 11; });
    QColor mark = look == Disabled ? kFrameOff : kMark;
    if (state == 1) {
        // A tick three pixels thick: down from (3,5) to (5,7), up to (9,3).
        const int rows[][2] = {{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
        for (const auto& r : rows)
            for (int t = 0; t < 3; ++t)
                img.setPixelColor(x0 + r[0], r[1] + t, mark);
    } else if (state == 2) {
        QColor light = look == Disabled ? kFrameOff : kMarkLight;
        for (int y = 3; y < 10; ++y)
            for (int x = 3; x < 10; ++x)
                img.setPixelColor(x0 + x, y, mix(light, mark, (x - 3) + (y - 3), 12));
    }
}

QImage checkboxStrip()
{
    QImage img = canvas(156, 13, Qt::white);
    for (int state = 0; state < 3; ++state)
        for (int look = 0; look < 4; ++look)
            checkCell(img, (state * 4 + look) * 13, state, Look(look));
    return img;
}

// The rows of a 13-pixel disc: first and last column of each row.
constexpr int kDisc[13][2] = {{4, 8}, {2, 10}, {1, 11}, {1, 11}, {0, 12}, {0, 12}, {0, 12},
                              {0, 12}, {0, 12}, {1, 11}, {1, 11}, {2, 10}, {4, 8}};

bool inDisc(int x, int y)
{
    return y >= 0 && y < 13 && x >= kDisc[y][0] && x <= kDisc[y][1];
}

// A disc pixel with a neighbour outside the disc is on its rim.
bool onRim(int x, int y)
{
    return inDisc(x, y) && (!inDisc(x - 1, y) || !inDisc(x + 1, y) || !inDisc(x, y - 1) || !inDisc(x, y + 1));
}

// One 13 x 13 radio cell: normal, pressed, hover, disabled in that order,
// unchecked then checked. Outside the disc the button face shows.
QImage radioStrip()
{
    QImage img = canvas(104, 13, QColor::fromRgb(colorFromRef(sysColor(COLOR_BTNFACE)).rgb()));
    const Look order[] = {Normal, Pressed, Hover, Disabled};
    for (int checked = 0; checked < 2; ++checked) {
        for (int k = 0; k < 4; ++k) {
            int x0 = (checked * 4 + k) * 13;
            Look look = order[k];
            boxFace(img, x0, 0, 13, look, [](int x, int y) { return inDisc(x, y) && !onRim(x, y); });
            QColor frame = look == Disabled ? kFrameOff : kFrame;
            for (int y = 0; y < 13; ++y)
                for (int x = 0; x < 13; ++x)
                    if (onRim(x, y))
                        img.setPixelColor(x0 + x, y, frame);
            if (checked) {
                // A round dot of five pixels, lit at its top left.
                QColor dot = look == Disabled ? kFrameOff : kMark;
                QColor light = look == Disabled ? kFrameOff : kMarkLight;
                for (int y = 4; y <= 8; ++y)
                    for (int x = 4; x <= 8; ++x) {
                        bool corner = (x == 4 || x == 8) && (y == 4 || y == 8);
                        if (!corner)
                            img.setPixelColor(x0 + x, y, (x + y <= 10) ? light : dot);
                    }
            }
        }
    }
    return img;
}

// Three arrow buttons of 17 columns (normal, pressed, hover), 18 rows high,
// and two more columns, so that a 19-column copy from any cell fits. Each
// cell's first column and first row are the white gap between the edit
// field and the button; the next cell's gap column closes the button on its
// right side.
QImage comboStrip()
{
    QImage img = canvas(53, 18, Qt::white);
    struct Face { QColor top, bottom, frame, arrow; };
    const Face faces[] = {
        {QColor(225, 234, 254), QColor(180, 200, 246), QColor(160, 184, 242), QColor(77, 97, 133)},
        {QColor(110, 142, 241), QColor(200, 214, 250), QColor(96, 124, 204), QColor(33, 55, 110)},
        {QColor(253, 255, 255), QColor(196, 218, 253), QColor(132, 166, 240), QColor(77, 97, 133)},
    };
    for (int k = 0; k < 3; ++k) {
        const Face& f = faces[k];
        int x0 = k * 17 + 1;
        // The button: 16 columns by 17 rows with rounded corners.
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 16; ++x) {
                bool edgeX = x == 0 || x == 15, edgeY = y == 0 || y == 16;
                QColor c = mix(f.top, f.bottom, y, 16);
                if (edgeX && edgeY)
                    c = mix(f.frame, Qt::white, 1, 2);
                else if (edgeX || edgeY)
                    c = f.frame;
                img.setPixelColor(x0 + x, 1 + y, c);
            }
        // The down arrow: 7, 5, 3 and 1 pixels wide, with a second row of
        // 7 so that it reads bold.
        for (int row = 0; row < 4; ++row)
            for (int x = 4 + row; x <= 10 - row; ++x)
                img.setPixelColor(x0 + x, 7 + row + 1, f.arrow);
        for (int x = 4; x <= 10; ++x)
            img.setPixelColor(x0 + x, 7, f.arrow);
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
