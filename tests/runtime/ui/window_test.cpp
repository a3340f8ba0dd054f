/*
 * Checks the life of runtime windows and their controls: build order, constructor, open, close and
 * destructor order, the window variable, unit to pixel conversion, errors in handlers, halting,
 * mouse user events and rendering. The w_test classes append event names to the file-wide trace
 * vector, and a test clears it just before the steps whose order it checks. Windows are opened
 * through their global variables with rt::Open or rt::OpenWithParm. Each test closes its window
 * and calls uitest::settle, so deferred deletion finishes before the next test.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include "support/shots.h"
#include "ui/ui.h"
#include "ui/units.h"
#include "ui_support.h"

namespace {

// Each traced event appends its name, so the order of the entries is the order in which the
// runtime ran the events.
std::vector<std::string> trace;

struct cb_go_t : rt::CommandButton {
    cb_go_t() : rt::CommandButton("cb_go") {}
    rt::Long constructor() override { trace.push_back("cb_go.constructor"); return 0; }
    rt::Long destructor() override { trace.push_back("cb_go.destructor"); return 0; }
    rt::Long clicked() override
    {
        trace.push_back("cb_go.clicked");
        // The throw checks that a runtime error ends only this handler. It is logged with object
        // cb_go and event clicked.
        throw rt::RuntimeError("null object");
    }
};

struct st_1_t : rt::StaticText {
    st_1_t() : rt::StaticText("st_1") {}
    rt::Long constructor() override { trace.push_back("st_1.constructor"); return 0; }
    rt::Long destructor() override { trace.push_back("st_1.destructor"); return 0; }
    rt::Long clicked() override { trace.push_back("st_1.clicked"); return 0; }
};

struct w_test : rt::Window {
    cb_go_t* cb_go = nullptr;
    st_1_t* st_1 = nullptr;
    rt::Picture* p_1 = nullptr;
    std::string parm;

    w_test() : rt::Window("w_test")
    {
        Width = 1490;
        Height = 924;
        TitleBar = false;
        Border = false;
        WindowType = rt::Popup;
    }
    void create() override
    {
        trace.push_back("create");
        cb_go = insert<cb_go_t>(539, 736, 247, 68);
        cb_go->Text = "&go";
        st_1 = insert<st_1_t>(818, 736, 530, 68);
        // p_1 is a plain Picture with no trace entries, so it is the one control absent from the
        // construction and destruction traces.
        p_1 = insert<rt::Picture>(0, 0, 100, 100);
    }
    rt::Long open() override
    {
        trace.push_back("open");
        // StringParm is read in open, which runs while OpenWithParm is still in progress.
        parm = rt::message.StringParm;
        return 0;
    }
    rt::Long close() override { trace.push_back("close"); return 0; }
    void destroy() override { trace.push_back("destroy"); }
};

w_test* w_test_var = nullptr;

TEST(Window, BuildsControlsInOrderRunsConstructorsBeforeOpenAndClosesInOrder)
{
    trace.clear();
    // OpenWithParm returns 1 here, and its parameter reaches open through rt::message.
    ASSERT_EQ(rt::OpenWithParm(w_test_var, std::string("item_left")), 1);
    ASSERT_TRUE(rt::IsValid(w_test_var));
    w_test* w = w_test_var;
    // create runs first, then the control constructors in insertion order, and open only after
    // every control is built.
    EXPECT_EQ(trace, (std::vector<std::string>{"create", "cb_go.constructor", "st_1.constructor", "open"}));
    EXPECT_EQ(w->parm, "item_left");

    ASSERT_EQ(w->Control.size(), 3u);
    EXPECT_EQ(w->Control[0], w->cb_go);
    EXPECT_EQ(w->Control[1], w->st_1);
    EXPECT_EQ(w->Control[2]->TypeOf(), rt::ObjectType::Picture);
    EXPECT_EQ(w->cb_go->GetParent(), w);
    EXPECT_EQ(w->cb_go->ClassName(), "cb_go");
    // ClassName is the name passed to the constructor; AncestorName is the lower-case built-in
    // type.
    EXPECT_EQ(w->cb_go->AncestorName(), "commandbutton");
    EXPECT_NE(w->Handle(), 0u);
    EXPECT_NE(w->cb_go->Handle(), w->Handle());
    EXPECT_TRUE(w->widget()->isVisible());

    // The window is 1490 x 924 units: 326 x 231 pixels.
    EXPECT_EQ(w->widget()->width(), 326);
    EXPECT_EQ(w->widget()->height(), 231);
    // Assigning X moves at once; reading back gives the units assigned.
    w->X = 823;
    // X is kept in units: the widget moves by unitsToPx(823, true) while X still reads 823.
    EXPECT_EQ(w->widget()->x(), rt::ui::unitsToPx(823, true));
    EXPECT_EQ(rt::Long(w->X), 823);

    // Opening again through the variable keeps the one instance.
    EXPECT_EQ(rt::Open(w_test_var), 1);
    EXPECT_EQ(w_test_var, w);

    trace.clear();
    EXPECT_EQ(rt::Close(w), 1);
    // close runs before destroy, and the control destructors follow in insertion order.
    EXPECT_EQ(trace, (std::vector<std::string>{"close", "destroy", "cb_go.destructor", "st_1.destructor"}));
    EXPECT_EQ(w_test_var, nullptr);
    // IsValid is checked only after settle has run the deferred deletes.
    uitest::settle();
    EXPECT_FALSE(rt::IsValid(w));
}

TEST(Window, HaltEndsWithoutCloseEvents)
{
    bool halted = false;
    // The handler records that Halt called it. It is reset to nullptr at the end so later tests do
    // not use it.
    rt::setHaltHandler([&] { halted = true; });
    rt::Open(w_test_var);
    trace.clear();
    rt::Halt();
    EXPECT_TRUE(halted);
    // Halt removes the window without its close event yet still clears the variable.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "close"), 0);
    EXPECT_EQ(w_test_var, nullptr);
    uitest::settle();
    rt::setHaltHandler(nullptr);
}

TEST(Window, UnitConversionRoundsToTheNearestPixelAndBack)
{
    struct Case { rt::Long units; bool horizontal; int px; };
    // Horizontal units follow 1490 : 326 and vertical units 924 : 231. For example, 567 units are
    // about 124.05 pixels and give 124, and -64 units give -14, so negative values keep their
    // sign.
    for (Case c : {Case{1490, true, 326}, Case{924, false, 231}, Case{2926, true, 640}, Case{2236, false, 559},
                   Case{0, true, 0}, Case{-64, true, -14}, Case{567, true, 124}}) {
        EXPECT_EQ(rt::ui::unitsToPx(c.units, c.horizontal), c.px) << c.units;
    }
    EXPECT_EQ(rt::ui::pxToUnits(326, true), 1490);
    EXPECT_EQ(rt::ui::pxToUnits(231, false), 924);
}

TEST(Window, ARuntimeErrorInAControlsHandlerEndsOnlyThatHandler)
{
    rt::Open(w_test_var);
    rt::clearRuntimeErrors();
    trace.clear();
    w_test* w = w_test_var;
    QWidget* button = w->cb_go->widget();
    // The throw from clicked must be caught and logged exactly once.
    uitest::click(button, QPoint(5, 5));
    ASSERT_EQ(rt::runtimeErrors().size(), 1u);
    EXPECT_EQ(rt::runtimeErrors()[0].object, "cb_go");
    EXPECT_EQ(rt::runtimeErrors()[0].event, "clicked");
    // The window goes on: other controls still answer, the button too.
    uitest::click(w->st_1->widget(), QPoint(3, 3));
    uitest::click(button, QPoint(5, 5));
    EXPECT_EQ(trace, (std::vector<std::string>{"cb_go.clicked", "st_1.clicked", "cb_go.clicked"}));
    EXPECT_TRUE(rt::IsValid(w));
    rt::Close(w);
    uitest::settle();
}

// A drawn control: mouse messages bound to user events, and the paint cycle.
struct uo_drawn : rt::UserObject {
    std::vector<rt::MessageArgs> downs;
    int standardDowns = 0;
    int paints = 0;
    uo_drawn() : rt::UserObject("uo_drawn")
    {
        BackColor = 0x0000FF00; // green
        // Returns 1 only for the first press, so the first press must skip the standard
        // lbuttondown and the second must reach it.
        bindUserEvent("ue_lbuttondown", rt::wm::LBUTTONDOWN, [this](const rt::MessageArgs& m) {
            downs.push_back(m);
            return rt::Long(downs.size() == 1 ? 1 : 0);
        });
    }
    rt::Long lbuttondown(rt::ULong, rt::Integer, rt::Integer) override { ++standardDowns; return 0; }
    // Colours only the top-left 4 x 4 pixels. The rest of the control must keep the green back
    // colour that erasing applies before this event.
    rt::Long ue_paint(rt::ULong) override
    {
        ++paints;
        // Draws a red square at the top-left corner of the surface.
        QImage& s = surface();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                s.setPixel(x, y, qRgb(255, 0, 0));
        return 0;
    }
};

struct w_drawn : rt::Window {
    uo_drawn* uo_1 = nullptr;
    rt::RoundRectangle* rr_1 = nullptr;
    rt::StaticText* st_1 = nullptr;
    w_drawn() : rt::Window("w_drawn")
    {
        Width = 1490;
        Height = 924;
        BackColor = 0x00C08080; // RGB(128,128,192)
    }
    void create() override
    {
        st_1 = insert<rt::StaticText>(40, 40, 600, 80);
        st_1->Text = "Tavrel";
        st_1->TextColor = 0x00000000;
        st_1->BackColor = 0x00FFFFFF;
        uo_1 = insert<uo_drawn>(320, 400, 320, 200); // 70 x 50 px at 70, 100
        rr_1 = insert<rt::RoundRectangle>(700, 400, 640, 400);
        rr_1->FillColor = 0x007FBF67; // RGB(103,191,127)
        rr_1->LineColor = 0x00C0C0C0;
    }
};
w_drawn* w_drawn_var = nullptr;

TEST(Window, UserEventsGetUnitsAndFlagsAndTheirHandledResultStopsTheStandardEvent)
{
    rt::Open(w_drawn_var);
    uo_drawn* uo = w_drawn_var->uo_1;
    // 14 px right and 8 px down: 64 and 32 units.
    uitest::mouse(uo->widget(), QEvent::MouseButtonPress, QPoint(14, 8));
    uitest::mouse(uo->widget(), QEvent::MouseButtonRelease, QPoint(14, 8), Qt::LeftButton, Qt::NoButton);
    // The press at -7 pixels lies left of the control; it is still delivered and becomes -32
    // units.
    uitest::mouse(uo->widget(), QEvent::MouseButtonPress, QPoint(-7, 2));
    ASSERT_EQ(uo->downs.size(), 2u);
    EXPECT_EQ(uo->downs[0].xpos, 64);
    EXPECT_EQ(uo->downs[0].ypos, 32);
    EXPECT_EQ(uo->downs[0].flags & rt::MK_LBUTTON, rt::MK_LBUTTON);
    EXPECT_EQ(uo->downs[1].xpos, -32); // left of the control: negative
    EXPECT_EQ(uo->standardDowns, 1);   // the first was handled (1)
    rt::Close(w_drawn_var);
    uitest::settle();
}

TEST(Window, RendersBackgroundShapesControlsAndThePaintCycle)
{
    rt::Open(w_drawn_var);
    w_drawn* w = w_drawn_var;
    QImage shot = w->widget()->grab().toImage();
    shot.save(testsupport::shotPath("ui_window.png"));
    ASSERT_EQ(shot.size(), QSize(326, 231));
    EXPECT_EQ(shot.pixelColor(2, 200), QColor(128, 128, 192));        // window background
    // The round rectangle spans about pixels 153 to 293 across and 100 to 200 down, so (226, 145)
    // lies well inside its fill.
    EXPECT_EQ(shot.pixelColor(226, 145), QColor(103, 191, 127));      // inside the round rectangle
    // uo_1 starts at pixel (70, 100), so (71, 101) falls in its red corner while (100, 130) lies
    // past it.
    EXPECT_EQ(shot.pixelColor(71, 101), QColor(255, 0, 0));           // drawn by ue_paint
    EXPECT_EQ(shot.pixelColor(100, 130), QColor(0, 255, 0));          // erased in the back colour
    // st_1 spans about pixels 9 to 140 across and 10 to 30 down, so (120, 12) is on the label, to
    // the right of its short text.
    EXPECT_EQ(shot.pixelColor(120, 12), QColor(255, 255, 255));       // label background
    EXPECT_GE(w->uo_1->paints, 1);
    rt::Close(w);
    uitest::settle();
}

} // namespace

namespace {
TEST(Window, TheApplicationEndsWithItsLastWindow)
{
    rt::Open(w_test_var);
    // The close is queued to run once the loop below has started, and closing the last window must
    // end that loop with 0.
    QTimer::singleShot(0, [] { rt::Close(w_test_var); });
    QTimer safety; // goes with the test, so it cannot end a later loop
    safety.setSingleShot(true);
    // On timeout the loop exits with 1, which fails the expectation instead of hanging the test.
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    // The application's own loop (which also leaves later loops usable).
    EXPECT_EQ(QCoreApplication::exec(), 0);
    uitest::settle();
}
} // namespace
