// The window-style service and the window-drag service on a small window of
// their own.
#include <gtest/gtest.h>

#include <QApplication>

#include "mainwindow/n_cst_easymove.h"
#include "mainwindow/uo_winsta.h"
#include "runtime/ui/ui_support.h"
#include "ui/ui.h"
#include "win32/user32.h"

namespace {

struct w_plain : rt::Window {
    w_plain() : rt::Window("w_plain")
    {
        Width = 1000;
        Height = 600;
    }
};
w_plain* w_plain_var = nullptr;

class WindowServices : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(rt::Open(w_plain_var), 1); }
    void TearDown() override
    {
        if (rt::IsValid(w_plain_var))
            rt::Close(w_plain_var);
        uitest::settle();
    }
    rt::ULong style() const { return rt::ULong(rt::win32::GetWindowLongA(w_plain_var->Handle(), -16)); }
};

TEST_F(WindowServices, StyleNamesAreMatchedWithoutRegardToCase)
{
    uo_winsta winsta;
    const std::pair<const char*, rt::Long> names[] = {
        {"WS_BORDER", 0x00800000},         {"ws_border", 0x00800000},   {"Ws_Caption", 0x00C00000},
        {"WS_DLGFRAME", 0x00400000},       {"WS_EX_TOPMOST", 8},        {"ws_ex_transparent", 0x20},
        {"WS_HSCROLL", 0x00100000},        {"WS_MAXIMIZE", 0x01000000}, {"WS_MAXIMIZEBOX", 0x00010000},
        {"WS_MINIMIZE", 0x20000000},       {"WS_MINIMIZEBOX", 0x00020000}, {"WS_OVERLAPPED", 0},
        {"WS_POPUP", rt::Long(0x80000000u)}, {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000},
        {"WS_VSCROLL", 0x00200000},
    };
    for (const auto& [name, value] : names) {
        auto got = winsta.of_string2long(name);
        ASSERT_FALSE(got.IsNull()) << name;
        EXPECT_EQ(got.value(), value) << name;
    }
    EXPECT_TRUE(winsta.of_string2long("WS_CHILD").IsNull());
    EXPECT_TRUE(winsta.of_string2long("").IsNull());
}

// Taking the border away removes the caption bar and keeps the dialog frame
// and the system menu; giving it back restores the caption. Any other
// option, an unknown name and a style already in the wanted state change no
// bit. The window ends at its size every time.
TEST_F(WindowServices, ChangingTheStyleKeepsTheOtherBitsAndTheSize)
{
    uo_winsta winsta;
    const rt::ULong designed = style();
    ASSERT_EQ(designed & 0x00C00000u, 0x00C00000u);
    const QSize size = w_plain_var->widget()->size();
    struct Step {
        const char* option;
        const char* name;
        rt::ULong expected;
    };
    const Step steps[] = {
        {"-", "WS_BORDER", designed & ~0x00800000u},
        {"-", "ws_border", designed & ~0x00800000u}, // already clear: the word stays
        {"*", "WS_BORDER", designed & ~0x00800000u},
        {"", "WS_SYSMENU", designed & ~0x00800000u},
        {"+", "WS_OVERLAPPED", designed & ~0x00800000u},
        {"+", "WS_NOSUCHSTYLE", designed & ~0x00800000u},
        {"+", "Ws_Border", designed},
        {"+", "WS_BORDER", designed}, // already set: the word stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.option) + " " + s.name);
        winsta.of_changewindow(w_plain_var, s.option, s.name);
        EXPECT_EQ(style(), s.expected);
        EXPECT_EQ(w_plain_var->widget()->size(), size);
        EXPECT_EQ(rt::Long(w_plain_var->Height), 600);
    }
    EXPECT_NE(style() & 0x00080000u, 0u);
}

TEST_F(WindowServices, AWindowThatIsGoneIsAnError)
{
    uo_winsta winsta;
    EXPECT_THROW(winsta.of_changewindow(nullptr, "-", "WS_BORDER"), rt::RuntimeError);
}

// Without a pressed button there is nothing to follow: the window stays and
// nothing keeps the mouse.
TEST_F(WindowServices, EasyMoveWithoutAPressLeavesTheWindowAndReleasesTheMouse)
{
    n_cst_easymove easymove;
    w_plain_var->widget()->show();
    const QPoint before = w_plain_var->widget()->pos();
    easymove.of_easymove(w_plain_var->Handle());
    EXPECT_EQ(w_plain_var->widget()->pos(), before);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

} // namespace
