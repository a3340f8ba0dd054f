// USER32 GetFocus over the runtime's controls (the control with the keyboard
// focus, also when the focus sits in an inner widget of it), no mouse or key
// messages for a disabled control, and a control's accelerator key.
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

struct cb_clicks_t : rt::CommandButton {
    int clicks = 0;
    cb_clicks_t() : rt::CommandButton("cb_clicks") {}
    rt::Long clicked() override
    {
        ++clicks;
        return 0;
    }
};
struct w_held : rt::Window {
    cb_clicks_t* cb_1 = nullptr;
    w_held() : rt::Window("w_held") {}
    void create() override
    {
        cb_1 = insert<cb_clicks_t>(0, 0, 320, 100);
        cb_1->TabOrder = 10;
        cb_1->Default = true;
    }
};
w_held* w_held_var = nullptr;

// A key held on a focused standard button clicks it once, however the
// window system sends the repeats: flagged, or as presses with no release
// between (detectable auto-repeat), or as unflagged release and press pairs
// that the runtime tells from a new press by the key still being down.
TEST(Focus, AHeldKeyClicksAStandardButtonOnce)
{
    rt::Open(w_held_var);
    cb_clicks_t* b = w_held_var->cb_1;
    QApplication::setActiveWindow(w_held_var->widget());
    b->SetFocus();
    QWidget* target = b->widget();
    auto send = [&](QEvent::Type type, int key, bool flagged) {
        QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? QString(" ") : QString("\r"), flagged);
        QApplication::sendEvent(target, &e);
    };
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        b->clicks = 0;
        send(QEvent::KeyPress, key, false);
        send(QEvent::KeyPress, key, false);
        send(QEvent::KeyPress, key, true);
        send(QEvent::KeyRelease, key, true);
        send(QEvent::KeyPress, key, true);
        send(QEvent::KeyRelease, key, false);
        uitest::settle();
        EXPECT_EQ(b->clicks, 1);
    }
    rt::Close(w_held_var);
    uitest::settle();
}

// A list with an accelerator from its own constructor, as a control's design
// sets it, beside an edit that holds the focus first.
struct lb_accel_t : rt::PictureListBox {
    lb_accel_t() : rt::PictureListBox("lb_accel") { Accelerator = 49; }
};
struct w_accel : rt::Window {
    rt::SingleLineEdit* sle_1 = nullptr;
    lb_accel_t* lb_accel = nullptr;
    w_accel() : rt::Window("w_accel")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        sle_1 = insert<rt::SingleLineEdit>(0, 0, 320, 100, "sle_1");
        lb_accel = insert<lb_accel_t>(0, 200, 320, 300);
        sle_1->TabOrder = 10;
        lb_accel->TabOrder = 20;
    }
};
w_accel* w_accel_var = nullptr;

class Accelerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::Open(w_accel_var);
        w = w_accel_var;
        QApplication::setActiveWindow(w->widget());
    }
    void TearDown() override
    {
        rt::Close(w);
        uitest::settle();
    }
    // Puts the focus into the edit, presses `key` with `modifiers` where the
    // focus is, and tells whether the list has the focus afterwards.
    bool movesToTheList(int key, Qt::KeyboardModifiers modifiers)
    {
        w->sle_1->SetFocus();
        EXPECT_EQ(rt::win32::GetFocus(), w->sle_1->Handle());
        uitest::key(QApplication::focusWidget(), key, {}, modifiers);
        uitest::settle();
        return rt::win32::GetFocus() == w->lb_accel->Handle();
    }
    w_accel* w = nullptr;
};

TEST_F(Accelerator, AltWithTheKeyOfTheCodeMovesTheFocus)
{
    struct Case {
        const char* what;
        rt::Integer code;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool moves;
    };
    const Case cases[] = {
        {"Alt+1 for 49", 49, Qt::Key_1, Qt::AltModifier, true},
        {"1 without Alt", 49, Qt::Key_1, Qt::NoModifier, false},
        {"Alt with another key", 49, Qt::Key_2, Qt::AltModifier, false},
        {"Ctrl+1", 49, Qt::Key_1, Qt::ControlModifier, false},
        {"Alt+A for the capital's code", 65, Qt::Key_A, Qt::AltModifier, true},
        {"Alt+A for the small letter's code", 97, Qt::Key_A, Qt::AltModifier, true},
        {"Alt+9 for 57", 57, Qt::Key_9, Qt::AltModifier, true},
        {"a code that is no key", 200, Qt::Key_1, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->lb_accel->Accelerator = c.code;
        EXPECT_EQ(movesToTheList(c.key, c.modifiers), c.moves);
    }
}

TEST_F(Accelerator, TheValueRoundTripsAndZeroMeansNone)
{
    EXPECT_EQ(w->sle_1->Accelerator.get(), 0);
    EXPECT_EQ(w->lb_accel->Accelerator.get(), 49);
    EXPECT_TRUE(movesToTheList(Qt::Key_1, Qt::AltModifier));

    w->lb_accel->Accelerator = 0;
    EXPECT_EQ(w->lb_accel->Accelerator.get(), 0);
    EXPECT_FALSE(movesToTheList(Qt::Key_1, Qt::AltModifier));

    // A new key replaces the old one.
    w->lb_accel->Accelerator = 50;
    EXPECT_EQ(w->lb_accel->Accelerator.get(), 50);
    EXPECT_FALSE(movesToTheList(Qt::Key_1, Qt::AltModifier));
    EXPECT_TRUE(movesToTheList(Qt::Key_2, Qt::AltModifier));
}

TEST_F(Accelerator, ADisabledOrHiddenControlIsNotReached)
{
    w->lb_accel->Enabled = false;
    EXPECT_FALSE(movesToTheList(Qt::Key_1, Qt::AltModifier));
    w->lb_accel->Enabled = true;
    w->lb_accel->Visible = false;
    EXPECT_FALSE(movesToTheList(Qt::Key_1, Qt::AltModifier));
    w->lb_accel->Visible = true;
    EXPECT_TRUE(movesToTheList(Qt::Key_1, Qt::AltModifier));
}

} // namespace
