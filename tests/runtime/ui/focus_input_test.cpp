// USER32 GetFocus over the runtime's controls (the control with the keyboard
// focus, also when the focus sits in an inner widget of it), and no mouse or
// key messages for a disabled control.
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

struct cb_counting_t : rt::CommandButton {
    int messages = 0;
    cb_counting_t() : rt::CommandButton("cb_counting")
    {
        for (rt::UInt msg : {rt::wm::LBUTTONDOWN, rt::wm::LBUTTONUP, rt::wm::MOUSEMOVE, rt::wm::KEYDOWN})
            bindUserEvent("ue_" + std::to_string(msg), msg, [this](const rt::MessageArgs&) {
                ++messages;
                return rt::Long(0);
            });
    }
};
struct w_disabled : rt::Window {
    cb_counting_t* cb_1 = nullptr;
    w_disabled() : rt::Window("w_disabled") {}
    void create() override { cb_1 = insert<cb_counting_t>(0, 0, 320, 100); }
};
w_disabled* w_disabled_var = nullptr;

TEST(Focus, ADisabledControlGetsNoMouseOrKeyMessages)
{
    rt::Open(w_disabled_var);
    cb_counting_t* b = w_disabled_var->cb_1;
    uitest::click(b->widget(), QPoint(5, 5));
    EXPECT_EQ(b->messages, 2);
    b->Enabled = false;
    uitest::click(b->widget(), QPoint(5, 5));
    uitest::mouse(b->widget(), QEvent::MouseMove, QPoint(6, 6), Qt::NoButton, Qt::NoButton);
    uitest::key(b->widget(), Qt::Key_Space, " ");
    EXPECT_EQ(b->messages, 2);
    rt::Close(w_disabled_var);
    uitest::settle();
}

} // namespace
