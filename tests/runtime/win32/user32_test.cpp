// USER32 on a fake window: geometry, style words, regions, capture, fonts,
// the caption drag without a pressed button, animation and key state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "runtime/win32/fake_window.h"
#include "win32/handles.h"
#include "win32/input_state.h"
#include "win32/declare.h"
#include "win32/user32.h"

using namespace rt;
using namespace rt::win32;
using testing_support::FakeWindow;

namespace {

// The application's declarations pass coordinates as ulong.
struct AppDeclarations {
    RT_EXTERNAL(ULong, createrectrgn, CreateRectRgn, (ULong x1, ULong y1, ULong x2, ULong y2), (x1, y1, x2, y2))
    RT_EXTERNAL(ULong, setwindowrgn, SetWindowRgn, (ULong hwnd, ULong hrgn, Boolean redraw), (hwnd, hrgn, redraw))
};

} // namespace

TEST(User32, ClientRectAndStyleWords)
{
    FakeWindow w(640, 559);
    RECT r;
    ASSERT_TRUE(GetClientRect(w.hwnd, r));
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 559);
    Long style = GetWindowLongA(w.hwnd, GWL_STYLE);
    EXPECT_EQ(ULong(style), 0x00CF0000u);
    // Taking WS_BORDER away by subtraction, as the style service does.
    EXPECT_EQ(SetWindowLongA(w.hwnd, GWL_STYLE, style - 0x00800000), style);
    EXPECT_EQ(w.style, 0x004F0000u);
    SetWindowLongA(w.hwnd, GWL_EXSTYLE, 8);
    EXPECT_EQ(w.exStyle, 8u);
    EXPECT_EQ(GetWindowLongA(w.hwnd, 99), 0);
    EXPECT_FALSE(GetClientRect(0, r));
}

TEST(User32, TheWindowOwnsItsRegionAndZeroRestoresTheRectangle)
{
    FakeWindow w(700, 520);
    ULong rgn = AppDeclarations::createrectrgn(636, ULong(-19), 660, 496);
    EXPECT_EQ(AppDeclarations::setwindowrgn(w.hwnd, rgn, true), 1u);
    ASSERT_TRUE(w.region.has_value());
    EXPECT_EQ(w.region->boundingRect(), QRect(636, -19, 24, 515));
    EXPECT_FALSE(DeleteObject(rgn)); // no longer the caller's
    EXPECT_EQ(SetWindowRgn(w.hwnd, 0, true), 1);
    EXPECT_FALSE(w.region.has_value());
    EXPECT_EQ(SetWindowRgn(0, CreateRectRgn(0, 0, 1, 1), true), 0);
}

TEST(User32, CaptureFollowsSetAndReleaseAndEndsWithTheWindow)
{
    FakeWindow a(10, 10);
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(SetCapture(a.hwnd), 0u);
    EXPECT_EQ(GetCapture(), a.hwnd);
    {
        FakeWindow b(10, 10);
        EXPECT_EQ(SetCapture(b.hwnd), a.hwnd);
        EXPECT_EQ(GetCapture(), b.hwnd);
    }
    EXPECT_EQ(GetCapture(), 0u); // its window is gone
    SetCapture(a.hwnd);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), 0u);
}

TEST(User32, ACapturedWindowGetsAMoveOutsideWhenThePointerLeaves)
{
    struct MoveRecorder : QObject {
        QPoint last{1000, 1000};
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseMove)
                last = static_cast<QMouseEvent*>(e)->position().toPoint();
            return false;
        }
    } recorder;
    FakeWindow w(30, 30);
    w.widget()->show();
    w.widget()->setMouseTracking(true); // as every control that follows moves
    w.widget()->installEventFilter(&recorder);
    SetCapture(w.hwnd);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.widget(), &leave);
    QCoreApplication::processEvents();
    EXPECT_FALSE(QRect(0, 0, 30, 30).contains(recorder.last));
    EXPECT_NE(recorder.last, QPoint(1000, 1000));
    ReleaseCapture();
    // Without the capture a leave sends nothing.
    recorder.last = QPoint(1000, 1000);
    QApplication::sendEvent(w.widget(), &leave);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.last, QPoint(1000, 1000));
}

TEST(User32, GetFontGivesAHandleOfTheWindowsFontAndSetFontChangesIt)
{
    FakeWindow w(50, 20);
    QFont f("Liberation Sans");
    f.setPixelSize(15);
    w.widget()->setFont(f);
    Long h = SendMessageA(w.hwnd, WM_GETFONT, 0, 0);
    ASSERT_NE(h, 0);
    EXPECT_EQ(SendMessageA(w.hwnd, WM_GETFONT, 0, 0), h); // the same while the font stays
    HDC m = CreateCompatibleDC(0);
    EXPECT_NE(SelectObject(m, ULong(h)), 0u);
    SIZE s;
    GetTextExtentPoint32A(m, "x", 1, s);
    EXPECT_GE(s.cy, 15);
    DeleteDC(m);

    LOGFONTA lf;
    lf.lfHeight = -20;
    HFONT big = CreateFontIndirectA(lf);
    SendMessageA(w.hwnd, WM_SETFONT, big, 1);
    EXPECT_EQ(w.widget()->font().pixelSize(), 20);
}

TEST(User32, WindowsOfOneFontShareOneHandleThatNoneOfThemFrees)
{
    QFont small("Liberation Sans"), large("Liberation Sans");
    small.setPixelSize(13);
    large.setPixelSize(21);
    Long shared = 0;
    {
        FakeWindow first(50, 20);
        first.widget()->setFont(small);
        shared = SendMessageA(first.hwnd, WM_GETFONT, 0, 0);
        ASSERT_NE(shared, 0);
    }
    const std::size_t fonts = liveHandleCount(HandleKind::Font);
    // Windows that come and go, and a window whose font changes to and fro,
    // make no font handle beyond one per font.
    for (int i = 0; i < 50; ++i) {
        FakeWindow w(50, 20);
        w.widget()->setFont(small);
        EXPECT_EQ(SendMessageA(w.hwnd, WM_GETFONT, 0, 0), shared);
    }
    FakeWindow changing(50, 20);
    changing.widget()->setFont(large);
    const Long other = SendMessageA(changing.hwnd, WM_GETFONT, 0, 0);
    EXPECT_NE(other, shared);
    for (int i = 0; i < 20; ++i) {
        changing.widget()->setFont(i % 2 ? large : small);
        EXPECT_EQ(SendMessageA(changing.hwnd, WM_GETFONT, 0, 0), i % 2 ? other : shared);
    }
    EXPECT_EQ(liveHandleCount(HandleKind::Font), fonts + 1);
    // One window's program deleting the font leaves it to the others.
    DeleteObject(ULong(shared));
    EXPECT_NE(gdi::font(ULong(shared)), nullptr);
}

TEST(User32, CaptionDragReturnsAtOnceWithoutAPressedButton)
{
    FakeWindow w(50, 20);
    QPoint before = w.widget()->pos();
    EXPECT_EQ(SendMessageA(w.hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0), 0);
    EXPECT_EQ(w.widget()->pos(), before);
    EXPECT_TRUE(ReleaseCapture());
}

TEST(User32, AnimateWindowHidesTheWindow)
{
    FakeWindow w(50, 20);
    w.widget()->show();
    EXPECT_TRUE(AnimateWindow(w.hwnd, 400, AW_BLEND | AW_HIDE | AW_CENTER));
    EXPECT_FALSE(w.widget()->isVisible());
    EXPECT_FALSE(AnimateWindow(0, 400, AW_HIDE));
}

TEST(User32, KeyStateFollowsPressesAndIgnoresAutoRepeatReleases)
{
    FakeWindow w(10, 10);
    QWidget* target = w.widget();
    auto send = [&](QEvent::Type type, int key, bool repeat) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(target, &e);
    };
    EXPECT_GE(GetKeyState(13), 0);
    send(QEvent::KeyPress, Qt::Key_Return, false);
    EXPECT_LT(GetKeyState(13), 0);
    EXPECT_LT(GetAsyncKeyState(13), 0);
    send(QEvent::KeyRelease, Qt::Key_Return, true); // auto-repeat: still held
    send(QEvent::KeyPress, Qt::Key_Return, true);
    EXPECT_LT(GetKeyState(13), 0);
    send(QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_GE(GetKeyState(13), 0);
    EXPECT_GE(GetKeyState(32), 0);
    EXPECT_GE(GetKeyState(1), 0); // no mouse button is down
}

// A press of a key that is down already is its auto-repeat, flagged or not
// (the X server's detectable auto-repeat sends a held key as presses only);
// so is every press of a key held on until its real release. One event
// seen again on its way to the parents answers the same.
TEST(User32, APressOfAKeyAlreadyDownIsAnAutoRepeat)
{
    FakeWindow w(10, 10);
    QWidget* target = w.widget();
    installInputTracking();
    using S = KeyStroke;
    auto send = [&](QEvent::Type type, int key, bool flagged) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), flagged);
        QApplication::sendEvent(target, &e);
        const KeyStroke first = keyStroke(&e);
        EXPECT_EQ(keyStroke(&e), first) << "asked again";
        return first;
    };
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Space, false), S::press);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Space, false), S::repeat);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Space, true), S::repeat);
    EXPECT_EQ(send(QEvent::KeyRelease, Qt::Key_Space, true), S::repeatRelease);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Space, false), S::repeat);
    EXPECT_LT(GetKeyState(32), 0);
    EXPECT_EQ(send(QEvent::KeyRelease, Qt::Key_Space, false), S::release);
    EXPECT_GE(GetKeyState(32), 0);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Space, false), S::press);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Return, false), S::press);
    EXPECT_EQ(send(QEvent::KeyRelease, Qt::Key_Space, false), S::release);
    EXPECT_EQ(send(QEvent::KeyPress, Qt::Key_Return, false), S::repeat);
    EXPECT_EQ(send(QEvent::KeyRelease, Qt::Key_Return, false), S::release);
}

TEST(User32, RectangleHelpers)
{
    RECT r;
    SetRect(r, 0, 0, 100, 30);
    OffsetRect(r, 1, 1);
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 31);
    InflateRect(r, -4, -4);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 97);
    EXPECT_TRUE(PtInRect(r, POINT{5, 5}));
    EXPECT_FALSE(PtInRect(r, POINT{97, 5}));
}
