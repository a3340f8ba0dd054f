// "Select style": the starting choice, the four disc pictures and Next Step
// loading the matching cover with the disc texts; each cover drawn once.
#include "designer_fixture.h"

namespace {

// Groups the "Select style" tests; it adds nothing to DesignerTest.
class DiscType : public DesignerTest {};

// One row per picture: the type it sets, its caption and values text, and the layout Next Step
// must load.
struct Disc {
    const char* picture;
    rt::Integer style, dvdcd;
    const char* caption;
    const char* values;
    const char* layout;
};

// p_3 and p_4 share style 2 and d_8cm and differ only in caption and capacity; p_5 alone sets
// dvdcd 1.
const Disc kDiscs[] = {
    {"p_2", 1, 0, "5 inch CD (12cm)", "12.0cm\r\n3.8cm\r\n12.0cm\r\n12.0cm\r\n700MB\r\n", "d_12cm"},
    {"p_3", 2, 0, "3 inch CD (8cm)", "8.0cm\r\n3.8cm\r\n8.0cm\r\n8.0cm\r\n210MB\r\n", "d_8cm"},
    {"p_4", 2, 0, "business card CD (3 inch)", "8.0cm\r\n3.8cm\r\n8.0cm\r\n8.0cm\r\n50MB\r\n", "d_8cm"},
    {"p_5", 1, 1, "DVD (5 inch)", "12.0cm\r\n3.8cm\r\n12.0cm\r\n12.0cm\r\n4.7GB\r\n", "d_12cm_dvd"},
};

// The labels in mle_1 are the same for every disc type; like mle_2, each line ends in \r\n, and
// they are compared exactly.
const char* const kCaptions =
    "extenal diameter:\r\ninternal diameter:\r\ncover length:\r\ncover width:\r\ndisc capacity:\r\n";

// Finds a picture by ClassName; it gives nullptr when no name matches, which the caller asserts
// before use.
tabpage_5::p_disc_t* pictureNamed(tabpage_5& page, const std::string& name)
{
    for (tabpage_5::p_disc_t* p : {page.p_2, page.p_3, page.p_4, page.p_5})
        if (p->ClassName() == name)
            return p;
    return nullptr;
}

} // namespace

TEST_F(DiscType, TheTwelveCentimetreCdIsChosenOnceTheWindowIsUp)
{
    EXPECT_EQ(w_main_left->ii_style, 1);
    EXPECT_EQ(w_main_left->ii_dvdcd, 0);
    EXPECT_EQ(style().st_style->Text.get(), "5 inch CD (12cm)");
    EXPECT_EQ(style().mle_1->Text.get(), kCaptions);
    EXPECT_EQ(style().mle_2->Text.get(), kDiscs[0].values);
    // The lowered border marks the chosen picture; the others show a shadow box, as the next test
    // checks.
    EXPECT_EQ(style().p_2->BorderStyle.get(), rt::StyleLowered);
    EXPECT_FALSE(style().cb_8->Visible);
    EXPECT_FALSE(style().dw_4->Visible);
    // dw_4 is hidden yet already loaded when the window is up.
    EXPECT_EQ(style().dw_4->loadStatus(), rt::LoadStatus::Loaded);
    EXPECT_EQ(style().rr_7->FillColor.get(), rt::RGB(103, 191, 127));
}

TEST_F(DiscType, EachPictureChoosesItsTypeAndNextStepLoadsItsCover)
{
    texts().mle_title->Text = "Night Songs";
    texts().mle_item->Text = "1. Dusk\r\n2. Owl\r\n";
    texts().mle_copyright->Text = "(c) the band";
    for (const Disc& d : kDiscs) {
        SCOPED_TRACE(d.picture);
        // A stale file name each round; Next Step must clear it.
        w_main_left->dw_5->SetItem(1, 1, "D:\\old.rvr");
        tabpage_5::p_disc_t* p = pictureNamed(style(), d.picture);
        ASSERT_NE(p, nullptr);
        choose(p);
        // A second choice of the same picture must leave every checked value as the first one set
        // it.
        choose(p); // the same type again changes nothing
        EXPECT_EQ(w_main_left->ii_style, d.style);
        EXPECT_EQ(w_main_left->ii_dvdcd, d.dvdcd);
        EXPECT_EQ(style().st_style->Text.get(), d.caption);
        EXPECT_EQ(style().mle_1->Text.get(), kCaptions);
        EXPECT_EQ(style().mle_2->Text.get(), d.values);
        for (tabpage_5::p_disc_t* other : {style().p_2, style().p_3, style().p_4, style().p_5})
            EXPECT_EQ(other->BorderStyle.get(), other == p ? rt::StyleLowered : rt::StyleShadowBox);

        nextStep();
        EXPECT_EQ(cover().DataObject.get(), d.layout);
        EXPECT_EQ(cover().RowCount(), 1);
        EXPECT_EQ(cover().GetItemString(1, "title_left"), "Night Songs");
        EXPECT_EQ(cover().GetItemString(1, "item_left"), "1. Dusk\r\n2. Owl\r\n");
        EXPECT_EQ(cover().GetItemString(1, "mask_left"), "(c) the band");
        for (const char* back : {"title_right", "item_right", "mask_right"})
            EXPECT_EQ(cover().GetItemString(1, back), "");
        // Only the DVD layout has r_middle, at x 2345; for the others Describe answers "!".
        EXPECT_EQ(cover().Describe("r_middle.x"), d.dvdcd == 1 ? "2345" : "!");
        EXPECT_EQ(layoutFile(), "");
        EXPECT_EQ(w_main_left->tab_1->SelectedTab.get(), 6);
        // Next Step leaves tab 6 shown; going back to tab 5 lets the next round choose another
        // picture.
        w_main_left->tab_1->SelectTab(5);
    }
}

TEST_F(DiscType, NextStepReplacesAnEditedCoverAndCopiesEmptyTexts)
{
    // Empty texts are still copied: the second Next Step leaves title_left empty.
    for (rt::MultiLineEdit* box : {texts().mle_title, texts().mle_item, texts().mle_copyright})
        box->Text = "";
    nextStep();
    cover().SetItem(1, "title_right", "back title");
    cover().Modify("title_left.x=700");
    // Next Step reloads the layout, dropping the back text and the moved x; 32 is d_12cm's own
    // title_left x.
    nextStep();
    EXPECT_EQ(cover().RowCount(), 1);
    EXPECT_EQ(cover().GetItemString(1, "title_right"), "");
    EXPECT_EQ(cover().GetItemString(1, "title_left"), "");
    EXPECT_EQ(cover().Describe("title_left.x"), "32");
}

TEST_F(DiscType, EachCoverIsDrawnWithItsPanelsAndFrontTexts)
{
    // A long run of wide letters makes the title's dark pixel count well above 20.
    texts().mle_title->Text = "WWWWWWWWWWWW";
    // Dark pixels inside a rectangle of the cover given in layout units,
    // leaving out its outline.
    auto dark = [](const QImage& image, double x, double y, double w, double h) {
        // Layout units become pixels as in clickCover, inset 2 px on each side to skip the
        // outline; d_12cm's title (32, 28, 2011, 124) gives the rectangle at (9, 9), 435 by 27.
        QRect r(int(x * 7 / 32) + 2, int(y / 4) + 2, int(w * 7 / 32) - 4, int(h / 4) - 4);
        int n = 0;
        for (int py = r.top(); py <= r.bottom(); ++py)
            for (int px = r.left(); px <= r.right(); ++px)
                if (qGray(image.pixel(px, py)) < 100)
                    ++n;
        return n;
    };
    auto edge = [](const QImage& image, double x, double y) {
        // Three pixels across the point tolerate rounding of a one-pixel frame line.
        int px = int(x * 7 / 32), py = int(y / 4);
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(px + dx, py)) < 100)
                return true;
        return false;
    };
    struct Case {
        // A pointer to member lets the table name pictures before style() is read in the loop; p_4
        // is left out as it loads the same layout as p_3.
        tabpage_5::p_disc_t* tabpage_5::*picture;
        double backX;           // left edge of pic_back
        double titleX, titleY, titleW, titleH; // title_left box
        double spineX;          // r_middle, 0 without one
    };
    const Case cases[] = {
        {&tabpage_5::p_2, 2071, 32, 28, 2011, 124, 0},
        {&tabpage_5::p_3, 1445, 23, 16, 1403, 132, 0},
        {&tabpage_5::p_5, 2592, 32, 28, 2277, 124, 2345},
    };
    for (const Case& c : cases) {
        choose(style().*c.picture);
        nextStep();
        // At zoom 100 the widest back edge, 2592, is 567 px in, so 1200 by 800 shows the whole
        // cover.
        cover().reportWidget()->resize(1200, 800); // the whole cover in view
        QImage image = grabCover();
        SCOPED_TRACE(cover().DataObject.get());
        EXPECT_TRUE(edge(image, 9, 600));        // the front panel's frame
        EXPECT_TRUE(edge(image, c.backX, 600));  // the back panel's frame
        EXPECT_GT(dark(image, c.titleX, c.titleY, c.titleW, c.titleH), 20);      // the title's letters
        // Shifted 23 units onto the back panel; for d_12cm 2071 + 23 = 2094, the back items' x.
        EXPECT_EQ(dark(image, c.backX + 23, c.titleY, c.titleW, c.titleH), 0);   // the empty back title
        if (c.spineX > 0) {
            EXPECT_TRUE(edge(image, c.spineX, 600));
        }
    }
}

TEST_F(DiscType, TheHiddenButtonWritesTheCoverAsAPicture)
{
    // ss_path is class-wide and TearDown does not reset it, so the test clears it itself at the
    // end.
    w_main_left::ss_path = "D:\\out";
    mkdir("out");
    nextStep();
    style().cb_8->clicked();
    // read answers "<missing>" for a file that does not exist.
    EXPECT_NE(read("out/tupian.wmf"), "<missing>");
    w_main_left::ss_path = "";
}
