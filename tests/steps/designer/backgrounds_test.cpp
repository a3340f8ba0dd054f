// The cover backgrounds: the Picture/Color switch, a colour or a picture
// for each side, cancels, unreadable pictures and paths that need quoting.
#include "designer_fixture.h"

namespace {

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;

// Each test starts one step further on, at the page where the cover backgrounds are chosen.
class Backgrounds : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        nextStep(); // d_12cm
    }
    std::string describe(const std::string& expression) { return cover().Describe(expression); }
    bool enabled(rt::CommandButton* b) { return b->Enabled; }
};

// A PNG file that declares `width` x `height` pixels and holds no picture
// data: enough for a reader to tell its size.
std::string pngHeader(quint32 width, quint32 height)
{
    auto crc = [](const std::string& bytes) {
        // Bitwise reflected CRC-32, which PNG computes over a chunk's type and data. `0u - (c &
        // 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial is XORed in
        // only for odd c.
        quint32 c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be = [](quint32 v) {
        // Big-endian, as PNG stores integers: 8000 (0x1F40) becomes the bytes 00 00 1F 40.
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // Width, height, 8 bits, true colour, standard compression, filter and no interlace.
    const std::string ihdr = "IHDR" + be(width) + be(height) + std::string("\x08\x02\x00\x00\x00", 5);
    auto chunk = [&](const std::string& typeAndData) {
        // The length field counts data only, so the 4 type bytes are subtracted. The IHDR text is
        // 17 bytes, giving length 13; "IDAT" gives 0.
        return be(quint32(typeAndData.size() - 4)) + typeAndData + be(crc(typeAndData));
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk(ihdr) + chunk("IDAT") + chunk("IEND");
}

} // namespace

TEST_F(Backgrounds, TheRadiosSwitchWhichButtonsCanBeUsed)
{
    tabpage_4& page = designer();
    // A click on a radio enables one pair of buttons and disables the other pair.
    w_main_left->uo_4_col->clicked();
    uitest::settle();
    EXPECT_FALSE(enabled(page.cb_4_cvr) || enabled(page.cb_4_bckcvr));
    EXPECT_TRUE(enabled(page.cb_4_ccolor) && enabled(page.cb_4_bcolor));
    w_main_left->uo_4_pic->clicked();
    uitest::settle();
    EXPECT_TRUE(enabled(page.cb_4_cvr) && enabled(page.cb_4_bckcvr));
    EXPECT_FALSE(enabled(page.cb_4_ccolor) || enabled(page.cb_4_bcolor));
    // Checking without a click (the arrow keys) leaves the buttons alone.
    w_main_left->uo_4_col->of_setchecked(true);
    EXPECT_TRUE(enabled(page.cb_4_cvr));
}

TEST_F(Backgrounds, AColourPutsTheRectangleInThePicturesPlace)
{
    const std::string jpg = picture("pics/a.jpg", "JPG");
    struct Case {
        tabpage_4::button_t* tabpage_4::*button;
        const char* rectangle;
        const char* picture;
        std::uint32_t colour;
        int atX; // a pixel of the side's panel
        QColor shown;
    };
    // The colour value keeps red in its low byte: 255 shows as pure red, and 0x00336699 as red
    // 0x99, green 0x66, blue 0x33.
    const Case cases[] = {{&tabpage_4::cb_4_ccolor, "t_left", "pic_face", 255, 100, QColor(255, 0, 0)},
                          {&tabpage_4::cb_4_bcolor, "t_right", "pic_back", 0x00336699, 600, QColor(0x99, 0x66, 0x33)}};
    cover().reportWidget()->resize(1200, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rectangle);
        const std::string r = c.rectangle, p = c.picture;
        // A picture is set first, so the test shows the colour taking its place.
        cover().Modify(p + ".Filename=" + rt::report::quoteValue(jpg));
        dialogs.push(DialogAnswer::chosenColor(c.colour));
        (designer().*c.button)->clicked();
        ASSERT_EQ(dialogs.requests().back().kind, DialogKind::Color);
        // The colour dialog always opens on black, not on the side's current colour.
        EXPECT_EQ(dialogs.requests().back().color.color, 0u); // starts on black
        EXPECT_EQ(describe(r + ".background.color"), std::to_string(c.colour));
        EXPECT_EQ(describe(r + ".visible " + r + ".border"), "1\n2");
        // The rectangle takes the picture's position and size exactly, is shown with border 2, and
        // the picture is hidden with its file cleared.
        EXPECT_EQ(describe(r + ".x " + r + ".y " + r + ".width " + r + ".height"),
                  describe(p + ".x " + p + ".y " + p + ".width " + p + ".height"));
        EXPECT_EQ(describe(p + ".visible " + p + ".Filename"), "0\n?");
        EXPECT_EQ(QColor(grabCover().pixel(c.atX, 200)), c.shown);

        // Cancelled: the side stays as it is, also a picture chosen since.
        cover().Modify(p + ".Filename=" + rt::report::quoteValue(jpg) + " " + p + ".visible=1 " + r + ".visible=0");
        const rt::String before = cover().view().serialize(true);
        dialogs.push(DialogAnswer::cancelled());
        (designer().*c.button)->clicked();
        EXPECT_EQ(dialogs.requests().back().color.color, 0u);
        EXPECT_EQ(cover().view().serialize(true), before);
    }
}

TEST_F(Backgrounds, APictureHidesTheRectangleAndShowsTheFileAsChosen)
{
    struct Case {
        tabpage_4::button_t* tabpage_4::*button;
        const char* rectangle;
        const char* picture;
        const char* file;
        const char* format;
    };
    const Case cases[] = {
        {&tabpage_4::cb_4_cvr, "t_left", "pic_face", "pics/it's ~1 ~~.jpg", "JPG"},
        {&tabpage_4::cb_4_bckcvr, "t_right", "pic_back", "pics/back.bmp", "BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string r = c.rectangle, p = c.picture;
        const std::string path = picture(c.file, c.format, qRgb(20, 160, 40));
        cover().Modify(r + ".visible=1 " + r + ".background.color=255");
        // The dialog answers two paths; only the first becomes the picture's file.
        dialogs.push(DialogAnswer::chosen({path, "D:\\pics\\other.jpg"}));
        (designer().*c.button)->clicked();
        const rt::dialogs::DialogRequest& request = dialogs.requests().back();
        EXPECT_EQ(request.kind, DialogKind::FileOpen);
        EXPECT_EQ(request.title, "Open File");
        EXPECT_EQ(request.folder, "D:\\prog");
        ASSERT_EQ(request.filters.size(), 3u);
        EXPECT_EQ(request.filters[2].pattern, "*.bmp");
        EXPECT_EQ(cover().Object(p)["Filename"].get(), path);
        // Choosing a picture hides the rectangle but leaves its colour at 255.
        EXPECT_EQ(describe(p + ".visible " + r + ".visible " + r + ".background.color"), "1\n0\n255");

        const rt::String before = cover().view().serialize(true);
        dialogs.push(DialogAnswer::cancelled());
        (designer().*c.button)->clicked();
        EXPECT_EQ(cover().view().serialize(true), before);
    }
    // Both pictures show on the cover.
    cover().reportWidget()->resize(1200, 800);
    QImage image = grabCover();
    // JPEG is lossy, so the face pixel only has to be within 12 in summed channel difference; the
    // bitmap must match exactly.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 12;
    };
    EXPECT_TRUE(near(image.pixel(100, 200), qRgb(20, 160, 40)));  // the JPEG
    EXPECT_EQ(QColor(image.pixel(600, 200)), QColor(20, 160, 40)); // the bitmap
}

TEST_F(Backgrounds, APictureThatCannotBeShownIsReportedAndChangesNothing)
{
    write("pics/broken.jpg", "this is no picture");
    const rt::String before = cover().view().serialize(true);
    for (const char* chosen : {"D:\\pics\\broken.jpg", "D:\\pics\\gone.jpg"}) {
        SCOPED_TRACE(chosen);
        dialogs.push(DialogAnswer::chosen({chosen}));
        // This answer dismisses the warning box that follows each unusable choice, whether the
        // file is unreadable or does not exist.
        dialogs.push(DialogAnswer::pressed(1));
        designer().cb_4_cvr->clicked();
        const rt::dialogs::DialogRequest& box = dialogs.requests().back();
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_EQ(box.title, "Warning");
        EXPECT_NE(box.text.find(chosen), std::string::npos);
        EXPECT_EQ(cover().view().serialize(true), before);
    }
}

// A cover takes pictures up to 6000 x 6000 pixels, more than a panel needs
// at print resolution; a larger one is refused with its size.
TEST_F(Backgrounds, APictureTooLargeForACoverIsRefusedWithItsSize)
{
    mkdir("pics");
    QImage largest(6000, 6000, QImage::Format_RGB32);
    largest.fill(qRgb(20, 160, 40));
    // Quality 20 keeps the 6000 × 6000 file small while its stated size stays at the limit.
    ASSERT_TRUE(largest.save(QString::fromStdString(host("pics/largest.jpg")), "JPG", 20));
    // The test drops its own copy of the large image once it is saved.
    largest = QImage();
    // These files hold only a size header, so sizes past the limit cost almost no disk space.
    write("pics/8000.png", pngHeader(8000, 8000));
    write("pics/6000x6001.png", pngHeader(6000, 6001));
    struct Case {
        const char* chosen;
        const char* told; // "" when the picture is taken
    };
    const Case cases[] = {
        {"D:\\pics\\largest.jpg", ""},
        {"D:\\pics\\8000.png", "The picture is 8000 × 8000 pixels, too large for a cover"},
        {"D:\\pics\\6000x6001.png", "The picture is 6000 × 6001 pixels, too large for a cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The face picture is cleared first, so an empty Filename after a refusal shows the
        // refused file was not stored.
        cover().Modify("pic_face.Filename=''");
        // An accepted picture adds one request (the file dialog); a refused one adds two (the file
        // dialog and the message box).
        const std::size_t asked = dialogs.requests().size();
        dialogs.push(DialogAnswer::chosen({c.chosen}));
        designer().cb_4_cvr->clicked();
        if (*c.told == '\0') {
            EXPECT_EQ(dialogs.requests().size(), asked + 1);
            EXPECT_EQ(cover().Object("pic_face")["Filename"].get(), c.chosen);
            continue;
        }
        ASSERT_EQ(dialogs.requests().size(), asked + 2);
        const rt::dialogs::DialogRequest& box = dialogs.requests().back();
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_NE(box.text.find(c.chosen), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.told), std::string::npos) << box.text;
        EXPECT_NE(box.text.find("at most 6000 × 6000 pixels"), std::string::npos) << box.text;
        EXPECT_EQ(cover().Object("pic_face")["Filename"].get(), "");
    }
}
