// The drawn buttons on a screen at scale 1 and at the scales above it (this
// executable runs again with Qt's scale factor 1.25, 1.5, 1.75 and 2): at 1
// the pixels are those the buttons always had, above it the caption and the
// icon are drawn at the screen's own resolution while every line and row of
// the face keeps to whole logical pixels, up to the last column and row.
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

#include "controls/buttons/button_fixture.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "gdi/scale.h"
#include "support/shots.h"
#include "win32/window_target.h"

namespace buttontest {
namespace {

qreal ratioOf(rt::CommandButton* b) { return b->widget()->devicePixelRatioF(); }

// The device pixels under logical pixel (x, y).
QRect blockOf(int x, int y, qreal ratio) { return rt::win32::gdi::deviceRect(QRect(x, y, 1, 1), ratio); }

// Logical pixels whose device pixels are not one colour: none where
// everything was drawn in whole logical pixels.
int mixedBlocks(const QImage& img, qreal ratio)
{
    const QSize logical = rt::win32::gdi::logicalSize(img.size(), ratio);
    int mixed = 0;
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x) {
            const QRect block = blockOf(x, y, ratio);
            const QRgb first = img.pixel(block.topLeft());
            bool same = true;
            for (int yy = block.top(); yy <= block.bottom() && same; ++yy)
                for (int xx = block.left(); xx <= block.right() && same; ++xx)
                    same = img.pixel(xx, yy) == first;
            mixed += same ? 0 : 1;
        }
    return mixed;
}

// A name for the scale in file names: 1, 1_25, 2.
QString scaleTag(qreal ratio) { return QString::number(ratio).replace('.', '_'); }

std::string md5Of(const QImage& img)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    return hash.result().toHex().toStdString();
}

bool holds(const QImage& img, QColor colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == colour)
                return true;
    return false;
}

// An icon file with one frame of each side, each of its own colour.
QByteArray iconFile(const std::vector<std::pair<int, QColor>>& frames)
{
    std::vector<QByteArray> images;
    for (const auto& [side, colour] : frames) {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(colour);
        QByteArray single;
        QBuffer buffer(&single);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "ICO");
        images.push_back(single.mid(6 + 16)); // the frame's data after the one-entry directory
    }
    auto le16 = [](QByteArray& a, int v) { a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto le32 = [&](QByteArray& a, qint64 v) {
        le16(a, int(v & 0xFFFF));
        le16(a, int((v >> 16) & 0xFFFF));
    };
    QByteArray file;
    le16(file, 0);
    le16(file, 1);
    le16(file, int(frames.size()));
    qint64 offset = 6 + 16 * qint64(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        int side = frames[i].first;
        file.append(char(side & 0xFF)).append(char(side & 0xFF)).append(char(0)).append(char(0));
        le16(file, 1);
        le16(file, 32);
        le32(file, images[i].size());
        le32(file, offset);
        offset += images[i].size();
    }
    for (const QByteArray& img : images)
        file.append(img);
    return file;
}

class ButtonsAtScale : public ButtonTest {
protected:
    void face(rt::CommandButton* b, int wpx, int hpx, const char* caption)
    {
        b->Text = caption;
        b->Resize(ux(wpx), uy(hpx));
    }
};

TEST_F(ButtonsAtScale, CaptionsAtTheScreensResolutionAndFacesInWholeLogicalPixels)
{
    const qreal ratio = ratioOf(grad);
    grad->border = true;
    face(grad, 96, 24, "Gradient");
    grad->of_init_draw(grad->normalpicname);
    face(flat, 96, 24, "Flat");
    flat->of_init_draw(flat->normalpicname);
    const QImage gradFace = shot(grad), flatFace = shot(flat);
    ASSERT_EQ(gradFace.size(), rt::win32::gdi::deviceSize(QSize(96, 24), ratio));
    ASSERT_EQ(flatFace.size(), rt::win32::gdi::deviceSize(QSize(96, 24), ratio));
    const QString scale = scaleTag(ratio);
    gradFace.save(testsupport::shotPath("scale" + scale + "_gradient.png"));
    flatFace.save(testsupport::shotPath("scale" + scale + "_flat.png"));

    struct Row {
        qreal ratio;
        std::string gradSum, flatSum; // at scale 1: the pixels the buttons always had
    };
    const Row rows[] = {
        {1.0, "b47e636053657e0d95d31e5c1a8672cc", "bdc7ea67588354ed429750808a221a4c"},
    };
    for (const Row& row : rows) {
        if (row.ratio != ratio)
            continue;
        EXPECT_EQ(md5Of(gradFace), row.gradSum);
        EXPECT_EQ(md5Of(flatFace), row.flatSum);
    }
    if (ratio != 1.0) {
        // The gradient's rows: every device row under each, in the colours of scale 1.
        for (int y : {1, 2, 12, 22}) {
            int k = y + 1;
            QColor expected(255 - 3 * k, 255 - 3 * k, 255 - k);
            const QRect block = blockOf(4, y, ratio);
            EXPECT_EQ(gradFace.pixelColor(block.topLeft()), expected) << "row " << y;
            EXPECT_EQ(gradFace.pixelColor(block.bottomRight()), expected) << "row " << y;
        }
        // The caption's edges fall between device pixels.
        EXPECT_GT(mixedBlocks(gradFace, ratio), 20);
        EXPECT_GT(mixedBlocks(flatFace, ratio), 10);
    }

    // Without a caption, frame, rows and edges fill whole logical pixels.
    face(grad, 96, 24, "");
    grad->of_init_draw(grad->normalpicname);
    face(flat, 96, 24, "");
    flat->of_init_draw(flat->normalpicname);
    EXPECT_EQ(mixedBlocks(shot(grad), ratio), 0);
    press(grad);
    EXPECT_EQ(mixedBlocks(shot(grad), ratio), 0) << "pressed";
    release(grad);
    hover(flat, {10, 10});
    EXPECT_EQ(mixedBlocks(shot(flat), ratio), 0) << "hovered";
}

TEST_F(ButtonsAtScale, EveryLogicalPixelOfAFaceIsReadSetAndShown)
{
    // An odd size: at the fractional scales the last column and row end
    // half way into a device pixel.
    const qreal ratio = ratioOf(grad);
    const QSize logical(101, 25);
    grad->border = true;
    struct Face {
        rt::CommandButton* button;
        std::string sum; // of the logical pixels, at every scale those of scale 1
    };
    const Face faces[] = {
        {grad, "bb6d6090479ce9b63ccc996a95a69d89"},
        {flat, "a958bf6636ec0021de58a7239e0d591f"},
    };
    for (const Face& f : faces) {
        SCOPED_TRACE(f.button->ClassName());
        auto* button = dynamic_cast<drawnpushbutton*>(f.button);
        ASSERT_NE(button, nullptr);
        face(f.button, logical.width(), logical.height(), "");
        button->of_init_draw(button->normalpicname);
        const QImage shown = shot(f.button);
        ASSERT_EQ(f.button->widget()->size(), logical);
        ASSERT_EQ(shown.size(), rt::win32::gdi::deviceSize(logical, ratio));

        // Frame and gradient rows read back a logical pixel at a time, each
        // shown in every device pixel under it.
        const rt::ULong hwnd = f.button->Handle();
        const rt::ULong dc = rt::win32::GetDC(hwnd);
        QImage read(logical, QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < logical.height(); ++y)
            for (int x = 0; x < logical.width(); ++x) {
                const rt::ULong c = rt::win32::GetPixel(dc, x, y);
                ASSERT_NE(c, rt::win32::CLR_INVALID) << x << "," << y;
                read.setPixel(x, y, rt::win32::gdi::rgbOf(c));
                const QRect block = blockOf(x, y, ratio);
                for (int yy = block.top(); yy <= block.bottom(); ++yy)
                    for (int xx = block.left(); xx <= block.right(); ++xx)
                        if (shown.pixel(xx, yy) != read.pixel(x, y) && wrong++ < 3)
                            ADD_FAILURE() << "device pixel " << xx << "," << yy << " under " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << "device pixels unlike their logical pixel's";
        EXPECT_EQ(md5Of(read), f.sum);
        EXPECT_EQ(rt::win32::GetPixel(dc, logical.width(), 0), rt::win32::CLR_INVALID);
        EXPECT_EQ(rt::win32::GetPixel(dc, 0, logical.height()), rt::win32::CLR_INVALID);

        // Every logical pixel set and read back, and held by every device
        // pixel of the surface under it.
        auto colourAt = [](int x, int y) { return rt::ULong(x * 2) | rt::ULong(y * 8) << 8 | 0x400000; };
        for (int y = 0; y < logical.height(); ++y)
            for (int x = 0; x < logical.width(); ++x)
                ASSERT_EQ(rt::win32::SetPixel(dc, x, y, colourAt(x, y)), colourAt(x, y)) << x << "," << y;
        const QImage& surface = rt::win32::windowFromHandle(hwnd)->surface();
        for (int y = 0; y < logical.height(); ++y)
            for (int x = 0; x < logical.width(); ++x) {
                ASSERT_EQ(rt::win32::GetPixel(dc, x, y), colourAt(x, y)) << x << "," << y;
                const QRect block = blockOf(x, y, ratio);
                EXPECT_EQ(surface.pixel(block.bottomRight()), rt::win32::gdi::rgbOf(colourAt(x, y))) << x << "," << y;
            }
        EXPECT_EQ(mixedBlocks(surface, ratio), 0);
        rt::win32::ReleaseDC(hwnd, dc);
    }
}

TEST_F(ButtonsAtScale, IconsTakeTheFrameOfTheirSizeOnTheScreen)
{
    const qreal ratio = ratioOf(grad);
    mkdir("ico");
    const QColor small(255, 0, 0), large(0, 0, 255), huge(0, 160, 0);
    QFile file(QString::fromStdString(host("ico/frames.ico")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iconFile({{16, small}, {32, large}, {48, huge}}));
    file.close();

    struct Row {
        qreal ratio;
        QColor shown, notShown;
    };
    const Row rows[] = {
        {1.0, small, large},
        {2.0, large, small},
    };
    for (rt::CommandButton* b : {static_cast<rt::CommandButton*>(grad), static_cast<rt::CommandButton*>(flat)}) {
        auto* button = dynamic_cast<drawnpushbutton*>(b);
        ASSERT_NE(button, nullptr);
        face(b, 96, 24, "");
        button->picsize = 16;
        button->normalpicname = "D:\\ico\\frames.ico";
        button->of_init_draw(button->normalpicname);
        const QImage shown = shot(b);
        for (const Row& row : rows) {
            if (row.ratio != ratio)
                continue;
            EXPECT_TRUE(holds(shown, row.shown)) << b->ClassName();
            EXPECT_FALSE(holds(shown, row.notShown)) << b->ClassName();
            EXPECT_FALSE(holds(shown, huge)) << b->ClassName();
        }
    }
}

} // namespace
} // namespace buttontest
