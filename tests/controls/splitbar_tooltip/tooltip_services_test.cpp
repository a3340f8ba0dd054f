// The two tooltip services on the runtime's tip window: tools registered with
// their rectangles and texts, found by relayed moves inside them only, tips
// shown near the pointer after the delay and hidden on leave, on click and
// after a while, the failure of a registration, and the text blocks the
// services keep.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "controls/splitbar_tooltip/nvoc_tooltip.h"
#include "controls/splitbar_tooltip/uo_tooltip.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "dialogs/dialog_host.h"
#include "pointer.h"
#include "runtime/ui/ui_support.h"
#include "win32/memory.h"
#include "win32/tooltips.h"
#include "win32/user32.h"

namespace {

using rt::win32::tooltipStatus;

// The tip window on the screen, if one shows.
QWidget* shownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if ((w->windowFlags() & Qt::ToolTip) == Qt::ToolTip && w->isVisible())
            return w;
    return nullptr;
}

// Moves the runtime's clock over the tip's initial delay of 500 ms: no tip a
// moment before it ends.
void passTheDelay()
{
    rt::clock::advance(499);
    EXPECT_EQ(shownTip(), nullptr) << "a tip before the delay ended";
    rt::clock::advance(1);
}

// A caption button: registers its Tag with the window's service when it is
// constructed and relays its mouse moves, as the flat buttons do.
struct cb_caption : rt::StaticText {
    nvoc_tooltip* tool_tip;
    explicit cb_caption(nvoc_tooltip* service) : rt::StaticText("cb_caption"), tool_tip(service)
    {
        bindUserEvent("ue_mousemove", rt::wm::MOUSEMOVE, [this](const rt::MessageArgs&) {
            tool_tip->relaymsg(this);
            return rt::Long(0);
        });
    }
    rt::Long constructor() override
    {
        tool_tip->addtip(this, Tag);
        return 0;
    }
};

// A drawn control with its own service, registering and relaying on every
// move by its tooltiptype.
struct uo_drawn : rt::StaticText {
    uo_tooltip tooltip;
    rt::Integer tooltiptype = 1;
    uo_drawn() : rt::StaticText("uo_drawn")
    {
        bindUserEvent("ue_mousemove", rt::wm::MOUSEMOVE, [this](const rt::MessageArgs&) {
            if (tooltiptype == 1 || tooltiptype == 2) {
                tooltip.tipstyle = tooltiptype == 1 ? uo_tooltip::style_normal : uo_tooltip::style_balloontip;
                tooltip.controlregister(this, Tag, 0);
                tooltip.showtip(this);
            }
            return rt::Long(0);
        });
    }
};

struct w_tips : rt::Window {
    nvoc_tooltip tool_tip;
    cb_caption* cb_exit = nullptr;
    cb_caption* cb_min = nullptr;
    uo_drawn* uo_next = nullptr;
    w_tips() : rt::Window("w_tips")
    {
        Width = 1600;
        Height = 800;
        TitleBar = false;
        Border = false;
        WindowType = rt::Popup;
    }
    void create() override
    {
        cb_exit = insert<cb_caption>(1280, 0, 320, 80, &tool_tip);
        cb_exit->Tag = "Exit";
        cb_exit->Text = "X";
        cb_min = insert<cb_caption>(960, 0, 320, 80, &tool_tip);
        cb_min->Tag = "Minimize";
        cb_min->Text = "_";
        uo_next = insert<uo_drawn>(320, 400, 640, 120);
        uo_next->Tag = "Next Step";
        uo_next->Text = "Next";
    }
};

// The tips' delays run on the runtime's clock, moved on by hand.
class TipWindow : public ::testing::Test {
protected:
    rt::clock::ManualTime manual;

    void SetUp() override
    {
        w_tips* var = nullptr;
        ASSERT_EQ(rt::Open(var), 1);
        win = var;
        win->widget()->move(40, 40);
        uitest::settle();
        pointer::moveTo(win->widget(), QPoint(5, 300)); // over the window, away from the controls
    }
    void TearDown() override
    {
        if (rt::IsValid(win))
            rt::Close(win);
        uitest::settle();
    }
    w_tips* win = nullptr;
};

} // namespace

// ---- the tooltip window service ---------------------------------------------

TEST_F(TipWindow, ATipShowsNearThePointerAfterTheDelayAndHidesOnLeaveClickOrInTime)
{
    const rt::Long tt = win->tool_tip.hwndtt;
    ASSERT_TRUE(tooltipStatus(tt).has_value());
    EXPECT_EQ(tooltipStatus(tt)->toolCount, 2);
    EXPECT_EQ(tooltipStatus(tt)->style, 2u);

    QWidget* exitButton = win->cb_exit->widget();
    pointer::moveTo(exitButton, QPoint(30, 10));
    EXPECT_TRUE(tooltipStatus(tt)->pending);
    EXPECT_EQ(shownTip(), nullptr); // not before the delay
    passTheDelay();
    QWidget* tip = shownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tooltipStatus(tt)->currentText, "Exit");
    const QPoint at = QCursor::pos();
    EXPECT_LE(std::abs(tip->x() - at.x()), 24);
    EXPECT_GT(tip->y(), at.y());
    EXPECT_LE(tip->y() - at.y(), 32);
    EXPECT_LT(tip->width(), 120); // a small window
    EXPECT_LT(tip->height(), 40);

    // Onto the other button: its own tip, after a new delay.
    pointer::moveTo(win->cb_min->widget(), QPoint(20, 10));
    EXPECT_EQ(shownTip(), nullptr);
    passTheDelay();
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(tooltipStatus(tt)->currentText, "Minimize");

    // Leaving the button hides it.
    pointer::moveTo(win->widget(), QPoint(5, 300));
    EXPECT_EQ(shownTip(), nullptr);
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);

    // So does a click on the button.
    pointer::moveTo(exitButton, QPoint(10, 10));
    passTheDelay();
    ASSERT_NE(shownTip(), nullptr);
    pointer::press(win->widget());
    EXPECT_EQ(shownTip(), nullptr);
    pointer::release(win->widget());

    // A tip left alone hides itself after five seconds.
    pointer::moveTo(win->cb_min->widget(), QPoint(20, 10));
    passTheDelay();
    rt::clock::advance(4999);
    ASSERT_NE(shownTip(), nullptr);
    rt::clock::advance(1);
    EXPECT_EQ(shownTip(), nullptr);
}

TEST_F(TipWindow, ToolsSpanTheirControlInPixelsAndIdsStartAtTwo)
{
    nvoc_tooltip& service = win->tool_tip;
    EXPECT_EQ(service.toolid, 3); // the two buttons took 2 and 3
    ASSERT_NE(service.toolrecord(1), nullptr);
    EXPECT_EQ(service.toolrecord(1)->cbsize, 0); // never filled
    const nvoc_tooltip::toolinfo* exit = service.toolrecord(2);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->cbsize, 40);
    EXPECT_EQ(exit->uflags, 0);
    EXPECT_EQ(exit->hwnd, rt::Long(win->cb_exit->Handle()));
    EXPECT_EQ(exit->uid, 2);
    EXPECT_EQ(exit->rect.left, 0);
    EXPECT_EQ(exit->rect.top, 0);
    EXPECT_EQ(exit->rect.right, 70); // 320 units
    EXPECT_EQ(exit->rect.bottom, 20); // 80 units
    EXPECT_EQ(rt::win32::memory::textAt(exit->lpsztext), "Exit");

    // A relayed move finds a tool only inside its rectangle.
    rt::message.WordParm = 0;
    rt::message.LongParm = rt::to::Long(69, 19);
    service.relaymsg(win->cb_exit);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->currentId, 2u);
    rt::message.LongParm = rt::to::Long(70, 5);
    service.relaymsg(win->cb_exit);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->currentId, 0u);

    // Texts are cut to 80 bytes; an empty text makes a tool without a tip;
    // a control without width gets an empty rectangle.
    auto* wide = win->insert<rt::StaticText>(0, 600, 0, 40);
    const std::string longText(100, 'a');
    EXPECT_EQ(service.addtip(wide, longText), 4);
    EXPECT_EQ(rt::win32::memory::textAt(service.toolrecord(4)->lpsztext), std::string(80, 'a'));
    EXPECT_EQ(service.toolrecord(4)->rect.right, 0);
    EXPECT_EQ(service.addtip(wide, "", nvoc_tooltip::ttf_centertip), 5);
    EXPECT_EQ(service.toolrecord(5)->uflags, 2);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->toolCount, 4);
}

TEST_F(TipWindow, TextRectangleAndTrackingReachOnlyToolsThatExist)
{
    nvoc_tooltip& service = win->tool_tip;
    const rt::Long tt = service.hwndtt;
    auto currentAt = [&](int x, int y) {
        rt::message.LongParm = rt::to::Long(x, y);
        service.relaymsg(win->cb_exit);
        return tooltipStatus(tt)->currentId;
    };

    service.settiptext(win->cb_exit, 2, std::string(300, 'b'));
    currentAt(5, 5);
    EXPECT_EQ(tooltipStatus(tt)->currentText, std::string(255, 'b'));
    // Ids this service never filled change nothing; an id below 1 is an error.
    service.settiptext(win->cb_exit, 1, "one");
    service.settiptext(win->cb_exit, 9, "nine");
    service.updatetiprect(win->cb_exit, 9, 0, 0, 1, 1);
    service.settrack(win->cb_exit, 9, true);
    EXPECT_EQ(tooltipStatus(tt)->currentText, std::string(255, 'b'));
    EXPECT_EQ(shownTip(), nullptr);
    EXPECT_THROW(service.settiptext(win->cb_exit, 0, "zero"), rt::RuntimeError);

    service.updatetiprect(win->cb_exit, 2, 50, 0, 70, 20);
    EXPECT_EQ(currentAt(10, 5), 0u);
    EXPECT_EQ(currentAt(60, 5), 2u);

    // A tracking tip stands where it is told, -1 in the low word included.
    service.settipposition(-1, 2);
    service.settrack(win->cb_exit, 2, true);
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(shownTip()->pos(), QPoint(-1, 2));
    service.settipposition(300, 200);
    EXPECT_EQ(shownTip()->pos(), QPoint(300, 200));
    service.settrack(win->cb_exit, 2, rt::Null); // null deactivates, as false does
    EXPECT_EQ(shownTip(), nullptr);
}

TEST(TooltipService, ARefusedToolWarnsOnceAndReturnsMinusOne)
{
    rt::dialogs::ScriptedDialogHost dialogs;
    rt::dialogs::ScopedDialogHost guard(dialogs);
    rt::StaticText control;
    nvoc_tooltip service;
    rt::win32::DestroyWindow(rt::ULong(service.hwndtt));
    service.hwndtt = 0; // as after a failed creation

    EXPECT_EQ(service.addtip(&control, "Exit"), -1);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].title, "Warning");
    EXPECT_EQ(dialogs.requests()[0].text, "Register Tip window failed!");
    EXPECT_EQ(dialogs.requests()[0].icon, rt::Icon::StopSign);
    EXPECT_EQ(dialogs.requests()[0].buttons, rt::Button::OK);
    EXPECT_EQ(service.toolid, 2);
    EXPECT_EQ(service.toolrecord(2)->uid, 2);
    EXPECT_EQ(service.addtip(&control, "Exit"), -1);
    EXPECT_EQ(dialogs.requests().size(), 2u);
}

TEST(TooltipService, TextBlocksLiveWithTheirToolsAndGoWithTheService)
{
    rt::StaticText a, b;
    const std::size_t before = rt::win32::memory::liveBlocks();
    {
        nvoc_tooltip service;
        service.addtip(&a, "first");
        service.addtip(&b, "second");
        EXPECT_EQ(rt::win32::memory::liveBlocks(), before + 2);
        for (int i = 0; i < 200; ++i)
            service.settiptext(&a, 2, "text " + std::to_string(i));
        EXPECT_EQ(rt::win32::memory::liveBlocks(), before + 2);
        // The record still points at a live block holding its text.
        EXPECT_EQ(rt::win32::memory::textAt(service.toolrecord(2)->lpsztext), "text 199");
        rt::PostedQueue::drain();
        EXPECT_EQ(rt::win32::memory::textAt(service.toolrecord(3)->lpsztext), "second");
    }
    EXPECT_EQ(rt::win32::memory::liveBlocks(), before);
}

// ---- the drawn-control service ----------------------------------------------

TEST_F(TipWindow, ADrawnControlIsRegisteredOnceHoweverOftenThePointerMoves)
{
    uo_tooltip& service = win->uo_next->tooltip;
    EXPECT_EQ(service.hwndtt, 0); // no window before the first move
    const std::size_t before = rt::win32::memory::liveBlocks();

    QWidget* control = win->uo_next->widget();
    for (int x = 5; x < 100; x += 3)
        pointer::moveTo(control, QPoint(x, 10));
    ASSERT_GT(service.hwndtt, 0);
    EXPECT_EQ(service.registeredcount(), 1);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->toolCount, 1);
    EXPECT_EQ(service.toolid, 2);
    EXPECT_EQ(rt::win32::memory::liveBlocks(), before + 1);
    EXPECT_EQ(service.controlregister(win->uo_next, win->uo_next->Tag, 0), 1);

    passTheDelay();
    ASSERT_NE(shownTip(), nullptr);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->currentText, "Next Step");
    pointer::moveTo(win->widget(), QPoint(5, 300));
    EXPECT_EQ(shownTip(), nullptr);

    // A new Tag and a new size reach the one tool.
    win->uo_next->Tag = std::string(100, 'n');
    win->uo_next->Resize(1280, 120);
    pointer::moveTo(control, QPoint(250, 10)); // beyond the old width
    EXPECT_EQ(tooltipStatus(service.hwndtt)->currentId, 1u);
    EXPECT_EQ(tooltipStatus(service.hwndtt)->currentText, std::string(80, 'n'));
    EXPECT_EQ(tooltipStatus(service.hwndtt)->toolCount, 1);
    EXPECT_EQ(rt::win32::memory::liveBlocks(), before + 1);

    // A second control of the same service gets the next id.
    auto* other = win->insert<rt::StaticText>(0, 600, 100, 40);
    EXPECT_EQ(service.controlregister(other, "other", 0), 2);
    EXPECT_EQ(service.controlregister(other, "other", 0), 2);
}

TEST(DrawnTooltipService, TheLookIsChosenOnceAtTheFirstRegistration)
{
    struct { rt::Integer tipstyle; rt::ULong style; } cases[] = {{1, 68}, {0, 2}, {2, 2}, {-1, 2}};
    rt::StaticText control;
    for (const auto& c : cases) {
        uo_tooltip service;
        service.tipstyle = c.tipstyle;
        EXPECT_EQ(service.controlregister(&control, "tip", 0), 1);
        EXPECT_EQ(tooltipStatus(service.hwndtt)->style, c.style) << "tipstyle " << c.tipstyle;
        service.tipstyle = c.tipstyle == 1 ? 0 : 1;
        rt::StaticText second;
        service.controlregister(&second, "tip", 0);
        EXPECT_EQ(tooltipStatus(service.hwndtt)->style, c.style) << "tipstyle " << c.tipstyle;
    }
    // A service that never registered anything destroys no window.
    { uo_tooltip unused; }
}

TEST(DrawnTooltipService, ARefusedToolIsRetriedWithoutAMessageOrALeftoverBlock)
{
    rt::dialogs::ScriptedDialogHost dialogs;
    rt::dialogs::ScopedDialogHost guard(dialogs);
    rt::StaticText control;
    const std::size_t before = rt::win32::memory::liveBlocks();
    uo_tooltip service;
    service.hwndtt = 0x7FFFFFFF; // no window at all, so none takes the tool
    EXPECT_EQ(service.controlregister(&control, "tip", 0), -1);
    EXPECT_EQ(service.controlregister(&control, "tip", 0), -1);
    EXPECT_EQ(service.toolid, 3);
    EXPECT_EQ(service.registeredcount(), 0);
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_EQ(rt::win32::memory::liveBlocks(), before);
}
