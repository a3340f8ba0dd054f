// The drawn buttons on a screen at scale 1 and at scale 2 (this executable
// runs twice, the second time with Qt's scale factor 2): at 1 the pixels are
// those the buttons always had, at 2 the caption and the icon are drawn at
// the screen's own resolution while every line and row of the face keeps
// to whole logical pixels.
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>

#include "controls/buttons/button_fixture.h"
#include "support/shots.h"

namespace buttontest {
namespace {

qreal ratioOf(rt::CommandButton* b) { return b->widget()->devicePixelRatioF(); }

// Aligned blocks of ratio x ratio device pixels that are not one colour: none
// where everything was drawn in whole logical pixels.
int mixedBlocks(const QImage& img, int ratio)
{
    int mixed = 0;
    for (int y = 0; y + ratio <= img.height(); y += ratio)
        for (int x = 0; x + ratio <= img.width(); x += ratio) {
            QRgb first = img.pixel(x, y);
            bool same = true;
            for (int yy = y; yy < y + ratio && same; ++yy)
                for (int xx = x; xx < x + ratio && same; ++xx)
                    same = img.pixel(xx, yy) == first;
            mixed += same ? 0 : 1;
        }
    return mixed;
}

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
    ASSERT_TRUE(ratio == 1.0 || ratio == 2.0) << ratio;
    grad->border = true;
    face(grad, 96, 24, "Gradient");
    grad->of_init_draw(grad->normalpicname);
    face(flat, 96, 24, "Flat");
    flat->of_init_draw(flat->normalpicname);
    const QImage gradFace = shot(grad), flatFace = shot(flat);
    ASSERT_EQ(gradFace.size(), QSize(96, 24) * int(ratio));
    ASSERT_EQ(flatFace.size(), QSize(96, 24) * int(ratio));
    const QString scale = QString::number(int(ratio));
    gradFace.save(testsupport::shotPath("scale" + scale + "_gradient.png"));
    flatFace.save(testsupport::shotPath("scale" + scale + "_flat.png"));

    struct Row {
        qreal ratio;
        std::string gradSum, flatSum; // at scale 1: the pixels the buttons always had
    };
    const Row rows[] = {
        {1.0, "b47e636053657e0d95d31e5c1a8672cc", "bdc7ea67588354ed429750808a221a4c"},
        {2.0, "", ""},
    };
    for (const Row& row : rows) {
        if (row.ratio != ratio)
            continue;
        if (ratio == 1.0) {
            EXPECT_EQ(md5Of(gradFace), row.gradSum);
            EXPECT_EQ(md5Of(flatFace), row.flatSum);
            continue;
        }
        // The gradient's rows: two device rows to each, in the colours of scale 1.
        for (int y : {1, 2, 12, 22}) {
            int k = y + 1;
            QColor expected(255 - 3 * k, 255 - 3 * k, 255 - k);
            EXPECT_EQ(gradFace.pixelColor(4, 2 * y), expected) << "row " << y;
            EXPECT_EQ(gradFace.pixelColor(5, 2 * y + 1), expected) << "row " << y;
        }
        // The caption's edges fall between device pixels.
        EXPECT_GT(mixedBlocks(gradFace, 2), 20);
        EXPECT_GT(mixedBlocks(flatFace, 2), 10);
    }

    // Without a caption, frame, rows and edges fill whole logical pixels.
    face(grad, 96, 24, "");
    grad->of_init_draw(grad->normalpicname);
    face(flat, 96, 24, "");
    flat->of_init_draw(flat->normalpicname);
    EXPECT_EQ(mixedBlocks(shot(grad), int(ratio)), 0);
    press(grad);
    EXPECT_EQ(mixedBlocks(shot(grad), int(ratio)), 0) << "pressed";
    release(grad);
    hover(flat, {10, 10});
    EXPECT_EQ(mixedBlocks(shot(flat), int(ratio)), 0) << "hovered";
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
