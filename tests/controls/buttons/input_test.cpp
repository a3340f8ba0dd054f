// The drawn buttons' input: hover by capture, press and click, the double
// click, a press taken away by leaving, Space and Enter, other keys, focus
// and the default button.
#include "button_fixture.h"
#include "win32/tooltips.h"
#include "win32/user32.h"

namespace buttontest {
namespace {

void keyPress(QWidget* w, int key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}
void keyRelease(QWidget* w, int key, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
}
// What the keyboard sends while a key is held down: pairs of an
// auto-repeated release and press, and presses alone (an X server asked for
// detectable auto-repeat sends them unflagged).
void keyRepeats(QWidget* w, int key, int pairs)
{
    for (int i = 0; i < pairs; ++i) {
        keyRelease(w, key, true);
        keyPress(w, key, true);
        keyPress(w, key);
    }
}

// Runs the test body once for each kind of button.
template <class Body>
void forBoth(cb_grad_t* grad, cb_flat_t* flat, Body body)
{
    body(*grad, "gradient");
    body(*flat, "flat");
}

class Input : public ButtonTest {};

TEST_F(Input, ClickIsPostedFromTheRelease)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        hover(&b, {10, 10});
        press(&b);
        EXPECT_TRUE(b.pushdown()) << kind;
        EXPECT_EQ(rt::win32::GetFocus(), b.Handle()) << kind;
        release(&b);
        EXPECT_FALSE(b.pushdown()) << kind;
        EXPECT_FALSE(b.captured()) << kind;
        EXPECT_EQ(b.clicks, 0) << kind; // posted, not yet run
        uitest::settle();
        EXPECT_EQ(b.clicks, 1) << kind;
    });
}

TEST_F(Input, DoubleClickGivesOneClick)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        press(&b);
        release(&b);
        uitest::mouse(b.widget(), QEvent::MouseButtonDblClick, {10, 10});
        EXPECT_FALSE(b.pushdown()) << kind;
        release(&b);
        uitest::settle();
        EXPECT_EQ(b.clicks, 1) << kind;
    });
}

TEST_F(Input, LeavingThePressedButtonCancelsTheClick)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        hover(&b, {10, 10});
        press(&b);
        uitest::mouse(b.widget(), QEvent::MouseMove, {-5, -5}, Qt::NoButton, Qt::LeftButton);
        EXPECT_FALSE(b.pushdown()) << kind;
        EXPECT_FALSE(b.captured()) << kind;
        EXPECT_EQ(rt::win32::GetCapture(), 0u) << kind;
        release(&b, {-5, -5});
        uitest::settle();
        EXPECT_EQ(b.clicks, 0) << kind;
    });
}

// A press with no move before it: the pointer came to rest on the button
// while a dialog was open, and that dialog was closed by a key. Only a
// release on the button clicks it.
TEST_F(Input, APressWithoutHoverClicksOnlyWhenReleasedOnTheButton)
{
    struct Case {
        const char* what;
        std::vector<QPoint> moves; // with the button held
        bool pressedAtRelease; // drawn pressed when the button goes up
        QPoint release;
        int clicks;
    };
    const Case cases[] = {
        {"dragged off and released there", {{-30, 10}}, false, {-30, 10}, 0},
        {"released off without a move", {}, true, {500, 10}, 0},
        {"released on the button", {}, true, {10, 10}, 1},
    };
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ", " + c.what);
            const int before = b.clicks;
            press(&b);
            EXPECT_TRUE(b.pushdown());
            for (QPoint at : c.moves)
                uitest::mouse(b.widget(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(b.pushdown(), c.pressedAtRelease);
            release(&b, c.release);
            uitest::settle();
            EXPECT_EQ(b.clicks - before, c.clicks);
            EXPECT_FALSE(b.pushdown());
            EXPECT_EQ(rt::win32::GetCapture(), 0u);
        }
    });
}

TEST_F(Input, HoverPaintsOnEnteringAndLeavingOnly)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        int paints = b.paints;
        hover(&b, {10, 10});
        EXPECT_TRUE(b.captured()) << kind;
        EXPECT_EQ(rt::win32::GetCapture(), b.Handle()) << kind;
        EXPECT_EQ(b.paints, paints + 1) << kind;
        hover(&b, {12, 11});
        hover(&b, {30, 20});
        EXPECT_EQ(b.paints, paints + 1) << kind;
        hover(&b, {-1, 10});
        EXPECT_FALSE(b.captured()) << kind;
        EXPECT_EQ(rt::win32::GetCapture(), 0u) << kind;
        EXPECT_EQ(b.paints, paints + 2) << kind;
        hover(&b, {-3, 10});
        EXPECT_EQ(b.paints, paints + 2) << kind;

        // The right edge is outside, the bottom edge still inside.
        rt::Integer width = rt::Integer(b.Width.get()), height = rt::Integer(b.Height.get());
        b.ue_mousemove(0, width, 10);
        EXPECT_FALSE(b.captured()) << kind;
        b.ue_mousemove(0, 10, height);
        EXPECT_TRUE(b.captured()) << kind;
        b.ue_mousemove(0, 10, rt::Integer(height + 1));
        EXPECT_FALSE(b.captured()) << kind;
    });
}

TEST_F(Input, SpaceAndEnterPressAndTheirReleaseClicks)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        for (int key : {Qt::Key_Space, Qt::Key_Return}) {
            b.SetFocus();
            int paints = b.paints, clicks = b.clicks;
            keyPress(b.widget(), key);
            EXPECT_TRUE(b.pushdown()) << kind << " " << key;
            // The held key's auto-repeat repaints nothing.
            keyPress(b.widget(), key, true);
            keyPress(b.widget(), key, true);
            EXPECT_EQ(b.paints, paints + 1) << kind << " " << key;
            keyRelease(b.widget(), key);
            EXPECT_FALSE(b.pushdown()) << kind << " " << key;
            uitest::settle();
            EXPECT_EQ(b.clicks, clicks + 1) << kind << " " << key;
        }
    });
}

// A held Space or Enter clicks once, at its last release, whatever it was
// pressed on: the auto-repeat of a key held since before the button had the
// focus (the key closed a message box at its press) neither presses nor
// clicks, and while one key holds the button pressed, the other's release
// does not click it.
TEST_F(Input, AHeldKeyClicksOnlyAtTheReleaseOfItsOwnPress)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        for (int key : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(testing::Message() << kind << " " << key);
            const int other = key == Qt::Key_Space ? Qt::Key_Return : Qt::Key_Space;
            b.SetFocus();
            int clicks = b.clicks;
            keyPress(b.widget(), key);
            keyRepeats(b.widget(), key, 5);
            uitest::settle();
            EXPECT_TRUE(b.pushdown());
            EXPECT_EQ(b.clicks, clicks);
            keyRelease(b.widget(), key);
            uitest::settle();
            EXPECT_EQ(b.clicks, clicks + 1);

            // Pressed elsewhere, held on into the button.
            w->sle_1->SetFocus();
            keyPress(w->sle_1->widget(), key);
            b.SetFocus();
            keyPress(b.widget(), key, true);
            keyRepeats(b.widget(), key, 5);
            EXPECT_FALSE(b.pushdown());
            keyRelease(b.widget(), key);
            uitest::settle();
            EXPECT_EQ(b.clicks, clicks + 1);

            // The other key comes and goes while this one holds the button.
            keyPress(b.widget(), key);
            keyPress(b.widget(), other);
            keyRepeats(b.widget(), other, 2);
            keyRelease(b.widget(), other);
            uitest::settle();
            EXPECT_TRUE(b.pushdown());
            EXPECT_EQ(b.clicks, clicks + 1);
            keyRelease(b.widget(), key);
            uitest::settle();
            EXPECT_EQ(b.clicks, clicks + 2);
        }
    });
}

TEST_F(Input, OtherKeysNeitherPressNorClick)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        b.SetFocus();
        uitest::key(b.widget(), Qt::Key_A, "a");
        uitest::settle();
        EXPECT_FALSE(b.pushdown()) << kind;
        EXPECT_EQ(b.clicks, 0) << kind;

        // A key released while the mouse holds the button down: still
        // pressed, and the mouse's release clicks once.
        hover(&b, {10, 10});
        press(&b);
        uitest::key(b.widget(), Qt::Key_Shift);
        uitest::key(b.widget(), Qt::Key_A, "a");
        uitest::settle();
        EXPECT_TRUE(b.pushdown()) << kind;
        EXPECT_EQ(b.clicks, 0) << kind;
        release(&b);
        uitest::settle();
        EXPECT_EQ(b.clicks, 1) << kind;
    });
}

TEST_F(Input, LosingTheFocusEndsAKeyPressWithoutAClick)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        b.SetFocus();
        keyPress(b.widget(), Qt::Key_Space);
        EXPECT_TRUE(b.pushdown()) << kind;
        w->sle_1->SetFocus();
        EXPECT_FALSE(b.pushdown()) << kind;
        keyRelease(b.widget(), Qt::Key_Space);
        uitest::settle();
        EXPECT_EQ(b.clicks, 0) << kind;
    });
}

TEST_F(Input, DisablingRepaintsAfterTheEvent)
{
    forBoth(grad, flat, [&](auto& b, const char* kind) {
        int paints = b.paints;
        b.Enabled = false;
        EXPECT_EQ(b.paints, paints) << kind;
        rt::PostedQueue::drain();
        EXPECT_EQ(b.paints, paints + 1) << kind;
        // Disabled, the button takes no clicks.
        uitest::click(b.widget(), {10, 10});
        uitest::settle();
        EXPECT_EQ(b.clicks, 0) << kind;
    });
}

TEST_F(Input, TipsFollowTheTipSetting)
{
    using rt::win32::tooltipStatus;
    // The flat button's own tip shows its tag; every move is relayed to it.
    ASSERT_GT(flat->tagtipwindow(), 0);
    rt::ULong flatTips = rt::ULong(flat->tagtipwindow());
    ASSERT_TRUE(tooltipStatus(flatTips).has_value());
    EXPECT_EQ(tooltipStatus(flatTips)->toolCount, 1);
    hover(flat, {10, 10});
    EXPECT_EQ(tooltipStatus(flatTips)->currentHwnd, flat->Handle());
    EXPECT_EQ(tooltipStatus(flatTips)->currentText, "A flat button");

    // With no tip setting the per-button service is never touched.
    hover(grad, {10, 10});
    hover(grad, {-5, -5});
    EXPECT_EQ(grad->tipwindow(), 0);
    EXPECT_EQ(flat->tipwindow(), 0);

    // A balloon tip: one tool however many moves, showing the tag.
    grad->tooltiptype = 2;
    for (QPoint p : {QPoint(10, 10), QPoint(12, 10), QPoint(14, 11)})
        hover(grad, p);
    ASSERT_GT(grad->tipwindow(), 0);
    auto status = tooltipStatus(rt::ULong(grad->tipwindow()));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->style & 0x40u, 0x40u);
    EXPECT_EQ(status->toolCount, 1);
    EXPECT_EQ(status->currentHwnd, grad->Handle());
    EXPECT_EQ(status->currentText, "A gradient button");
}

// A window whose second button is the default button.
struct w_default : rt::Window {
    rt::CommandButton* cb_first = nullptr;
    uo_imflatbutton* cb_ok = nullptr;
    w_default() : rt::Window("w_default")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        cb_first = insert<rt::CommandButton>(46, 40, 407, 124);
        cb_first->TabOrder = 10;
        cb_ok = insert<uo_imflatbutton>(46, 240, 407, 124, "cb_ok");
        cb_ok->TabOrder = 20;
        cb_ok->Default = true;
    }
};
w_default* w_default_var = nullptr;

TEST(DefaultButton, HasTheFocusAfterConstructionAndIsOwnerDrawn)
{
    rt::Open(w_default_var);
    QApplication::setActiveWindow(w_default_var->widget());
    uitest::settle();
    rt::ULong hwnd = w_default_var->cb_ok->Handle();
    EXPECT_EQ(rt::win32::GetFocus(), hwnd);
    EXPECT_EQ(rt::win32::GetWindowLongA(hwnd, rt::win32::GWL_STYLE) & 0x0F, 11);
    rt::Close(w_default_var);
    uitest::settle();
}

} // namespace
} // namespace buttontest
