// The skinned radio button: its skin cells and caption, the mouse and the
// keyboard, the group rule and the GDI objects it keeps.
#include "skinned_support.h"

#include <QApplication>

#include "controls/skinned/uo_xpradiobutton.h"

namespace {

using rt::Integer;
using rt::Long;

// A radio button that counts its clicked events, so the tests can tell whether a mouse press, a
// key or a group move reached the window as a click. The group number is stored when the object is
// made.
struct rb_t : uo_xpradiobutton {
    int clicks = 0;
    rb_t(std::string name, Integer group) : uo_xpradiobutton(std::move(name)) { rb_group = group; }
    Long constructor() override
    {
        uo_xpradiobutton::constructor();
        // Each button is captioned with its class name; the caption test expects "uo_a" here, so
        // ClassName gives the name passed to the constructor.
        Text = ClassName();
        return 0;
    }
    Long clicked() override
    {
        // The base handler runs first, so the group rule has been applied before the count goes
        // up.
        uo_xpradiobutton::clicked();
        ++clicks;
        return 0;
    }
};

struct tabpage_1_t : rt::UserObject {
    rb_t* uo_t = nullptr;
    tabpage_1_t() : rt::UserObject("tabpage_1") {}
    // A group-0 button inside a tab page, so the group tests can check that a group reaches across
    // containers.
    void create() override { uo_t = insert<rb_t>(20, 20, 329, 100, "uo_t", Integer(0)); }
};
struct tab_1_t : rt::Tab {
    tabpage_1_t* tabpage_1 = nullptr;
    tab_1_t() : rt::Tab("tab_1") {}
    void create() override { tabpage_1 = insert<tabpage_1_t>(20, 100, 600, 300); }
};

// Group 0: uo_a, uo_b, uo_c; group 1 interleaved: uo_x, uo_y; uo_s alone in
// group 5; uo_t of group 0 on a tab page.
struct w_radio : rt::Window {
    rb_t *uo_a = nullptr, *uo_x = nullptr, *uo_b = nullptr, *uo_y = nullptr, *uo_c = nullptr, *uo_s = nullptr;
    rt::StaticText* st_1 = nullptr;
    tab_1_t* tab_1 = nullptr;
    w_radio() : rt::Window("w_radio")
    {
        Width = 1490;
        Height = 924;
        // The buttons take this colour as their BackColor (checked in the caption test), and the
        // focus test derives its inverted colour from it.
        BackColor = 0x00C0DCC0;
    }
    void create() override
    {
        // Insertion order is a, x, b, st_1, y, c, s, then the tab. Tab from uo_a is expected to
        // land on uo_b, passing over uo_x, which was inserted between them.
        uo_a = insert<rb_t>(20, 20, 329, 100, "uo_a", Integer(0));
        uo_x = insert<rb_t>(400, 20, 329, 100, "uo_x", Integer(1));
        uo_b = insert<rb_t>(20, 140, 329, 100, "uo_b", Integer(0));
        st_1 = insert<rt::StaticText>(400, 140, 329, 100);
        uo_y = insert<rb_t>(400, 260, 329, 100, "uo_y", Integer(1));
        uo_c = insert<rb_t>(20, 260, 329, 100, "uo_c", Integer(0));
        uo_s = insert<rb_t>(20, 380, 329, 100, "uo_s", Integer(5));
        tab_1 = insert<tab_1_t>(800, 20, 660, 500);
    }
};
// Filled in by rt::Open. Each test opens the window through it, and TearDown closes the window
// only if it is still valid.
w_radio* w_radio_var = nullptr;

class RadioButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::Open(w_radio_var), 1);
        w = w_radio_var;
        // Makes the window active so that SetFocus and clicks give its widgets focus; the hasFocus
        // checks depend on it.
        QApplication::setActiveWindow(w->widget());
        skin = skintest::strip("RESOURCE_XP_RadioButtonNew");
        // A width of 104 is eight 13 x 13 cells side by side, which cellShown numbers 0 to 7.
        ASSERT_EQ(skin.size(), QSize(104, 13));
    }
    void TearDown() override
    {
        // A test may have closed the window already. The settle lets queued events run before the
        // next test opens a new window.
        if (rt::IsValid(w))
            rt::Close(w);
        uitest::settle();
    }
    int cell(uo_xpradiobutton* rb)
    {
        // Compares the grabbed pixels at the box's top-left corner with each skin cell in turn; -1
        // means no cell matched.
        return skintest::cellShown(skintest::shot(rb), rb->boxrect.left, rb->boxrect.top, skin);
    }
    void key(uo_xpradiobutton* rb, int qtKey)
    {
        // Sends the key, then lets posted work such as a posted clicked run, so its effects can be
        // seen when this returns.
        uitest::key(rb->widget(), qtKey);
        uitest::settle();
    }
    w_radio* w = nullptr;
    QImage skin;
};

TEST_F(RadioButtonTest, EachStateShowsItsCellAndPressedWinsOverHover)
{
    rb_t* rb = w->uo_a;
    struct Case {
        bool checked, enabled, pushdown, captured;
        int cell;
    } cases[] = {
        {false, true, false, false, 0}, {false, true, true, false, 1}, {false, true, false, true, 2},
        {false, false, true, true, 3},  {true, true, false, false, 4}, {true, true, true, true, 5},
        {true, true, false, true, 6},   {true, false, false, false, 7},
    };
    // Each row sets all four flags. Checked, pushed and captured gives 5, not 6, so a press wins
    // over hover. Disabled with pushdown and capture set still gives 3, so the disabled cell wins
    // over both.
    for (const Case& c : cases) {
        rb->checked = c.checked;
        rb->Enabled = c.enabled;
        rb->ib_pushdown = c.pushdown;
        rb->ib_captured = c.captured;
        EXPECT_EQ(cell(rb), c.cell) << "checked " << c.checked << " enabled " << c.enabled;
    }
}

TEST_F(RadioButtonTest, CaptionSitsBesideTheBoxAndTurnsGreyWhenDisabled)
{
    rb_t* rb = w->uo_a; // 329 x 100 units: 72 x 25 pixels
    EXPECT_EQ(rb->Text.get(), "uo_a");
    EXPECT_EQ(rb->BackColor.get(), 0x00C0DCC0); // the window's colour
    EXPECT_EQ(rb->boxrect.left, 0);
    EXPECT_EQ(rb->boxrect.top, 6); // (25 - 13) / 2
    // 18 is the 13-pixel box plus the 5-pixel gap that the check below expects to hold no text. 70
    // is 72 minus 2.
    EXPECT_EQ(rb->textrect.left, 18);
    EXPECT_EQ(rb->textrect.right, 70);
    QImage img = skintest::shot(rb);
    // The caption's span, textrect.left 18 to textrect.right 70: 52 pixels wide, the full 25
    // pixels high.
    QRect caption(18, 0, 52, 25);
    EXPECT_GT(skintest::countColour(img, caption, 0x000000), 10);
    EXPECT_EQ(skintest::countColour(img, QRect(13, 0, 5, 25), 0x000000), 0);
    rb->Enabled = false;
    img = skintest::shot(rb);
    EXPECT_EQ(skintest::countColour(img, caption, 0x000000), 0);
    // A disabled caption is drawn in grey 128,128,128 and has no black left.
    EXPECT_GT(skintest::countColour(img, caption, qRgb(128, 128, 128)), 10);

    // With the caption on the left the box stands at the right end.
    rb->lefttext = true;
    // Recomputes boxrect and textrect from lefttext; setting the flag alone is not enough for the
    // checks below.
    rb->of_init_draw();
    EXPECT_EQ(rb->boxrect.left, 72 - 13);
    EXPECT_EQ(rb->textrect.left, 2);
    EXPECT_EQ(rb->textrect.right, 72 - 13);
    // Still disabled from above, so the moved box shows cell 3.
    EXPECT_EQ(cell(rb), 3);
}

TEST_F(RadioButtonTest, HoverTakesTheCaptureOnceAndLeavingCancelsAPress)
{
    rb_t* rb = w->uo_b;
    // The ue_* handlers take coordinates in the control's units, not pixels. A y equal to Height
    // (100 units, 25 pixels) is the bottom edge, and an x equal to Width is just past the right
    // edge.
    const Long width = rb->Width, height = rb->Height;
    // The first argument is the button state: 0 for none, 1 with the left button held, as
    // ue_lbuttondown passes it.
    rb->ue_mousemove(0, 10, 10);
    EXPECT_TRUE(rb->ib_captured);
    // The capture lets the button hear the move that tells it the pointer has left.
    EXPECT_EQ(rt::win32::GetCapture(), rb->Handle());
    EXPECT_EQ(cell(rb), 2);
    // The bottom edge still counts as inside, the right edge as outside.
    rb->ue_mousemove(0, 10, Integer(height));
    EXPECT_TRUE(rb->ib_captured);
    rb->ue_lbuttondown(1, 10, 10);
    EXPECT_EQ(cell(rb), 1);
    // Leaving while pressed drops the capture and cancels the press, so the release outside gives
    // no click.
    rb->ue_mousemove(1, Integer(width), 10);
    EXPECT_FALSE(rb->ib_captured);
    EXPECT_FALSE(rb->ib_pushdown);
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
    rb->ue_lbuttonup(0, Integer(width) + 50, 10);
    uitest::settle();
    EXPECT_EQ(rb->clicks, 0);
    EXPECT_FALSE(rb->checked);
    // A press clicks only when the button goes up on the button, also
    // when no move told it that the pointer left.
    rb->ue_mousemove(0, 10, 10);
    rb->ue_lbuttondown(1, 10, 10);
    // The release at -40 comes with no move before it, so the button must test the release point
    // itself.
    rb->ue_lbuttonup(0, -40, 10);
    uitest::settle();
    EXPECT_EQ(rb->clicks, 0);
    EXPECT_FALSE(rb->checked);
    rb->ue_mousemove(0, 10, 10);
    rb->ue_lbuttondown(1, 10, 10);
    rb->ue_lbuttonup(0, 10, 10);
    EXPECT_EQ(rb->clicks, 0); // posted: it runs after the button-up
    uitest::settle();
    EXPECT_EQ(rb->clicks, 1);
    EXPECT_TRUE(rb->checked);
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
}

TEST_F(RadioButtonTest, SpaceAndEnterPressOnKeyDownAndClickOnceOnKeyUp)
{
    // Space goes to uo_a and Return to uo_b, so each key starts from an unchecked button with no
    // clicks. The auto-repeated press must not add a second click.
    for (int k : {Qt::Key_Space, Qt::Key_Return}) {
        rb_t* rb = k == Qt::Key_Space ? w->uo_a : w->uo_b;
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(rb->widget(), &down);
        EXPECT_TRUE(rb->ib_pushdown);
        EXPECT_EQ(cell(rb), 1);
        QKeyEvent repeat(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(rb->widget(), &repeat);
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(rb->widget(), &up);
        uitest::settle();
        EXPECT_EQ(rb->clicks, 1);
        EXPECT_TRUE(rb->checked);
        EXPECT_FALSE(rb->ib_pushdown);
    }
    EXPECT_FALSE(w->uo_a->checked); // checking uo_b unchecked it

    // An arrow while Space is held presses again instead of moving on.
    rb_t* rb = w->uo_c;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(rb->widget(), &space);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(rb->widget(), &right);
    EXPECT_TRUE(rb->ib_pushdown);
    // uo_a is still unchecked, so the arrow did not move the choice to another button.
    EXPECT_FALSE(w->uo_a->checked);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(rb->widget(), &up);
    uitest::settle();
    EXPECT_TRUE(rb->checked);
    EXPECT_EQ(rb->clicks, 1);
}

TEST_F(RadioButtonTest, AMouseClickOnTheWidgetChecksTheButton)
{
    rb_t* rb = w->uo_b;
    // (5, 10) are widget pixels inside the box. Focus comes with the press, but the click is
    // posted and only counts after the settle.
    uitest::click(rb->widget(), QPoint(5, 10));
    EXPECT_TRUE(rb->widget()->hasFocus());
    uitest::settle();
    EXPECT_EQ(rb->clicks, 1);
    EXPECT_TRUE(rb->checked);
}

TEST_F(RadioButtonTest, GroupRulesForArrowsTabAndChecking)
{
    struct Case {
        const char* what;
        rb_t* from;
        int key;
        rb_t* lands; // nullptr: nothing moves
    } cases[] = {
        {"Right from the last wraps to the first", w->uo_c, Qt::Key_Right, w->uo_a},
        {"Down behaves as Right", w->uo_a, Qt::Key_Down, w->uo_b},
        {"Left from the first wraps to the last", w->uo_a, Qt::Key_Left, w->uo_c},
        {"Up behaves as Left", w->uo_c, Qt::Key_Up, w->uo_b},
        {"Tab moves forward past the other group", w->uo_a, Qt::Key_Tab, w->uo_b},
        {"the other group is a ring of its own", w->uo_y, Qt::Key_Right, w->uo_x},
        {"a button alone in its group stays", w->uo_s, Qt::Key_Right, nullptr},
        {"a button on a tab page reaches the window's buttons", w->tab_1->tabpage_1->uo_t, Qt::Key_Right, w->uo_a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears every button in all groups, so no check or count from an earlier case carries
        // over.
        for (rb_t* rb : {w->uo_a, w->uo_b, w->uo_c, w->uo_x, w->uo_y, w->uo_s, w->tab_1->tabpage_1->uo_t}) {
            rb->checked = false;
            rb->clicks = 0;
        }
        c.from->SetFocus();
        key(c.from, c.key);
        // Only uo_s, alone in group 5, takes this branch: nothing is checked, no click is counted
        // and focus stays where it was.
        if (!c.lands) {
            EXPECT_FALSE(c.from->checked);
            EXPECT_EQ(c.from->clicks, 0);
            EXPECT_TRUE(c.from->widget()->hasFocus());
            continue;
        }
        EXPECT_TRUE(c.lands->checked);
        EXPECT_TRUE(c.lands->widget()->hasFocus());
        // The window hears of the new choice as of a click.
        EXPECT_EQ(c.lands->clicks, 1);
        EXPECT_EQ(c.from->clicks, 0);
    }

    // Checking a button of group 1 leaves group 0 alone; checking in group 0
    // unchecks the others of group 0 only, a button on a tab page included.
    w->uo_a->of_setchecked(true);
    w->uo_x->of_setchecked(true);
    // uo_y checked after uo_x unchecks uo_x, and group 0's uo_a is untouched.
    w->uo_y->of_setchecked(true);
    EXPECT_TRUE(w->uo_a->checked);
    EXPECT_FALSE(w->uo_x->checked);
    w->tab_1->tabpage_1->uo_t->of_setchecked(true);
    EXPECT_FALSE(w->uo_a->checked);
    EXPECT_TRUE(w->uo_y->checked);
    // Clicking a checked button keeps it checked; unchecking touches no other.
    w->uo_y->clicked();
    EXPECT_TRUE(w->uo_y->checked);
    w->uo_b->of_setchecked(true);
    // a and c were already unchecked, so unchecking b re-checks nothing in the group.
    w->uo_b->of_setchecked(false);
    EXPECT_FALSE(w->uo_b->checked);
    EXPECT_FALSE(w->uo_a->checked);
    EXPECT_FALSE(w->uo_c->checked);
}

TEST_F(RadioButtonTest, FocusRectangleFollowsTheFocus)
{
    rb_t* rb = w->uo_c;
    rb->havefocusrect = false;
    // Reference image taken with the frame switched off, while the button has no focus yet.
    QImage plain = skintest::shot(rb);
    rb->havefocusrect = true;
    // The dotted frame inverts the background round the caption.
    auto framed = [&] {
        QImage now = skintest::shot(rb);
        int changed = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                changed += now.pixel(x, y) != plain.pixel(x, y);
        return changed;
    };
    rb->SetFocus();
    ASSERT_TRUE(rb->widget()->hasFocus());
    EXPECT_GT(framed(), 20);
    QImage focused = skintest::shot(rb);
    // 63,35,63 is the window colour 0x00C0DCC0 (192, 220, 192 per channel) inverted, 255 minus
    // each, found in the column just left of the caption.
    EXPECT_GT(skintest::countColour(focused, QRect(rb->textrect.left - 1, 0, 1, 25), qRgb(63, 35, 63)), 3);
    rb->havefocusrect = false;
    EXPECT_EQ(framed(), 0);
    rb->havefocusrect = true;
    w->uo_a->SetFocus();
    // With the frame allowed but focus moved to uo_a, uo_c draws exactly as without a frame.
    EXPECT_EQ(framed(), 0);
}

TEST_F(RadioButtonTest, BalloonTipChosenOnlyWithATipType)
{
    rb_t* rb = w->uo_a;
    rb->Tag = "Colour";
    rb->ue_mousemove(0, 5, 5);
    // A Tag alone leaves tipstyle at 0; only after tooltiptype is set does a move choose style 1.
    EXPECT_EQ(rb->tooltip.tipstyle, 0);
    rb->tooltiptype = 2;
    rb->ue_mousemove(0, 5, 5);
    EXPECT_EQ(rb->tooltip.tipstyle, 1);
}

TEST(RadioButtonResources, FontAndSkinAreFreedOnResizeAndDestruction)
{
    // The first round also makes the runtime's stock objects, which stay.
    std::array<std::size_t, 4> before{};
    for (int round = 0; round < 4; ++round) {
        // The baseline is taken after round 0, so the stock objects made in that round count as
        // present in both snapshots.
        if (round == 1)
            before = skintest::gdiHandles();
        ASSERT_EQ(rt::Open(w_radio_var), 1);
        rb_t* rb = w_radio_var->uo_a;
        for (int i = 0; i < 4; ++i) {
            // Each size is repainted by the shot, so the font and skin objects made for the
            // earlier sizes must be freed.
            rb->Resize(329 + 40 * i, 100 + 8 * i);
            skintest::shot(rb);
        }
        // 8 units add 2 pixels (100 units are 25 pixels), so at i = 3 the height is 31 pixels and
        // the box top is (31 - 13) / 2 = 9.
        EXPECT_EQ(rb->boxrect.top, (25 + 2 * 3 - 13) / 2);
        rt::Close(w_radio_var);
        uitest::settle();
    }
    // The DC, bitmap, font and brush counts must match after three more rounds of opening,
    // resizing and closing.
    EXPECT_EQ(skintest::gdiHandles(), before);
}

} // namespace
