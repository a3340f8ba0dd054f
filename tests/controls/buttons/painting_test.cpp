// How the drawn buttons paint: the gradient rows, the flat and bitmap faces,
// the frame and edges of each state, icon placement and the pressed offset,
// the disabled caption and the focus rectangle, read from the buttons'
// own pixels.
#include <QFile>
#include <QRect>

#include "button_fixture.h"
#include "core/colors.h"

namespace buttontest {
namespace {

QColor ref(rt::ULong colorref) { return rt::colorFromRef(colorref); }
QColor sys(int index) { return ref(rt::sysColor(index)); }

// The box that holds every pixel of `colour`; empty when there is none.
QRect boxOf(const QImage& img, QColor colour)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

class Painting : public ButtonTest {
protected:
    // A plain gradient button: no frame, no caption, `w` x `h` pixels.
    void plainGradient(int wpx, int hpx)
    {
        grad->border = false;
        grad->Text = "";
        grad->Resize(ux(wpx), uy(hpx));
        grad->of_init_draw(grad->normalpicname);
    }
};

TEST_F(Painting, GradientRowsStepByTheTruncatedShareOfEachChannel)
{
    // The default vertical gradient from white to RGB(163, 163, 210).
    plainGradient(40, 24);
    QImage face = shot(grad);
    ASSERT_EQ(face.height(), 24);
    for (int y : {0, 1, 12, 23}) {
        int k = y + 1;
        EXPECT_EQ(face.pixelColor(20, y), QColor(255 - 3 * k, 255 - 3 * k, 255 - k)) << "row " << y;
    }
    // At 100 pixels every difference is smaller than the row count: plain white.
    plainGradient(40, 100);
    face = shot(grad);
    EXPECT_EQ(face.pixelColor(20, 0), QColor(255, 255, 255));
    EXPECT_EQ(face.pixelColor(20, 99), QColor(255, 255, 255));
}

TEST_F(Painting, GradientStyles)
{
    struct Case {
        rt::Integer style;
        int width, height;
        rt::Long from, to;
        QPoint at;
        QColor expected;
    };
    const QColor white(255, 255, 255);
    const Case cases[] = {
        // Columns, white to black: a step of -4.
        {0, 60, 20, 0xFFFFFF, 0x000000, {0, 10}, QColor(251, 251, 251)},
        {0, 60, 20, 0xFFFFFF, 0x000000, {59, 10}, QColor(15, 15, 15)},
        // The upper half graded from `colorto`, the lower half plain in the
        // last strip's colour: 12 strips on 25 rows.
        {2, 40, 25, 16777215, 13804451, {20, 0}, QColor(170, 170, 213)},
        {2, 40, 25, 16777215, 13804451, {20, 11}, QColor(247, 247, 246)},
        {2, 40, 25, 16777215, 13804451, {20, 12}, QColor(247, 247, 246)},
        {2, 40, 25, 16777215, 13804451, {20, 24}, QColor(247, 247, 246)},
        // One row: no strip, the face in `colorfrom`.
        {2, 40, 1, 16777215, 13804451, {20, 0}, white},
        // From both edges to the middle, the same colour at the mirrored rows.
        {3, 40, 25, 16777215, 13804451, {20, 0}, QColor(170, 170, 213)},
        {3, 40, 25, 16777215, 13804451, {20, 24}, QColor(170, 170, 213)},
        {3, 40, 25, 16777215, 13804451, {20, 12}, QColor(247, 247, 246)},
        // An unknown style is plain `colorfrom`.
        {7, 40, 24, rt::RGB(10, 20, 30), 0, {20, 23}, QColor(10, 20, 30)},
        // A runtime colour code is the colour it names.
        {7, 40, 24, 0x08000000 + rt::COLOR_BTNFACE, 0, {20, 5}, sys(rt::COLOR_BTNFACE)},
        {1, 40, 24, 0x08000000 + rt::COLOR_BTNFACE, 0x08000000 + rt::COLOR_BTNFACE, {20, 5},
         sys(rt::COLOR_BTNFACE)},
    };
    for (const Case& c : cases) {
        grad->gradienttype = c.style;
        grad->colorfrom = c.from;
        grad->colorto = c.to;
        plainGradient(c.width, c.height);
        EXPECT_EQ(shot(grad).pixelColor(c.at), c.expected)
            << "style " << c.style << " height " << c.height << " at " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(Painting, ColourSplitKeepsItsArithmetic)
{
    rt::Integer r, g, b;
    grad->of_color2rgb(0x123456, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0x56, 0x34, 0x12}));
    grad->of_color2rgb(80269528, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({216, 208, 1224}));
}

TEST_F(Painting, PressedFaceShowsTheReversedGradientOnlyWhenAsked)
{
    plainGradient(40, 24);
    QColor resting = at(grad, 20, 1);
    press(grad);
    EXPECT_EQ(at(grad, 20, 1), resting);
    release(grad);

    grad->pushdowninvertgradient = true;
    grad->of_init_draw(grad->normalpicname);
    EXPECT_EQ(at(grad, 20, 1), resting);
    press(grad);
    // From RGB(163, 163, 210) towards white: steps 3, 3 and 1.
    EXPECT_EQ(at(grad, 20, 1), QColor(169, 169, 212));
    release(grad);
    EXPECT_EQ(at(grad, 20, 1), resting);
}

TEST_F(Painting, FrameAtRestRaisedEdgeOnHoverSunkenEdgeWhenPressed)
{
    for (rt::CommandButton* b : std::initializer_list<rt::CommandButton*>{grad, flat}) {
        QImage img = shot(b);
        const int r = img.width() - 1, btm = img.height() - 1;
        EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 128, 192));
        EXPECT_EQ(img.pixelColor(r, btm), QColor(0, 128, 192));
        hover(b, {20, 10});
        img = shot(b);
        EXPECT_EQ(img.pixelColor(0, 0), sys(rt::COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(img.pixelColor(r, btm), sys(rt::COLOR_BTNSHADOW));
        press(b, {20, 10});
        img = shot(b);
        EXPECT_EQ(img.pixelColor(0, 0), sys(rt::COLOR_BTNSHADOW));
        EXPECT_EQ(img.pixelColor(r, btm), sys(rt::COLOR_BTNHIGHLIGHT));
        release(b, {20, 10});
        EXPECT_EQ(at(b, 0, 0), QColor(0, 128, 192));
    }
    // Without `border` the resting button has no frame at all.
    flat->border = false;
    flat->parentcolor = false;
    flat->of_init_draw(flat->normalpicname);
    EXPECT_EQ(at(flat, 0, 0), QColor(128, 128, 192));
}

TEST_F(Painting, FlatFaceFollowsTheStateAndTheHoldingWindow)
{
    flat->parentcolor = false;
    flat->Text = "";
    flat->of_init_draw(flat->normalpicname);
    const QPoint inside(10, 10);
    EXPECT_EQ(at(flat, 10, 10), QColor(128, 128, 192));
    hover(flat, inside);
    EXPECT_EQ(at(flat, 10, 10), QColor(242, 238, 230));
    press(flat, inside);
    EXPECT_EQ(at(flat, 10, 10), QColor(242, 238, 230));
    release(flat, inside);
    hover(flat, {-5, -5});

    // Placement 4: one colour in every state, and no edge.
    flat->pic_align = 4;
    hover(flat, inside);
    EXPECT_EQ(at(flat, 10, 10), QColor(128, 128, 192));
    press(flat, inside);
    EXPECT_EQ(at(flat, 10, 10), QColor(128, 128, 192));
    EXPECT_EQ(at(flat, 0, 0), QColor(128, 128, 192));
    release(flat, inside);
    hover(flat, {-5, -5});
    flat->pic_align = 0;

    // The resting colour is the holding window's, a runtime code resolved;
    // hover keeps its own.
    flat->parentcolor = true;
    w->BackColor = 80269528;
    flat->of_init_draw(flat->normalpicname);
    EXPECT_EQ(at(flat, 10, 10), ref(rt::plainColor(80269528)));
    hover(flat, inside);
    EXPECT_EQ(at(flat, 10, 10), QColor(242, 238, 230));
}

TEST_F(Painting, BitmapFaceTilesFromTheTopLeftCorner)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.setPixelColor(x, y, QColor(x * 16, y * 16, 100));
    ASSERT_TRUE(tile.save(QString::fromStdString(host("face.bmp")), "BMP"));
    flat->Text = "";
    flat->border = false;
    flat->bkbmpname = "D:\\face.bmp";
    flat->Resize(ux(80), uy(24));
    QImage img = shot(flat);
    for (QPoint p : {QPoint(3, 5), QPoint(19, 5), QPoint(67, 5), QPoint(3, 21), QPoint(35, 21)})
        EXPECT_EQ(img.pixelColor(p), tile.pixelColor(p.x() % 16, p.y() % 16)) << p.x() << "," << p.y();
    // Hovered, the bitmap face stays.
    hover(flat, {30, 10});
    EXPECT_EQ(at(flat, 19, 5), tile.pixelColor(3, 5));
    hover(flat, {-5, -5});

    // A file that is not there, or not a bitmap, leaves the solid face.
    write("face.txt", "not a picture");
    for (const char* name : {"D:\\none.bmp", "D:\\face.txt"}) {
        flat->bkbmpname = name;
        flat->Resize(ux(81), uy(24));
        flat->Resize(ux(80), uy(24));
        EXPECT_EQ(flat->facebrush(), -1) << name;
        EXPECT_EQ(at(flat, 19, 5), ref(rt::plainColor(w->BackColor))) << name;
    }
}

TEST_F(Painting, IconPlacementAndPressedOffset)
{
    const QColor red(255, 0, 0);
    const std::string icon = writeIcon("red.ico", 32, red);
    struct Case {
        rt::Integer align;
        int width, height;
        rt::Integer side;
        QPoint origin;
    };
    const Case cases[] = {
        {0, 100, 30, 24, {3, 3}},
        {2, 100, 30, 24, {73, 3}},
        // Above or below the caption the icon fills its strip, centred along it.
        {1, 60, 60, 32, {14, 0}},
        {3, 60, 60, 32, {14, 28}},
        {1, 100, 30, 24, {38, 0}},
        {3, 100, 30, 24, {38, 6}},
        {4, 100, 30, 24, {0, 0}},
    };
    for (const Case& c : cases) {
        grad->pic_align = c.align;
        grad->picsize = c.side;
        grad->normalpicname = icon;
        grad->Resize(ux(c.width), uy(c.height));
        QRect box = boxOf(shot(grad), red);
        EXPECT_EQ(box, QRect(c.origin, QSize(c.side, c.side))) << "align " << c.align << " " << c.width;
        press(grad, {c.width - 2, c.height - 2});
        box = boxOf(shot(grad), red);
        release(grad, {-5, -5});
        if (c.align == 4) // pressed, the icon moves but no edge is drawn
            EXPECT_EQ(box, QRect(c.origin + QPoint(1, 1), QSize(c.side, c.side))) << "align 4 pressed";
        else
            EXPECT_EQ(box.topLeft(), c.origin + QPoint(1, 1)) << "align " << c.align << " pressed";
    }
}

TEST_F(Painting, CaptionBesideTheIconAndPressedOneDown)
{
    grad->normalpicname = writeIcon("red.ico", 24, QColor(255, 0, 0));
    grad->picsize = 24;
    grad->Text = "Go";
    grad->Resize(ux(100), uy(30));
    QRect text = boxOf(shot(grad), QColor(0, 0, 0));
    ASSERT_FALSE(text.isEmpty());
    // Centred in the text rectangle (25, 0, 100, 30).
    EXPECT_NEAR(text.center().x(), 62, 2);
    EXPECT_NEAR(text.center().y(), 15, 2);
    press(grad);
    QRect pressed = boxOf(shot(grad), QColor(0, 0, 0));
    EXPECT_EQ(pressed, text.translated(1, 1));
}

TEST_F(Painting, DisabledCaptionAndIcon)
{
    flat->normalpicname = writeIcon("dark.ico", 24, QColor(0, 0, 96));
    flat->Text = "Print";
    flat->parentcolor = false;
    flat->of_init_draw(flat->normalpicname);
    QImage enabled = shot(flat);
    EXPECT_FALSE(boxOf(enabled, QColor(0, 0, 0)).isEmpty());
    EXPECT_FALSE(boxOf(enabled, QColor(0, 0, 96)).isEmpty());
    flat->Enabled = false;
    QImage disabled = shot(flat);
    // Grey caption, embossed icon: no black and no icon colour left.
    EXPECT_TRUE(boxOf(disabled, QColor(0, 0, 0)).isEmpty());
    EXPECT_FALSE(boxOf(disabled, QColor(128, 128, 128)).isEmpty());
    EXPECT_TRUE(boxOf(disabled, QColor(0, 0, 96)).isEmpty());
    EXPECT_FALSE(boxOf(disabled, sys(rt::COLOR_BTNSHADOW)).isEmpty());
}

TEST_F(Painting, FocusRectangleOnlyWhenAskedAndFocused)
{
    w->sle_1->SetFocus();
    QImage unfocused = shot(grad);
    grad->SetFocus();
    EXPECT_EQ(shot(grad), unfocused); // havefocusrect is off by default

    grad->havefocusrect = true;
    grad->of_init_draw(grad->normalpicname);
    QImage focused = shot(grad);
    const int r = focused.width() - 5, b = focused.height() - 5;
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(((x == 4 || x == r) && y >= 4 && y <= b) || ((y == 4 || y == b) && x >= 4 && x <= r))
                    << x << "," << y;
            }
    EXPECT_GT(changed, focused.width() / 2);
    // Repaints never cancel it out.
    grad->of_paint();
    EXPECT_EQ(shot(grad), focused);
    w->sle_1->SetFocus();
    EXPECT_EQ(shot(grad), unfocused);
}

} // namespace
} // namespace buttontest
