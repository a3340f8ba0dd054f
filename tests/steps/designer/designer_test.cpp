// "Edit Cover": the page at start, item selection with its snapshot and
// Char Vertical, Properties, reset and next step, zoom, preview and rulers.
#include "designer_fixture.h"

#include "properties/w_properties.h"

namespace {

class Designer : public DesignerTest {};

} // namespace

// The settle in SetUp has already run the posted 12 cm choice, yet the cover still holds d_8cm;
// only Next Step swaps in the chosen layout, as the disc type tests show.
TEST_F(Designer, StartsWithTheDefinedStates)
{
    tabpage_4& page = designer();
    // Six buttons start disabled and seven enabled; ClassName in the message names whichever
    // button fails, since a loop hides the iteration.
    for (rt::CommandButton* off : std::initializer_list<rt::CommandButton*>{
             page.cb_4_prop, page.cb_4_save, page.cb_4_cvr, page.cb_4_bckcvr, page.cb_4_ccolor, page.cb_4_bcolor})
        EXPECT_FALSE(off->Enabled) << off->ClassName();
    for (rt::CommandButton* on : std::initializer_list<rt::CommandButton*>{
             page.cb_4_rotate, page.cb_4_reset, page.cb_4_nextstep, page.cb_4_open, page.cb_4_saveas,
             page.cb_preview, page.cb_ruler})
        EXPECT_TRUE(on->Enabled) << on->ClassName();
    EXPECT_EQ(cover().DataObject.get(), "d_8cm");
    // Describe takes space-separated properties and answers them joined by newlines in the same
    // order: both pictures shown, both text panels t_left and t_right hidden.
    EXPECT_EQ(cover().Describe("pic_face.visible pic_back.visible t_left.visible t_right.visible"), "1\n1\n0\n0");
    EXPECT_EQ(page.rr_16->FillColor.get(), rt::RGB(103, 191, 127));
    EXPECT_EQ(page.rr_6->FillColor.get(), rt::RGB(192, 220, 192));
    EXPECT_EQ(page.st_zoom->BackColor.get(), rt::RGB(103, 191, 127));
    EXPECT_EQ(page.st_zoom->Text.get(), "100%");
    EXPECT_EQ(page.st_prezoom->Text.get(), "100%");
    EXPECT_EQ(page.vsb_zoom->Position.get(), 100);
    EXPECT_EQ(page.hsb_prezoom->Position.get(), 100);
    // Tag holds the button's help text, checked word for word.
    EXPECT_EQ(page.cb_4_prop->Tag.get(), "Show the object's attribute, and modify attribute.");
}

TEST_F(Designer, AClickOnATextItemRecordsItAndOtherClicksOnlyDisableProperties)
{
    // The click table below uses d_12cm coordinates, which this Next Step loads.
    nextStep(); // d_12cm
    // Each row clicks at layout units and then checks Properties, the recorded item name and the
    // snapshot's x, so a miss can be told apart from a selection.
    struct Click {
        double x, y;
        const char* what;
        bool enabled;
        const char* recorded; // the item name afterwards
        rt::Long snapshotX;   // the x of the snapshot afterwards
    };
    // Order matters: the first row runs before any selection, so "" and 0 are the initial state,
    // and each later miss must keep the previous item and snapshot. For example, (300, 90) reaches
    // the viewport at pixel (65, 22) through x*7/32 and y/4.
    const Click clicks[] = {
        {20, 1000, "the front picture before any item", false, "", 0},
        {300, 90, "title_left", true, "title_left", 32},
        {20, 1000, "the front picture", false, "title_left", 32},
        {100, 1950, "below the cover", false, "title_left", 32},
        {2500, 800, "item_right", true, "item_right", 2094},
        {2080, 1000, "the back picture", false, "item_right", 2094},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        clickCover(c.x, c.y);
        EXPECT_EQ(designer().cb_4_prop->Enabled.get(), c.enabled);
        EXPECT_EQ(w_main_left::ss_colobject, c.recorded);
        // llx is the clicked item's x in layout units: 32 for title_left, 2094 for item_right.
        EXPECT_EQ(sstr_properties.llx, c.snapshotX);
    }
    // A double click selects through its first press and opens nothing.
    QWidget* viewport = cover().reportWidget()->viewport();
    // Same conversion as clickCover: 300 * 7 / 32 = 65.6 gives 65, and 90 / 4 = 22.5 gives 22.
    const QPoint title(int(300 * 7.0 / 32.0), int(90 / 4.0));
    uitest::mouse(viewport, QEvent::MouseButtonPress, title);
    // Qt::NoButton is the button state left after the left button lifts.
    uitest::mouse(viewport, QEvent::MouseButtonRelease, title, Qt::LeftButton, Qt::NoButton);
    uitest::mouse(viewport, QEvent::MouseButtonDblClick, title);
    cover().reportWidget()->cancelEdit();
    uitest::settle();
    EXPECT_EQ(w_main_left::ss_colobject, "title_left");
    EXPECT_TRUE(designer().cb_4_prop->Enabled);
    // An empty request list shows the double click asked for no dialog at all.
    EXPECT_TRUE(dialogs.requests().empty());
}

TEST_F(Designer, TheSnapshotHoldsTheItemAndBothBackgrounds)
{
    nextStep(); // d_12cm
    // Modify takes space-separated name=value pairs; 255 and 65280 come back in the snapshot's
    // font colour and right background.
    cover().Modify("title_left.Font.italic=1 title_left.alignment=2 title_left.color=255 "
                   "t_right.background.color=65280");
    // Picture mode is why both picture flags are expected true in the snapshot below.
    w_main_left->uo_4_pic->clicked();
    uitest::settle();
    clickCover(300, 90);
    // The whole structure is compared, so every field not set here must hold its default value.
    ob_dw_properties expected;
    expected.liborder = 2;
    expected.lialignment = 2;
    expected.lblboxpic = true;
    expected.lbrboxpic = true;
    // The left background is not touched by the Modify and keeps the layout's own value.
    expected.lllbackcolor = 16777215;
    expected.llrbackcolor = 65280;
    expected.lltxtcolor = 0;   // not an attribute of a column
    expected.llframecolor = 0; // likewise
    expected.lsfontfacename = "Arial";
    expected.lbfontitalic = true;
    expected.lbfontunderline = false;
    expected.llfontheight = -9;
    expected.llfontrgbcolor = 255;
    expected.llx = 32;
    expected.lly = 28;
    // The same title_left box is used by the drawing test: x 32, y 28, 2011 by 124.
    expected.llwidth = 2011;
    expected.llheight = 124;
    expected.lbresizable = true;
    expected.lbmoveable = true;
    EXPECT_EQ(sstr_properties, expected);

    // A second item replaces every field; colour mode clears the picture flags.
    w_main_left->uo_4_col->clicked();
    uitest::settle();
    // Set before the click, because the snapshot is taken when the item is clicked.
    cover().Modify("mask_right.moveable=0");
    // (2500, 1700) hits mask_right at (2094, 1632); italic false and alignment 0 show that nothing
    // of title_left carries over.
    clickCover(2500, 1700);
    EXPECT_EQ(w_main_left::ss_colobject, "mask_right");
    EXPECT_FALSE(sstr_properties.lblboxpic);
    EXPECT_FALSE(sstr_properties.lbrboxpic);
    EXPECT_FALSE(sstr_properties.lbfontitalic);
    EXPECT_FALSE(sstr_properties.lbmoveable);
    EXPECT_EQ(sstr_properties.llx, 2094);
    EXPECT_EQ(sstr_properties.lly, 1632);
    EXPECT_EQ(sstr_properties.lialignment, 0);
}

TEST_F(Designer, CharVerticalTurnsTheLastItemClicked)
{
    nextStep();
    // Before any click there is no item and nothing changes.
    const rt::String before = cover().view().serialize(true);
    designer().cb_4_rotate->clicked();
    EXPECT_EQ(cover().view().serialize(true), before);

    clickCover(300, 600); // item_left
    // The picture click disables Properties but leaves item_left recorded, and rotate works on
    // that recorded name.
    clickCover(20, 1000); // then the picture: the item stays recorded
    designer().cb_4_rotate->clicked();
    // Only item_left turns: both escapements become 2700 and its face gets an "@" prefix, while
    // title_left keeps Arial.
    EXPECT_EQ(cover().Describe("item_left.escapement item_left.font.escapement item_left.font.face"),
              "2700\n2700\n@宋体");
    EXPECT_EQ(cover().Describe("item_left.x item_left.y item_left.width item_left.height"), "500\n500\n500\n500");
    EXPECT_EQ(cover().Describe("title_left.font.face"), "Arial");
    // Rotate takes no snapshot: llx 32 and Arial are item_left's values from the click before the
    // rotation.
    EXPECT_EQ(sstr_properties.llx, 32); // no new snapshot
    EXPECT_EQ(sstr_properties.lsfontfacename, "Arial");
}

TEST_F(Designer, PropertiesOpensOnWhatTheCoverShowsNow)
{
    nextStep();
    clickCover(300, 600); // item_left
    designer().cb_4_rotate->clicked();
    // Changed after the rotation with no click between, so Properties must read the cover itself,
    // not the old snapshot.
    cover().Modify("t_left.background.color=255");
    std::string title;
    // The handler runs when the modal window opens; it reads the title and closes the window so
    // the click can return.
    uitest::whenModal([&](QWidget*) {
        title = w_properties->Title.get();
        rt::Close(w_properties);
    });
    designer().cb_4_prop->clicked();
    uitest::settle();
    // The fresh snapshot shows the rotation (x and width 500, the "@" face) and the Modify's
    // background 255.
    EXPECT_EQ(sstr_properties.llx, 500);
    EXPECT_EQ(sstr_properties.llwidth, 500);
    EXPECT_EQ(sstr_properties.lsfontfacename, "@宋体");
    EXPECT_EQ(sstr_properties.lllbackcolor, 255);
    EXPECT_EQ(w_main_left::ss_colobject, "item_left");
    EXPECT_NE(title.find("item_left"), std::string::npos);
}

TEST_F(Designer, ResetLoadsTheEmptyCoverOfTheDiscType)
{
    struct Case {
        rt::Integer style, dvdcd;
        const char* layout;
    };
    // Style 1 with dvdcd 0 gives d_12cm and with 1 or 7 the DVD layout; style 2 and style 0 both
    // give d_8cm.
    const Case cases[] = {
        {1, 0, "d_12cm"}, {1, 1, "d_12cm_dvd"}, {1, 7, "d_12cm_dvd"}, {2, 1, "d_8cm"}, {0, 0, "d_8cm"}};
    // Text on the File List page must survive every reset below.
    texts().mle_title->Text = "kept on File List";
    nextStep();
    w_main_left->uo_4_col->clicked();
    clickCover(300, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Each round dirties the cover (shown panel, moved title, typed back text, a layout file)
        // so the checks prove reset undid each change.
        cover().Modify("t_left.visible=1 title_left.x=900");
        cover().SetItem(1, "title_right", "typed");
        w_main_left->dw_5->SetItem(1, 1, "D:\\a.rvr");
        w_main_left->ii_style = c.style;
        w_main_left->ii_dvdcd = c.dvdcd;
        designer().cb_4_reset->clicked();
        uitest::settle();
        EXPECT_EQ(cover().DataObject.get(), c.layout);
        EXPECT_EQ(cover().RowCount(), 1);
        for (const char* column : {"title_left", "title_right", "item_left", "mask_left"})
            EXPECT_EQ(cover().GetItemString(1, column), "");
        EXPECT_NE(cover().Describe("title_left.x"), "900");
        EXPECT_EQ(cover().Describe("t_left.visible t_right.visible pic_face.visible"), "0\n0\n1");
        // The empty file name makes a later Save ask for a name, as the Save test in the layout
        // file tests shows.
        EXPECT_EQ(layoutFile(), "");
        // Nothing else changes: the step, the mode, the selection.
        EXPECT_EQ(w_main_left->tab_1->SelectedTab.get(), 6);
        EXPECT_TRUE(designer().cb_4_ccolor->Enabled);
        EXPECT_TRUE(designer().cb_4_prop->Enabled);
        EXPECT_EQ(w_main_left::ss_colobject, "title_left");
    }
    EXPECT_EQ(texts().mle_title->Text.get(), "kept on File List");

    designer().cb_4_nextstep->clicked();
    uitest::settle();
    EXPECT_EQ(w_main_left->tab_1->SelectedTab.get(), 7);
}

TEST_F(Designer, ZoomArrowsStepByOneWithinFiftyToFiveHundred)
{
    tabpage_4& page = designer();
    struct Step {
        rt::Integer from;
        bool larger;
        rt::Integer to;
    };
    // Rows cover the middle and both bounds: 500 up stays 500 and 50 down stays 50.
    const Step steps[] = {{100, true, 101}, {100, false, 99}, {499, true, 500}, {500, true, 500},
                          {51, false, 50},  {50, false, 50}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + (s.larger ? " up" : " down"));
        page.vsb_zoom->Position = s.from;
        page.hsb_prezoom->Position = s.from;
        if (s.larger) {
            // On the vertical design bar the down arrow enlarges and the up arrow shrinks; the
            // preview bar grows to the right.
            page.vsb_zoom->linedown();
            page.hsb_prezoom->lineright();
        } else {
            page.vsb_zoom->lineup();
            page.hsb_prezoom->lineleft();
        }
        const std::string label = std::to_string(s.to) + "%";
        EXPECT_EQ(page.vsb_zoom->Position.get(), s.to);
        EXPECT_EQ(page.st_zoom->Text.get(), label);
        EXPECT_EQ(cover().Describe("ReportView.Zoom"), std::to_string(s.to));
        EXPECT_EQ(page.hsb_prezoom->Position.get(), s.to);
        EXPECT_EQ(page.st_prezoom->Text.get(), label);
        EXPECT_EQ(cover().Describe("ReportView.Print.Preview.Zoom"), std::to_string(s.to));
    }

    // A drag: the thumb, the label and the report agree, each zoom on its own.
    page.vsb_zoom->moved(500);
    EXPECT_EQ(page.vsb_zoom->Position.get(), 500);
    EXPECT_EQ(page.st_zoom->Text.get(), "500%");
    EXPECT_EQ(cover().Describe("ReportView.Zoom"), "500");
    page.hsb_prezoom->moved(73);
    EXPECT_EQ(page.st_prezoom->Text.get(), "73%");
    // The preview zoom of 73 leaves the design zoom at 500 and does not switch preview on.
    EXPECT_EQ(cover().Describe("ReportView.Print.Preview.Zoom ReportView.Zoom ReportView.Print.Preview"), "73\n500\n0");

    // Through the bar itself: the up arrow of the design zoom makes the cover smaller.
    page.vsb_zoom->Position = 100;
    // Driving the Qt slider itself checks that its actions reach the page's handlers, not just the
    // handlers alone.
    auto* bar = static_cast<QAbstractSlider*>(page.vsb_zoom->widget());
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(cover().Describe("ReportView.Zoom"), "99");
    EXPECT_EQ(bar->value(), 99);
    // A page step leaves the zoom at 99.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd); // page steps change nothing
    EXPECT_EQ(cover().Describe("ReportView.Zoom"), "99");
}

TEST_F(Designer, PreviewAndRulersToggleOnTheirOwnFlags)
{
    nextStep();
    tabpage_4& page = designer();
    // ss_rule starts "T" (TearDown restores it); a click while it is "T" shows rulers and stores
    // "F", even with preview off.
    page.cb_ruler->clicked(); // rulers while preview is off
    EXPECT_EQ(cover().Describe("ReportView.Print.Preview ReportView.Print.Preview.Rulers"), "0\n1");
    EXPECT_EQ(w_main_left::ss_rule, "F");
    // The three preview clicks alternate on, off, on, and ls_rtn flips each time, while rulers
    // stay 1 throughout.
    const char* preview[] = {"1", "0", "1"};
    const char* flags[] = {"F", "T", "F"};
    for (int i = 0; i < 3; ++i) {
        page.cb_preview->clicked();
        EXPECT_EQ(cover().Describe("ReportView.Print.Preview"), preview[i]);
        EXPECT_EQ(w_main_left::ls_rtn, flags[i]);
        EXPECT_EQ(cover().Describe("ReportView.Print.Preview.Rulers"), "1");
    }
    page.cb_ruler->clicked();
    EXPECT_EQ(cover().Describe("ReportView.Print.Preview.Rulers"), "0");
    EXPECT_EQ(w_main_left::ss_rule, "T");

    // A new cover keeps the flags; the next click writes what its flag says.
    nextStep();
    EXPECT_EQ(cover().Describe("ReportView.Print.Preview"), "0");
    page.cb_preview->clicked();
    EXPECT_EQ(cover().Describe("ReportView.Print.Preview"), "0");
    EXPECT_EQ(w_main_left::ls_rtn, "T");
    EXPECT_EQ(page.st_zoom->Text.get(), "100%");
}
