// The skinned check box: its skin cells, caption and font, the two- and
// three-state cycle, mouse and keys, the move to the next tab position and
// the GDI objects it keeps.
#include "skinned_support.h"

#include <QApplication>

#include "controls/skinned/uo_xpcheckbox.h"
#include "win32/tooltips.h"

namespace {

using rt::Integer;
using rt::Long;

// Counts each call of clicked() before handing it to the base, so the tests can tell whether a
// press, a key or a release ended in a click; clicks 0 after a sequence means no click reached the
// control.
struct cbx_t : uo_xpcheckbox {
    int clicks = 0;
    explicit cbx_t(std::string name) : uo_xpcheckbox(std::move(name)) {}
    Long clicked() override
    {
        ++clicks;
        return uo_xpcheckbox::clicked();
    }
};

// The page's own BackColor differs from the window's, and the tip test checks that the check box
// on it still takes the window colour 0x00E0E0FF.
struct tabpage_1_t : rt::UserObject {
    cbx_t* cbx_page = nullptr;
    tabpage_1_t() : rt::UserObject("tabpage_1") { BackColor = 0x00FF0000; }
    void create() override { cbx_page = insert<cbx_t>(20, 20, 457, 100, "cbx_page"); }
};
struct tab_1_t : rt::Tab {
    tabpage_1_t* tabpage_1 = nullptr;
    tab_1_t() : rt::Tab("tab_1") {}
    void create() override { tabpage_1 = insert<tabpage_1_t>(20, 100, 600, 300); }
};

// The check box sits at TabOrder 30; the rectangle and the three edits get their tab positions
// from each tab case, and the tab control carries a second check box on its page.
struct w_check : rt::Window {
    cbx_t* cbx_1 = nullptr;
    rt::Rectangle* r_1 = nullptr;
    rt::SingleLineEdit *sle_1 = nullptr, *sle_2 = nullptr, *sle_3 = nullptr;
    tab_1_t* tab_1 = nullptr;
    w_check() : rt::Window("w_check")
    {
        Width = 1490;
        Height = 924;
        BackColor = 0x00E0E0FF;
    }
    void create() override
    {
        cbx_1 = insert<cbx_t>(20, 20, 457, 80, "cbx_1"); // 100 x 20 pixels
        cbx_1->checkboxtext = "Shadow";
        cbx_1->facename = "Arial";
        cbx_1->TabOrder = 30;
        r_1 = insert<rt::Rectangle>(20, 120, 200, 60);
        sle_1 = insert<rt::SingleLineEdit>(20, 200, 300, 80);
        sle_2 = insert<rt::SingleLineEdit>(20, 300, 300, 80);
        sle_3 = insert<rt::SingleLineEdit>(20, 400, 300, 80);
        tab_1 = insert<tab_1_t>(800, 20, 660, 500);
    }
};
w_check* w_check_var = nullptr;

// Each test opens w_check anew and loads the box skin, a strip 156 by 13 pixels, so 12 cells of 13
// pixels, which cell() numbers 0 to 11.
class CheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::Open(w_check_var), 1);
        w = w_check_var;
        cb = w->cbx_1;
        // The window is made active so that focus given to its controls becomes the application's
        // focus widget, which the hasFocus checks need.
        QApplication::setActiveWindow(w->widget());
        skin = skintest::strip("RESOURCE_XP_Checkbox");
        ASSERT_EQ(skin.size(), QSize(156, 13));
    }
    void TearDown() override
    {
        if (rt::IsValid(w))
            rt::Close(w);
        uitest::settle();
    }
    // Grabs the control and returns the index of the skin cell whose 13 by 13 block matches the
    // grab at the box's top-left corner.
    int cell() { return skintest::cellShown(skintest::shot(cb), cb->boxrect.left, cb->boxrect.top, skin); }
    // The move comes first so the box is captured as under a real pointer; the press and release
    // then land at the same inside point and make one click.
    void click()
    {
        cb->ue_mousemove(0, 10, 10);
        cb->ue_lbuttondown(1, 10, 10);
        cb->ue_lbuttonup(0, 10, 10);
        uitest::settle();
    }
    // Sends the event straight to the check box widget; repeat marks an auto-repeated key, which
    // the key tests use to tell a held key from a new press.
    void sendKey(QEvent::Type type, int k, bool repeat = false)
    {
        QKeyEvent e(type, k, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(cb->widget(), &e);
    }
    w_check* w = nullptr;
    cbx_t* cb = nullptr;
    QImage skin;
};

TEST_F(CheckBoxTest, EachStateShowsItsCell)
{
    // The flags are set directly and read at the next grab. A disabled unchecked box shows cell 3
    // even while pushed and captured, and a third state without checked falls back to the
    // unchecked cells 0 and 3 (last two rows).
    struct Case {
        bool checked, third, enabled, pushdown, captured;
        int cell;
    } cases[] = {
        {false, false, true, false, false, 0},  {false, false, true, false, true, 1},
        {false, false, true, true, true, 2},    {false, false, false, true, true, 3},
        {true, false, true, false, false, 4},   {true, false, true, false, true, 5},
        {true, false, true, true, false, 6},    {true, false, false, false, false, 7},
        {true, true, true, false, false, 8},    {true, true, true, false, true, 9},
        {true, true, true, true, true, 10},     {true, true, false, true, false, 11},
        {false, true, true, false, false, 0},   {false, true, false, false, false, 3},
    };
    for (const Case& c : cases) {
        cb->checked = c.checked;
        cb->thirdstate = c.third;
        cb->Enabled = c.enabled;
        cb->ib_pushdown = c.pushdown;
        cb->ib_captured = c.captured;
        EXPECT_EQ(cell(), c.cell) << c.checked << c.third << c.enabled << c.pushdown << c.captured;
    }
}

TEST_F(CheckBoxTest, LayoutCaptionFontAndDisabledColour)
{
    EXPECT_EQ(cb->Text.get(), "Shadow");
    EXPECT_EQ(cb->BackColor.get(), 0x00E0E0FF);
    EXPECT_EQ(cb->boxrect.top, 3); // (20 - 13) / 2, truncated
    // 16 is the top of 3 plus the cell height of 13.
    EXPECT_EQ(cb->boxrect.bottom, 16);
    // The box spans columns 0 to 12, so 13 to 17 stay blank before the caption, which the count
    // over QRect(13, 0, 5, 20) confirms.
    EXPECT_EQ(cb->textrect.left, 18);
    EXPECT_EQ(cb->textrect.right, 98);
    QImage img = skintest::shot(cb);
    QRect caption(18, 0, 80, 20);
    EXPECT_GT(skintest::countColour(img, caption, 0x000000), 10);
    EXPECT_EQ(skintest::countColour(img, QRect(13, 0, 5, 20), 0x000000), 0);
    cb->fontcolor = 0x000080; // red
    cb->Enabled = false;
    img = skintest::shot(cb);
    // Disabled, the caption is drawn grey whatever fontcolor says: no dark red pixels, but some
    // grey ones.
    EXPECT_EQ(skintest::countColour(img, caption, qRgb(128, 0, 0)), 0);
    EXPECT_GT(skintest::countColour(img, caption, qRgb(128, 128, 128)), 10);
    cb->Enabled = true;

    // Font settings and the box at the right are read at the next resize.
    cb->bold = true;
    cb->italic = true;
    cb->lefttext = true;
    // lefttext is already set, yet the box stays at the left until the resize below.
    EXPECT_EQ(cb->boxrect.left, 0);
    cb->Resize(457 + 457, 40); // 200 x 10 pixels
    // 187 is the new 200-pixel width less the 13-pixel box, so the box ends at the right edge and
    // the caption ends where it begins.
    EXPECT_EQ(cb->boxrect.left, 187);
    EXPECT_EQ(cb->textrect.left, 2);
    EXPECT_EQ(cb->textrect.right, 187);
    EXPECT_EQ(cb->boxrect.top, -1); // (10 - 13) / 2, toward zero
    // The font read here is the one built at the resize: bold gives weight 700 and italic gives
    // 255.
    const rt::win32::LOGFONTA& lf = rt::win32::gdi::font(rt::ULong(cb->il_hfont))->logfont;
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 255);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(cell(), 0); // its top row falls outside the control
}

TEST_F(CheckBoxTest, FocusRectangleHugsTheCaptionAtEitherEnd)
{
    cb->SetFocus();
    ASSERT_TRUE(cb->widget()->hasFocus());
    cb->havefocusrect = false;
    QImage plain = skintest::shot(cb);
    cb->havefocusrect = true;
    // Returns the first and last columns where any pixel differs from the grab without a focus
    // frame, or -1 for both if nothing differs.
    auto changedColumns = [&] {
        QImage now = skintest::shot(cb);
        int first = -1, last = -1;
        for (int x = 0; x < now.width(); ++x)
            for (int y = 0; y < now.height(); ++y)
                if (now.pixel(x, y) != plain.pixel(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::make_pair(first, last);
    };
    auto [left, right] = changedColumns();
    // Left to right, the frame runs from one column before the caption to one past its width; with
    // textrect.left 18 it starts at 17 and ends at 19 + lpsize.cx, so it is lpsize.cx + 3 columns
    // wide.
    EXPECT_EQ(left, cb->textrect.left - 1);
    EXPECT_EQ(right, cb->textrect.left + cb->lpsize.cx + 1);
    // The caption and its frame move to the right end.
    cb->righttoleft = true;
    cb->havefocusrect = false;
    plain = skintest::shot(cb);
    cb->havefocusrect = true;
    std::tie(left, right) = changedColumns();
    // Right to left, the frame ends at textrect.right and starts lpsize.cx + 2 columns before it,
    // the same lpsize.cx + 3 columns as before.
    EXPECT_EQ(right, cb->textrect.right);
    EXPECT_EQ(left, cb->textrect.right - cb->lpsize.cx - 2);
    // Without focus no frame is drawn, so the grab equals the plain one and no column differs.
    w->sle_1->SetFocus();
    std::tie(left, right) = changedColumns();
    EXPECT_EQ(left, -1);
}

TEST_F(CheckBoxTest, ClicksCycleTwoOrThreeStates)
{
    click();
    EXPECT_TRUE(cb->checked);
    click();
    EXPECT_FALSE(cb->checked);
    // A third state left over from before shows once checked.
    cb->thirdstate = true;
    click();
    EXPECT_EQ(cell(), 8); // no hover after a click until the next move
    click();
    // Two-state clicking only toggles checked; the leftover third state does not stop the uncheck.
    EXPECT_FALSE(cb->checked);
    // With threestate, clicks go unchecked, checked, third state, and back to unchecked.
    cb->threestate = true;
    cb->thirdstate = false;
    const std::pair<bool, bool> cycle[] = {{true, false}, {true, true}, {false, false}};
    for (auto [checked, third] : cycle) {
        click();
        EXPECT_EQ(cb->checked, checked);
        EXPECT_EQ(cb->thirdstate, third);
    }
    // Two, two and three clicks: each click() reached clicked() once.
    EXPECT_EQ(cb->clicks, 7);
}

TEST_F(CheckBoxTest, PressesThatLeaveTheBoxDoNotClick)
{
    const Integer width = Integer(cb->Width.get()), height = Integer(cb->Height.get());
    cb->ue_mousemove(0, 10, height); // the bottom edge is inside
    EXPECT_TRUE(cb->ib_captured);
    EXPECT_EQ(rt::win32::GetCapture(), cb->Handle());
    cb->ue_lbuttondown(1, 10, 10);
    EXPECT_EQ(cell(), 2);
    cb->ue_mousemove(1, width, 10); // the right edge is outside
    // Leaving with the button down drops the pushed look and releases the capture, so the release
    // below, outside, clicks nothing.
    EXPECT_FALSE(cb->ib_pushdown);
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
    cb->ue_lbuttonup(0, width + 20, 10);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 0);
    // A second press without a move in between still clicks.
    cb->ue_lbuttondown(1, 10, 10);
    cb->ue_lbuttonup(0, 10, 10);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 1);
}

TEST_F(CheckBoxTest, SpaceAndEnterClickOncePerPressOfTheKey)
{
    cb->SetFocus();
    sendKey(QEvent::KeyPress, Qt::Key_Space);
    // The press alone shows the pushed cell 2; the click waits for the release.
    EXPECT_EQ(cell(), 2);
    // Auto-repeated presses neither push again nor click.
    for (int i = 0; i < 3; ++i)
        sendKey(QEvent::KeyPress, Qt::Key_Space, true);
    sendKey(QEvent::KeyRelease, Qt::Key_Space);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 1);
    EXPECT_TRUE(cb->checked);
    // Enter clicks at its release too, toggling the box back.
    sendKey(QEvent::KeyPress, Qt::Key_Return);
    sendKey(QEvent::KeyRelease, Qt::Key_Return);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 2);
    EXPECT_FALSE(cb->checked);
    // A key-up without a press releases the capture and clicks nothing.
    cb->ue_mousemove(0, 10, 10);
    cb->ue_keyup(32, 0);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 2);
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
}

// A key held down since before the box had the focus repeats into it
// without pressing it, and its release checks nothing; while Space holds
// the box pressed, Enter's release does not click it either.
TEST_F(CheckBoxTest, AHeldKeyClicksOnlyAtTheReleaseOfItsOwnPress)
{
    // The key is pressed while sle_1 has the focus; the focus then moves to the box, which sees
    // only repeat events of it.
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        w->sle_1->SetFocus();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w->sle_1->widget(), &down);
        cb->SetFocus();
        for (int i = 0; i < 3; ++i) {
            sendKey(QEvent::KeyRelease, key, true);
            sendKey(QEvent::KeyPress, key, true);
        }
        EXPECT_FALSE(cb->ib_pushdown);
        sendKey(QEvent::KeyRelease, key);
        uitest::settle();
        EXPECT_EQ(cb->clicks, 0);
        EXPECT_FALSE(cb->checked);
    }
    // Space pushes the box; Enter's press and release in between make no click, and only Space's
    // own release clicks.
    sendKey(QEvent::KeyPress, Qt::Key_Space);
    sendKey(QEvent::KeyPress, Qt::Key_Return);
    sendKey(QEvent::KeyRelease, Qt::Key_Return);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 0);
    sendKey(QEvent::KeyRelease, Qt::Key_Space);
    uitest::settle();
    EXPECT_EQ(cb->clicks, 1);
    EXPECT_TRUE(cb->checked);
}

// From TabOrder 30 the box looks for a control at 40, skipping shapes, and otherwise one at 10;
// the third case holds 20 and 50, yet the focus stays, and the last case skips the rectangle at 40
// for sle_2 at 10.
TEST_F(CheckBoxTest, TabGoesToTheNextTabPositionOrBackToTen)
{
    struct Case {
        const char* what;
        Integer r_1, sle_1, sle_2, sle_3;
        rt::DragObject* lands; // nullptr: the focus stays
    } cases[] = {
        {"the next position", 40, 10, 20, 40, w->sle_3},
        {"round to the first position", 0, 10, 20, 50, w->sle_1},
        {"no position 40 nor 10", 0, 20, 50, 0, nullptr},
        {"a shape at the next position is skipped", 40, 20, 10, 0, w->sle_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->r_1->TabOrder = c.r_1;
        w->sle_1->TabOrder = c.sle_1;
        w->sle_2->TabOrder = c.sle_2;
        w->sle_3->TabOrder = c.sle_3;
        cb->SetFocus();
        ASSERT_TRUE(cb->widget()->hasFocus());
        uitest::key(cb->widget(), Qt::Key_Tab);
        // A case with no target expects the focus to stay on the check box itself.
        rt::DragObject* expected = c.lands ? c.lands : cb;
        EXPECT_TRUE(expected->widget()->hasFocus());
    }
}

TEST_F(CheckBoxTest, TheTabKeyOfTheWindowReachesTheCheckBox)
{
    w->sle_1->TabOrder = 10;
    w->sle_2->TabOrder = 20;
    w->sle_3->TabOrder = 0;
    // The window's own tab chain is rebuilt after the changes, so Tab from sle_2 at 20 goes to the
    // box at 30.
    rt::DragObject::orderTabStops(w->Control);
    w->sle_2->SetFocus();
    ASSERT_TRUE(w->sle_2->widget()->hasFocus());
    uitest::key(w->sle_2->widget(), Qt::Key_Tab);
    EXPECT_TRUE(cb->widget()->hasFocus());
}

TEST_F(CheckBoxTest, TipStyleFollowsTheTipTypeAndTheWindowColourReachesATabPage)
{
    cb->tooltip.tipstyle = 7;
    cb->ue_mousemove(0, 10, 10);
    EXPECT_EQ(cb->tooltip.tipstyle, 7); // type 0: the service is not touched
    // Tip type 1 sets style 0 and type 2 sets style 1 at the next move.
    for (auto [type, style] : {std::pair{1, 0}, std::pair{2, 1}}) {
        cb->tooltiptype = Integer(type);
        cb->ue_mousemove(0, 10, 10);
        EXPECT_EQ(cb->tooltip.tipstyle, style);
    }
    EXPECT_EQ(w->tab_1->tabpage_1->cbx_page->BackColor.get(), 0x00E0E0FF);
}

TEST_F(CheckBoxTest, TheTipShowsTheTagOfTheMoment)
{
    // The control stays one tool of its service, under the tag it has when
    // the pointer moves, also a tag changed after the first move.
    cb->tooltiptype = 1;
    cb->Tag = "first";
    cb->ue_mousemove(0, 10, 10);
    cb->Tag = "second";
    cb->ue_mousemove(0, 12, 10);
    auto status = rt::win32::tooltipStatus(rt::ULong(cb->tooltip.hwndtt));
    ASSERT_TRUE(status.has_value());
    // One tool after two moves shows the second move reused the tool and only took the new tag.
    EXPECT_EQ(status->toolCount, 1);
    EXPECT_EQ(status->currentHwnd, cb->Handle());
    EXPECT_EQ(status->currentText, "second");
}

TEST(CheckBoxResources, FontAndSkinAreFreedOnResizeAndDestruction)
{
    // The first round also makes the runtime's stock objects, which stay.
    std::array<std::size_t, 4> before{};
    // Round 0 is left out of the baseline; rounds 1 to 3 must each leave the handle counts as they
    // found them.
    for (int round = 0; round < 4; ++round) {
        if (round == 1)
            before = skintest::gdiHandles();
        ASSERT_EQ(rt::Open(w_check_var), 1);
        cbx_t* cb = w_check_var->cbx_1;
        for (int i = 1; i <= 3; ++i) {
            // Each resize is followed by a grab that draws with the new size, before the window is
            // closed.
            cb->Resize(457 + 40 * i, 80);
            skintest::shot(cb);
        }
        rt::ULong font = rt::ULong(cb->il_hfont);
        rt::Close(w_check_var);
        uitest::settle();
        // The font from the last resize is no longer a font handle once the window is closed.
        EXPECT_FALSE(rt::win32::isHandle(font, rt::win32::HandleKind::Font));
    }
    EXPECT_EQ(skintest::gdiHandles(), before);
}

} // namespace
