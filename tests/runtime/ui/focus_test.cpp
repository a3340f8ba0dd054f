// USER32 GetFocus over the runtime's controls: the control with the keyboard
// focus, also when the focus sits in an inner widget of it.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/ui.h"
#include "ui_support.h"
#include "win32/user32.h"

namespace {

struct w_focus : rt::Window {
    rt::CommandButton* cb_1 = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    w_focus() : rt::Window("w_focus")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        cb_1 = insert<rt::CommandButton>(0, 0, 320, 100);
        sle_1 = insert<rt::SingleLineEdit>(400, 0, 320, 100);
        cb_1->TabOrder = 10;
        sle_1->TabOrder = 20;
    }
};
w_focus* w_focus_var = nullptr;

TEST(Focus, GetFocusNamesTheFocusedControl)
{
    rt::Open(w_focus_var);
    w_focus* w = w_focus_var;
    QApplication::setActiveWindow(w->widget());
    w->cb_1->SetFocus();
    EXPECT_EQ(rt::win32::GetFocus(), w->cb_1->Handle());
    w->sle_1->SetFocus();
    EXPECT_EQ(rt::win32::GetFocus(), w->sle_1->Handle());
    rt::Close(w);
    uitest::settle();
    EXPECT_EQ(rt::win32::GetFocus(), 0u);
}

} // namespace
