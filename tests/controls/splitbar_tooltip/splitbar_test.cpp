// The split bar: orientation, registration and setters, the drag limits and
// the refresh of the saved geometry, and drags with the mouse between two
// list boxes in a small window, in both orientations.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "controls/splitbar_tooltip/u_lbs_stsplitbar.h"
#include "core/numbers.h"
#include "pointer.h"
#include "runtime/ui/ui_support.h"
#include "win32/user32.h"

namespace {

using bar_t = u_lbs_stsplitbar;

// A bar that believes it runs on a Macintosh.
struct mac_bar : u_lbs_stsplitbar {
    rt::Boolean of_issupported() override { return false; }
};

// Two list boxes with a bar between them, registered as the main window
// registers its bars: reset, the right/lower control, the left/upper one,
// then the reference control.
//
// Vertical: the bar at X 1120 (245 px), 32 wide (7 px); the left list at X 0,
// 1120 wide and 800 high; the right list at X 1152, 640 wide, so its right
// edge is at 1792. Horizontal: the bar at Y 400 (100 px), 20 high (5 px); the
// upper list 400 high, the lower list at Y 420, 380 high (down to 800).
// Multiples of 7 px across and any pixel down are whole layout units.
struct w_split : rt::Window {
    bool vertical;
    rt::Integer minsize;
    bar_t* sp = nullptr;
    rt::ListBox* lb_first = nullptr;
    rt::ListBox* lb_second = nullptr;

    w_split(bool vertical, rt::Integer minsize = -1) : rt::Window("w_split"), vertical(vertical), minsize(minsize)
    {
        Width = 2000;
        Height = 900;
        TitleBar = false;
        Border = false;
        WindowType = rt::Popup;
    }
    void create() override
    {
        if (vertical) {
            lb_first = insert<rt::ListBox>(0, 0, 1120, 800);
            sp = insert<bar_t>(1120, 0, 32, 800);
            lb_second = insert<rt::ListBox>(1152, 0, 640, 800);
        } else {
            lb_first = insert<rt::ListBox>(0, 0, 1500, 400);
            sp = insert<bar_t>(0, 400, 1500, 20);
            lb_second = insert<rt::ListBox>(0, 420, 1500, 380);
        }
        for (auto* lb : {lb_first, lb_second})
            for (const char* item : {"Track 01.mp3", "Track 02.mp3", "Track 03.wma"})
                lb->AddItem(item);
    }
    rt::Long open() override
    {
        if (minsize >= 0)
            sp->of_setminobjectsize(minsize);
        sp->of_reset();
        sp->of_register(lb_second, vertical ? bar_t::RIGHT : bar_t::BELOW);
        sp->of_register(lb_first, vertical ? bar_t::LEFT : bar_t::ABOVE);
        sp->uf_possplitbar(lb_first);
        return 0;
    }
};

// A window class per set-up, as rt::Open makes them.
template <bool Vertical, int MinSize = -1>
struct w_split_as : w_split {
    w_split_as() : w_split(Vertical, rt::Integer(MinSize)) {}
};

struct Geometry {
    long x, y, width, height;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Geometry& g)
{
    return os << "(" << g.x << ", " << g.y << ", " << g.width << ", " << g.height << ")";
}
Geometry geometry(const rt::Visual* v) { return {long(v->X), long(v->Y), long(v->Width), long(v->Height)}; }

class SplitWindow : public ::testing::Test {
protected:
    // Opens the window through its variable, so that the controls are
    // constructed before the window's open event, as for every window.
    template <bool Vertical, int MinSize = -1>
    void open()
    {
        // The variable outlives the window: closing the window clears it.
        static w_split_as<Vertical, MinSize>* var = nullptr;
        ASSERT_EQ(rt::Open(var), 1);
        win = var;
        win->widget()->move(0, 0);
        uitest::settle();
    }
    void TearDown() override
    {
        if (rt::IsValid(win))
            rt::Close(win);
        uitest::settle();
    }
    // The bar's widget and the window's.
    QWidget* bar() { return win->sp->widget(); }
    QWidget* top() { return win->widget(); }
    // A drag: press in the middle of the bar, move to `to` (window pixels),
    // release there.
    void drag(QPoint to)
    {
        pointer::moveTo(bar(), bar()->rect().center());
        pointer::press(top());
        pointer::moveTo(top(), to);
        pointer::release(top());
    }

    w_split* win = nullptr;
};

} // namespace

// ---- construction, registration and setters --------------------------------

TEST_F(SplitWindow, TheShapeGivesTheOrientationAndTheConstructorItsLook)
{
    open<true>();
    EXPECT_EQ(win->sp->ii_style, bar_t::VERTICAL);
    EXPECT_EQ(win->sp->ii_barwidth, 32);
    EXPECT_EQ(win->sp->PointerName.get(), "SizeWE!");
    EXPECT_EQ(win->sp->BackColor.get(), rt::RGB(128, 128, 192));
    EXPECT_EQ(win->sp->of_getbarcolor(), 78682240);
    EXPECT_EQ(win->sp->iw_parent, win);
    EXPECT_EQ(win->sp->il_leftspace, 0);
    EXPECT_EQ(win->sp->ii_lefttopbound, 1);
    EXPECT_EQ(win->sp->ii_rightbottombound, 1);
    rt::Close(win);
    uitest::settle();

    open<false>();
    EXPECT_EQ(win->sp->ii_style, bar_t::HORIZONTAL);
    EXPECT_EQ(win->sp->ii_barwidth, 20);
    EXPECT_EQ(win->sp->PointerName.get(), "SizeNS!");
}

TEST(SplitBar, ASquareBarIsVerticalAndAMacintoshHidesIt)
{
    struct { long width, height; rt::Integer style, barwidth; } cases[] = {
        {9, 1284, bar_t::VERTICAL, 9},
        {535, 20, bar_t::HORIZONTAL, 20},
        {50, 50, bar_t::VERTICAL, 50},
    };
    for (const auto& c : cases) {
        bar_t bar;
        bar.Width = c.width;
        bar.Height = c.height;
        bar.constructor();
        EXPECT_EQ(bar.ii_style, c.style) << c.width << " x " << c.height;
        EXPECT_EQ(bar.ii_barwidth, c.barwidth) << c.width << " x " << c.height;
    }

    mac_bar mac;
    mac.Width = 9;
    mac.Height = 1284;
    mac.constructor();
    EXPECT_FALSE(mac.Visible.get());
    EXPECT_FALSE(mac.Enabled.get());
    EXPECT_EQ(mac.Width.get(), 0);
    EXPECT_EQ(mac.Height.get(), 0);
    EXPECT_EQ(mac.ii_style, -1);
    EXPECT_EQ(mac.ii_barwidth, -1);
    rt::StaticText other;
    for (rt::Integer position : {bar_t::LEFT, bar_t::RIGHT, bar_t::ABOVE, bar_t::BELOW})
        EXPECT_EQ(mac.of_register(&other, position), -1);
    mac.uf_possplitbar(&other);
    EXPECT_EQ(mac.idrg_posv, nullptr);
    EXPECT_EQ(mac.idrg_posh, nullptr);
}

TEST(SplitBar, RegistrationRefusesWhatDoesNotFitAndKeepsEachControlOnce)
{
    bar_t vbar;
    vbar.Width = 9;
    vbar.Height = 1284;
    bar_t hbar;
    hbar.Width = 535;
    hbar.Height = 20;
    rt::StaticText a, b;
    a.X = 120;
    a.Y = 40;
    a.Width = 300;
    a.Height = 800;
    EXPECT_EQ(vbar.of_register(&a, bar_t::LEFT), -1); // before the constructor: no orientation
    vbar.constructor();
    hbar.constructor();

    struct { bar_t* bar; rt::Nullable<rt::Integer> position; } refused[] = {
        {&vbar, bar_t::ABOVE}, {&vbar, bar_t::BELOW}, {&hbar, bar_t::LEFT}, {&hbar, bar_t::RIGHT},
        {&vbar, rt::Integer(0)}, {&vbar, rt::Integer(5)}, {&vbar, rt::Null},
        {&hbar, rt::Integer(0)}, {&hbar, rt::Integer(5)}, {&hbar, rt::Null},
    };
    for (const auto& r : refused)
        EXPECT_EQ(r.bar->of_register(&a, r.position), -1);
    EXPECT_EQ(vbar.of_register(nullptr, bar_t::LEFT), -1);
    EXPECT_EQ(vbar.ii_lefttopbound + vbar.ii_rightbottombound, 0);

    ASSERT_EQ(vbar.of_register(&a, bar_t::LEFT), 1);
    EXPECT_EQ(vbar.of_register(&a, bar_t::LEFT), -1);
    EXPECT_EQ(vbar.of_register(&a, bar_t::RIGHT), -1); // the other side counts too
    ASSERT_EQ(vbar.ir_lefttopx.size(), 1u);
    EXPECT_EQ(vbar.ir_lefttopx[0], 120.0f);
    EXPECT_EQ(vbar.ir_lefttopy[0], 40.0f);
    EXPECT_EQ(vbar.ir_lefttopwidth[0], 300.0f);
    EXPECT_EQ(vbar.ir_lefttopheight[0], 800.0f);
    EXPECT_EQ(vbar.ii_lefttopbound, 1);
    EXPECT_TRUE(vbar.idrg_rightbottom.empty());

    // The reference control and its gap outlive a reset.
    vbar.X = 1211;
    b.X = 55;
    b.Width = 1152;
    EXPECT_EQ(vbar.uf_possplitbar(&b), 1);
    EXPECT_EQ(vbar.il_leftspace, 4);
    EXPECT_EQ(vbar.uf_possplitbar(nullptr), 1);
    EXPECT_EQ(vbar.idrg_posv, &b);
    EXPECT_EQ(vbar.of_reset(), 1);
    EXPECT_EQ(vbar.ii_lefttopbound, 0);
    EXPECT_TRUE(vbar.ir_lefttopwidth.empty());
    EXPECT_EQ(vbar.idrg_posv, &b);
    EXPECT_EQ(vbar.il_leftspace, 4);
    EXPECT_EQ(vbar.of_register(&b, bar_t::RIGHT), 1);
    EXPECT_EQ(vbar.ii_rightbottombound, 1);
    EXPECT_EQ(vbar.of_register(&a, bar_t::RIGHT), 1);
    EXPECT_EQ(vbar.ii_rightbottombound, 2);

    hbar.Y = 500;
    a.Y = 100;
    a.Height = 380;
    hbar.uf_possplitbar(&a);
    EXPECT_EQ(hbar.idrg_posh, &a);
    EXPECT_EQ(hbar.il_topspace, 20);
}

TEST(SplitBar, SettersRefuseNullAndNegativeValuesAndBlankPointers)
{
    bar_t bar;
    bar.Width = 9;
    bar.Height = 100;
    bar.constructor();

    EXPECT_EQ(bar.of_setminobjectsize(rt::Integer(0)), 1);
    EXPECT_EQ(bar.of_getminobjectsize(), 0);
    EXPECT_EQ(bar.of_setminobjectsize(rt::Integer(-1)), -1);
    EXPECT_EQ(bar.of_setminobjectsize(rt::Nullable<rt::Integer>()), -1);
    EXPECT_EQ(bar.of_getminobjectsize(), 0);

    EXPECT_EQ(bar.of_setbarcolor(rt::Long(0)), 1); // black
    EXPECT_EQ(bar.BackColor.get(), 0);             // shown at once
    EXPECT_EQ(bar.of_setbarcolor(rt::Long(-1)), -1);
    EXPECT_EQ(bar.of_setbarcolor(rt::Nullable<rt::Long>()), -1);
    EXPECT_EQ(bar.of_getbarcolor(), 0);

    EXPECT_EQ(bar.of_setbarmovecolor(rt::Long(255)), 1);
    EXPECT_EQ(bar.of_getbarmovecolor(), 255);
    EXPECT_EQ(bar.BackColor.get(), 0); // not until a drag
    EXPECT_EQ(bar.of_setbarmovecolor(rt::Long(-1)), -1);

    EXPECT_EQ(bar.of_sethorizontalpointer("   "), -1);
    EXPECT_EQ(bar.of_sethorizontalpointer(""), -1);
    EXPECT_EQ(bar.of_sethorizontalpointer(rt::Nullable<rt::String>()), -1);
    EXPECT_EQ(bar.of_sethorizontalpointer("Cross!"), 1);
    EXPECT_EQ(bar.of_gethorizontalpointer(), "Cross!");
    EXPECT_EQ(bar.PointerName.get(), "SizeWE!"); // a vertical bar keeps its own
    EXPECT_EQ(bar.of_setverticalpointer("UpArrow!"), 1);
    EXPECT_EQ(bar.PointerName.get(), "UpArrow!");
    EXPECT_EQ(bar.of_getverticalpointer(), "UpArrow!");
}

// ---- limits and saved geometry ---------------------------------------------

TEST(SplitBar, ExtremePointsFollowTheNearestEdgesOfEachSide)
{
    auto control = [](long x, long y, long w, long h) {
        auto* c = new rt::StaticText;
        c->X = x;
        c->Y = y;
        c->Width = w;
        c->Height = h;
        return std::unique_ptr<rt::StaticText>(c);
    };
    bar_t v;
    v.Width = 9;
    v.Height = 1284;
    v.constructor();
    auto l1 = control(100, 0, 50, 10), l2 = control(40, 0, 50, 10);
    auto r1 = control(1505, 0, 600, 10), r2 = control(1100, 0, 500, 10);
    EXPECT_EQ(v.of_getextremepoint(bar_t::RIGHTMOST), -1);
    v.of_register(l1.get(), bar_t::LEFT);
    v.of_register(l2.get(), bar_t::LEFT);
    EXPECT_EQ(v.of_getextremepoint(bar_t::LEFTMOST), 120);
    EXPECT_EQ(v.of_getextremepoint(bar_t::RIGHTMOST), -1); // nothing on the right
    v.of_register(r1.get(), bar_t::RIGHT);
    v.of_register(r2.get(), bar_t::RIGHT);
    v.of_setminobjectsize(200);
    EXPECT_EQ(v.of_getextremepoint(bar_t::RIGHTMOST), 1600 - 209);
    for (rt::Nullable<rt::Integer> bad : {rt::Nullable<rt::Integer>(rt::Integer(0)),
                                          rt::Nullable<rt::Integer>(rt::Integer(5)), rt::Nullable<rt::Integer>()})
        EXPECT_EQ(v.of_getextremepoint(bad), -1);
    // A control that no longer exists is passed over.
    l1.reset();
    v.of_setminobjectsize(20);
    EXPECT_EQ(v.of_getextremepoint(bar_t::LEFTMOST), 60);
    v.of_reset();
    for (rt::Integer type : {bar_t::LEFTMOST, bar_t::RIGHTMOST, bar_t::TOPMOST, bar_t::BOTTOMMOST})
        EXPECT_EQ(v.of_getextremepoint(type), -1);
    // A left edge at the seed itself cannot be told from an empty side.
    auto far = control(16959, 0, 10, 10);
    v.of_register(far.get(), bar_t::LEFT);
    EXPECT_EQ(v.of_getextremepoint(bar_t::LEFTMOST), -1);

    bar_t h;
    h.Width = 535;
    h.Height = 20;
    h.constructor();
    auto above = control(0, 100, 10, 300), below = control(0, 500, 10, 300);
    h.of_register(above.get(), bar_t::ABOVE);
    h.of_register(below.get(), bar_t::BELOW);
    EXPECT_EQ(h.of_getextremepoint(bar_t::TOPMOST), 120);
    EXPECT_EQ(h.of_getextremepoint(bar_t::BOTTOMMOST), 760);
}

TEST(SplitBar, SavedGeometryIsRefreshedOnlyBeyondTheTolerance)
{
    bar_t bar;
    bar.Width = 9;
    bar.Height = 500;
    bar.constructor();
    rt::StaticText left, right;
    left.X = 100;
    right.X = 300;
    right.Width = 50;
    bar.of_register(&left, bar_t::LEFT);
    bar.of_register(&right, bar_t::RIGHT);
    bar.ir_lefttopwidth[0] = 0.5f; // a fraction from earlier drags

    struct { long current; float saved; } cases[] = {{105, 100.0f}, {95, 100.0f}, {106, 106.0f}, {94, 94.0f}};
    for (const auto& c : cases) {
        bar.ir_lefttopx[0] = 100.0f;
        left.X = c.current;
        bar.of_updateobjectdata();
        EXPECT_EQ(bar.ir_lefttopx[0], c.saved) << "current X " << c.current;
    }
    EXPECT_EQ(bar.ir_lefttopwidth[0], 0.5f); // each value judged by itself
    right.Width = 57;
    bar.of_updateobjectdata();
    EXPECT_EQ(bar.ir_rightbottomwidth[0], 57.0f);
    EXPECT_EQ(bar.ir_rightbottomx[0], 300.0f);
    bar.ii_rounding = 0;
    right.X = 301;
    bar.of_updateobjectdata();
    EXPECT_EQ(bar.ir_rightbottomx[0], 301.0f);
}

// ---- dragging ----------------------------------------------------------------

TEST_F(SplitWindow, DragsResizeTheLeftListAndMoveTheRightOneWithinTheLimits)
{
    // Pointer X in pixels of the window; limits 20 and 1792 - 52 = 1740.
    struct Case {
        int toPx;
        Geometry left, right;
        long barX;
    } cases[] = {
        {280, {0, 0, 1280, 800}, {1312, 0, 480, 800}, 1280},   // 160 to the right
        {140, {0, 0, 640, 800}, {672, 0, 1120, 800}, 640},     // 480 to the left
        {420, {0, 0, 1740, 800}, {1772, 0, 20, 800}, 1740},    // stopped at the right limit
        {-20, {0, 0, 20, 800}, {52, 0, 1740, 800}, 20},        // outside the window: the left limit
    };
    for (const Case& c : cases) {
        open<true>();
        drag(QPoint(c.toPx, 100));
        EXPECT_EQ(geometry(win->lb_first), c.left) << "to " << c.toPx << " px";
        EXPECT_EQ(geometry(win->lb_second), c.right) << "to " << c.toPx << " px";
        EXPECT_EQ(long(win->sp->X), c.barX) << "to " << c.toPx << " px";
        EXPECT_EQ(long(win->sp->Width), 32);
        EXPECT_EQ(win->sp->ii_prevpositionx, bar_t::UNITIALIZED);
        // The controls really are there on the screen.
        EXPECT_EQ(win->lb_second->widget()->x(), rt::UnitsToPixels(c.right.x, rt::XUnitsToPixels));
        rt::Close(win);
        uitest::settle();
    }

    open<true, 200>();
    drag(QPoint(420, 100));
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1560, 800}));
    EXPECT_EQ(geometry(win->lb_second), (Geometry{1592, 0, 200, 800}));
}

TEST_F(SplitWindow, AHorizontalBarResizesTheUpperListAndMovesTheLowerOne)
{
    // Pointer Y in pixels; limits 20 and 800 - 40 = 760.
    struct Case {
        int toPx;
        Geometry upper, lower;
        long barY;
    } cases[] = {
        {150, {0, 0, 1500, 600}, {0, 620, 1500, 180}, 600},
        {50, {0, 0, 1500, 200}, {0, 220, 1500, 580}, 200},
        {220, {0, 0, 1500, 760}, {0, 780, 1500, 20}, 760},
        {-10, {0, 0, 1500, 20}, {0, 40, 1500, 760}, 20},
    };
    for (const Case& c : cases) {
        open<false>();
        drag(QPoint(100, c.toPx));
        EXPECT_EQ(geometry(win->lb_first), c.upper) << "to " << c.toPx << " px";
        EXPECT_EQ(geometry(win->lb_second), c.lower) << "to " << c.toPx << " px";
        EXPECT_EQ(long(win->sp->Y), c.barY) << "to " << c.toPx << " px";
        EXPECT_EQ(long(win->sp->Height), 20);
        rt::Close(win);
        uitest::settle();
    }
}

TEST_F(SplitWindow, SavedRealsFollowEveryDragAndControlsGetThemCutTowardZero)
{
    open<true>();
    bar_t* sp = win->sp;
    // Fractions within the tolerance stay in the bookkeeping.
    sp->ir_lefttopwidth[0] = 1120.75f;
    sp->ir_rightbottomx[0] = 1151.5f;
    sp->ir_rightbottomwidth[0] = 640.5f;
    drag(QPoint(280, 100)); // +160
    EXPECT_EQ(sp->ir_lefttopwidth[0], 1280.75f);
    EXPECT_EQ(sp->ir_rightbottomx[0], 1311.5f);
    EXPECT_EQ(sp->ir_rightbottomwidth[0], 480.5f);
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1280, 800}));
    EXPECT_EQ(geometry(win->lb_second), (Geometry{1311, 0, 480, 800}));

    // A change the program made meanwhile, beyond the tolerance, is taken
    // over before the next drag applies.
    win->lb_second->Resize(460, 700);
    drag(QPoint(245, 100)); // back to 1120: -160
    EXPECT_EQ(sp->ir_lefttopwidth[0], 1120.75f);
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1120, 800}));
    EXPECT_EQ(geometry(win->lb_second), (Geometry{1151, 0, 620, 700}));
    // The bar sits at its gap behind the left list as actually resized.
    EXPECT_EQ(long(sp->X), 1120);
}

TEST_F(SplitWindow, AFastDragThatLeavesTheBarKeepsThePointerUntilTheReleaseOutside)
{
    open<true>();
    bar_t* sp = win->sp;
    pointer::moveTo(bar(), bar()->rect().center());
    pointer::press(top());
    EXPECT_EQ(rt::win32::GetCapture(), 0u); // a press alone starts nothing

    // One jump far into the right list, then on outside the window.
    pointer::moveTo(top(), QPoint(301, 100));
    EXPECT_EQ(rt::win32::GetCapture(), sp->Handle());
    EXPECT_EQ(sp->ii_prevpositionx, 1120);
    EXPECT_EQ(long(sp->X), 1376);
    EXPECT_EQ(sp->BackColor.get(), sp->of_getbarmovecolor());
    pointer::moveTo(top(), QPoint(320, 260));
    EXPECT_EQ(long(sp->X), 1463);

    // Released over the other list: the drag ends all the same.
    pointer::moveTo(top(), QPoint(301, 100));
    pointer::release(top());
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
    EXPECT_EQ(sp->ii_prevpositionx, bar_t::UNITIALIZED);
    EXPECT_EQ(sp->BackColor.get(), sp->of_getbarcolor());
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1376, 800}));
    EXPECT_EQ(geometry(win->lb_second), (Geometry{1408, 0, 384, 800}));

    // The pointer moving on over the list afterwards drags nothing.
    pointer::moveTo(top(), QPoint(200, 100));
    EXPECT_EQ(long(sp->X), 1376);
}

TEST_F(SplitWindow, MovesWithoutTheButtonAndClicksLeaveEverythingInPlace)
{
    open<true>();
    bar_t* sp = win->sp;
    pointer::moveTo(bar(), QPoint(2, 10));
    pointer::moveTo(bar(), QPoint(5, 40));
    EXPECT_EQ(long(sp->X), 1120);
    EXPECT_EQ(sp->ii_prevpositionx, bar_t::UNITIALIZED);

    // A click without a move: the bar takes its resting colour, nothing moves.
    pointer::press(top());
    pointer::release(top());
    EXPECT_EQ(sp->BackColor.get(), 78682240);
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1120, 800}));
    EXPECT_EQ(sp->of_lbuttonup(0, 0, 0), 0);

    // With the repaint switched off the bar still follows the pointer.
    sp->ib_performredraw = false;
    drag(QPoint(280, 100));
    EXPECT_EQ(long(sp->X), 1280);
}

TEST_F(SplitWindow, ABarWithControlsOnOneSideOnlyDoesNotMove)
{
    open<true>();
    bar_t* sp = win->sp;
    sp->of_reset();
    sp->of_register(win->lb_first, bar_t::LEFT);
    drag(QPoint(280, 100));
    EXPECT_EQ(long(sp->X), 1120);
    EXPECT_EQ(sp->BackColor.get(), rt::RGB(128, 128, 192));
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1120, 800}));

    // Sides emptied in the middle of a drag: the release moves nothing but
    // still lets the pointer go.
    sp->of_register(win->lb_second, bar_t::RIGHT);
    pointer::moveTo(bar(), bar()->rect().center());
    pointer::press(top());
    pointer::moveTo(top(), QPoint(280, 100));
    ASSERT_EQ(rt::win32::GetCapture(), sp->Handle());
    sp->of_reset();
    pointer::release(top());
    EXPECT_EQ(rt::win32::GetCapture(), 0u);
    EXPECT_EQ(geometry(win->lb_first), (Geometry{0, 0, 1120, 800}));
}

TEST(SplitBar, WithoutAParentADragRecordsItsStartAndTheReleaseForgetsIt)
{
    bar_t bar;
    bar.Width = 9;
    bar.Height = 500;
    bar.constructor();
    rt::StaticText left, right;
    bar.of_register(&left, bar_t::LEFT);
    bar.of_register(&right, bar_t::RIGHT);
    EXPECT_EQ(bar.of_mousemove(1, 0, 0), -1);
    EXPECT_NE(bar.ii_prevpositionx, bar_t::UNITIALIZED);
    EXPECT_EQ(bar.of_lbuttonup(0, 0, 0), -1);
    EXPECT_EQ(bar.ii_prevpositionx, bar_t::UNITIALIZED);
    EXPECT_EQ(bar.ii_prevpositiony, bar_t::UNITIALIZED);
}

TEST_F(SplitWindow, TheRepaintReachesTheControlsUnderTheBarsFormerPlaceOnly)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } left, right;
    open<true>();
    win->lb_first->widget()->installEventFilter(&left);
    win->lb_second->widget()->installEventFilter(&right);
    // The bar's former span along X against the left list [0, 1120) and the
    // right list [1152, 1792).
    struct { rt::Integer prevx, prevwidth; bool left, right; } cases[] = {
        {1120, 32, false, true}, // touches the right list with its far edge
        {1100, 32, true, false},
        {1000, 200, true, true},
        {1800, 32, false, false},
    };
    for (const auto& c : cases) {
        uitest::settle();
        left.paints = right.paints = 0;
        EXPECT_EQ(win->sp->of_redraw(c.prevx, c.prevwidth, 0, 800), 1);
        uitest::settle();
        EXPECT_EQ(left.paints > 0, c.left) << "from " << c.prevx;
        EXPECT_EQ(right.paints > 0, c.right) << "from " << c.prevx;
    }
}
