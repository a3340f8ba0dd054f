// The emulated tooltip window: tools added with their own text copy, found by
// relayed moves inside their rectangle and not outside.
#include <gtest/gtest.h>

#include <QApplication>

#include "runtime/win32/fake_window.h"
#include "win32/memory.h"
#include "win32/tooltips.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;
using testing_support::FakeWindow;

namespace {

HWND newTooltip(ULong style)
{
    InitCommonControls();
    return CreateWindowExA(8, "tooltips_class32", 0, style, Long(0x80000000), Long(0x80000000),
                           Long(0x80000000), Long(0x80000000), 0, 0, 0, 0);
}

// A tool as the tooltip services register one: text in a LocalAlloc block.
Long addTool(HWND tt, HWND control, ULong id, RECT rect, const std::string& text)
{
    TOOLINFOA info;
    info.hwnd = control;
    info.uId = id;
    info.rect = rect;
    info.lpszText = LocalAlloc(0, 81);
    lstrcpy(info.lpszText, text.substr(0, 80));
    Long r = SendMessageA(tt, TTM_ADDTOOLA, 0, info);
    LocalFree(info.lpszText); // the window keeps its own copy
    return r;
}

void relayMove(HWND tt, HWND control, int x, int y)
{
    MSG m;
    m.hwnd = control;
    m.message = WM_MOUSEMOVE;
    m.lParam = (ULong(std::uint16_t(y)) << 16) | std::uint16_t(x);
    SendMessageA(tt, TTM_RELAYEVENT, 0, m);
}

} // namespace

TEST(Tooltips, RelayedMoveFindsTheToolInsideItsRectangleOnly)
{
    FakeWindow button(80, 24);
    HWND tt = newTooltip(TTS_NOPREFIX);
    ASSERT_NE(tt, 0u);
    EXPECT_NE(addTool(tt, button.hwnd, 2, RECT{0, 0, 80, 24}, "Exit"), 0);

    relayMove(tt, button.hwnd, 10, 10);
    auto s = tooltipStatus(tt);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->currentId, 2u);
    EXPECT_EQ(s->currentText, "Exit");
    EXPECT_TRUE(s->pending);

    relayMove(tt, button.hwnd, 80, 10); // right edge is outside
    s = tooltipStatus(tt);
    EXPECT_EQ(s->currentId, 0u);
    EXPECT_FALSE(s->pending);
    EXPECT_FALSE(s->shown);

    relayMove(tt, button.hwnd, -1, 5); // a move outside a captured control
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);

    FakeWindow other(80, 24);
    relayMove(tt, other.hwnd, 10, 10); // no tool of that window
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);
    EXPECT_TRUE(DestroyWindow(tt));
    EXPECT_FALSE(tooltipStatus(tt).has_value());
    EXPECT_FALSE(DestroyWindow(tt));
}

TEST(Tooltips, TextAndRectangleUpdatesAndTheAddressForm)
{
    FakeWindow control(100, 40);
    HWND tt = newTooltip(TTS_BALLOON | 4);
    EXPECT_EQ(tooltipStatus(tt)->style, 68u);
    // TTM_ADDTOOLA with the record at an address, as lParam.
    TOOLINFOA info;
    info.hwnd = control.hwnd;
    info.uId = 1;
    info.rect = RECT{0, 0, 10, 10};
    memory::ScopedBlock text = memory::ScopedBlock::text("first");
    info.lpszText = text.address();
    memory::ScopedBlock record(&info, sizeof info);
    EXPECT_EQ(SendMessageA(tt, TTM_ADDTOOLA, 0, record.address()), 1);
    EXPECT_EQ(tooltipStatus(tt)->toolCount, 1);

    info.rect = RECT{50, 0, 100, 40};
    SendMessageA(tt, TTM_NEWTOOLRECTA, 0, info);
    relayMove(tt, control.hwnd, 5, 5);
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);
    relayMove(tt, control.hwnd, 60, 5);
    EXPECT_EQ(tooltipStatus(tt)->currentId, 1u);

    memory::ScopedBlock second = memory::ScopedBlock::text("second");
    info.lpszText = second.address();
    SendMessageA(tt, TTM_UPDATETIPTEXTA, 0, info);
    EXPECT_EQ(tooltipStatus(tt)->currentText, "second");

    // A tool the window does not know changes nothing.
    info.uId = 7;
    info.rect = RECT{0, 0, 100, 40};
    SendMessageA(tt, TTM_NEWTOOLRECTA, 0, info);
    relayMove(tt, control.hwnd, 5, 5);
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);
    DestroyWindow(tt);
}

TEST(Tooltips, OnlyTheTooltipClassIsCreated)
{
    EXPECT_EQ(CreateWindowExA(0, "Button", 0, 0, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    EXPECT_FALSE(DestroyWindow(0));
    // Adding to a window that is not a tooltip fails, as to a missing one.
    FakeWindow w(10, 10);
    EXPECT_EQ(addTool(w.hwnd, w.hwnd, 1, RECT{0, 0, 10, 10}, "tip"), 0);
    EXPECT_EQ(addTool(0, w.hwnd, 1, RECT{0, 0, 10, 10}, "tip"), 0);
}

TEST(Tooltips, LeavingTheToolsWindowEndsTheTip)
{
    FakeWindow control(40, 20);
    HWND tt = newTooltip(TTS_NOPREFIX);
    addTool(tt, control.hwnd, 1, RECT{0, 0, 40, 20}, "tip");
    relayMove(tt, control.hwnd, 5, 5);
    EXPECT_TRUE(tooltipStatus(tt)->pending);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control.widget(), &leave);
    EXPECT_FALSE(tooltipStatus(tt)->pending);
    EXPECT_EQ(tooltipStatus(tt)->currentId, 0u);
    DestroyWindow(tt);
}
