// The cover backgrounds: the Picture/Color switch, a colour or a picture
// for each side, cancels, unreadable pictures and paths that need quoting.
#include "designer_fixture.h"

namespace {

using rt::dialogs::DialogAnswer;
using rt::dialogs::DialogKind;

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

} // namespace

TEST_F(Backgrounds, TheRadiosSwitchWhichButtonsCanBeUsed)
{
    tabpage_4& page = designer();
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
    const Case cases[] = {{&tabpage_4::cb_4_ccolor, "t_left", "pic_face", 255, 100, QColor(255, 0, 0)},
                          {&tabpage_4::cb_4_bcolor, "t_right", "pic_back", 0x00336699, 600, QColor(0x99, 0x66, 0x33)}};
    cover().reportWidget()->resize(1200, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rectangle);
        const std::string r = c.rectangle, p = c.picture;
        cover().Modify(p + ".Filename=" + rt::report::quoteValue(jpg));
        dialogs.push(DialogAnswer::chosenColor(c.colour));
        (designer().*c.button)->clicked();
        ASSERT_EQ(dialogs.requests().back().kind, DialogKind::Color);
        EXPECT_EQ(dialogs.requests().back().color.color, 0u); // starts on black
        EXPECT_EQ(describe(r + ".background.color"), std::to_string(c.colour));
        EXPECT_EQ(describe(r + ".visible " + r + ".border"), "1\n2");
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
        dialogs.push(DialogAnswer::chosen({path, "D:\\pics\\other.jpg"}));
        (designer().*c.button)->clicked();
        const rt::dialogs::DialogRequest& request = dialogs.requests().back();
        EXPECT_EQ(request.kind, DialogKind::FileOpen);
        EXPECT_EQ(request.title, "Open File");
        EXPECT_EQ(request.folder, "D:\\prog");
        ASSERT_EQ(request.filters.size(), 3u);
        EXPECT_EQ(request.filters[2].pattern, "*.bmp");
        EXPECT_EQ(cover().Object(p)["Filename"].get(), path);
        EXPECT_EQ(describe(p + ".visible " + r + ".visible " + r + ".background.color"), "1\n0\n255");

        const rt::String before = cover().view().serialize(true);
        dialogs.push(DialogAnswer::cancelled());
        (designer().*c.button)->clicked();
        EXPECT_EQ(cover().view().serialize(true), before);
    }
    // Both pictures show on the cover.
    cover().reportWidget()->resize(1200, 800);
    QImage image = grabCover();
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
        dialogs.push(DialogAnswer::pressed(1));
        designer().cb_4_cvr->clicked();
        const rt::dialogs::DialogRequest& box = dialogs.requests().back();
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_EQ(box.title, "Warning");
        EXPECT_NE(box.text.find(chosen), std::string::npos);
        EXPECT_EQ(cover().view().serialize(true), before);
    }
}
