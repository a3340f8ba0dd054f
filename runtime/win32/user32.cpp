// USER32: geometry, painting requests, regions, capture, style words,
// messages, window animation and the key state calls (the keys are followed
// by key_tracker.h).
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <utility>

#include "core/colors.h"
#include "gdi/gdi.h"
#include "gdi/objects.h"
#include "win32/handles.h"
#include "win32/input_state.h"
#include "win32/key_tracker.h"
#include "win32/memory.h"
#include "win32/tooltips.h"
#include "win32/user32.h"
#include "win32/window_target.h"

namespace rt::win32 {

namespace {

QWidget* widgetOf(HWND hwnd)
{
    WindowTarget* t = windowFromHandle(hwnd);
    return t ? t->widget() : nullptr;
}

QRect qrectOf(const RECT& r)
{
    return QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}

// Where the platform has no pointer grab to ask for, a captured window only
// gets the synthetic move on leave. The headless platform has no pointer;
// Wayland grabs only for popups and needs no grab for a capture: while a
// button is held, the compositor sends the window that took the press every
// move and the release, also from outside it, and Qt hands them to the
// pressed widget.
bool canGrab(QWidget* w)
{
    const QString platform = QGuiApplication::platformName();
    return w->isVisible() && platform != QLatin1String("offscreen") && platform != QLatin1String("wayland");
}

// ---- capture -----------------------------------------------------------

// While a window holds the capture and the pointer leaves it, the window gets
// one move outside itself, where a grab does not deliver moves beyond it.
class LeaveWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Leave) {
            auto* w = static_cast<QWidget*>(watched);
            QPoint global = QCursor::pos();
            QPoint local = w->mapFromGlobal(global);
            if (w->rect().contains(local))
                local = QPoint(-1, -1);
            QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseMove, QPointF(local), QPointF(global),
                                                           Qt::NoButton, buttonsHeld(QGuiApplication::mouseButtons()),
                                                           QGuiApplication::keyboardModifiers()));
        }
        return QObject::eventFilter(watched, e);
    }
};

struct Capture {
    HWND hwnd = 0;
    QPointer<QWidget> widget;
    LeaveWatcher watcher;
};

Capture& capture()
{
    static Capture* c = new Capture; // lives for the run
    return *c;
}

void endCapture()
{
    Capture& c = capture();
    if (c.widget) {
        c.widget->removeEventFilter(&c.watcher);
        if (QWidget::mouseGrabber() == c.widget)
            c.widget->releaseMouse();
    }
    c.widget = nullptr;
    c.hwnd = 0;
}

// ---- caption drag --------------------------------------------------------

// Follows the mouse with the window until the left button is released, as a
// press on the caption does where the window system cannot move the window.
class DragFilter : public QObject {
public:
    DragFilter(QWidget* window, QEventLoop& loop)
        : window_(window), loop_(loop), startCursor_(QCursor::pos()), startPos_(window->pos())
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (window_)
                window_->move(startPos_ + (m->globalPosition().toPoint() - startCursor_));
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            loop_.quit();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QEventLoop& loop_;
    QPoint startCursor_, startPos_;
};

std::function<void()>& nextDragLoopStep()
{
    static auto* step = new std::function<void()>; // kept for the run
    return *step;
}

void dragWindow(QWidget* widget)
{
    if (!keyIsDown(1))
        return; // the button is already up: nothing to follow
    QWidget* window = widget->window();
    // The window system moves the window where it can (and where it alone
    // may place windows, as on Wayland). The release then ends its move, not
    // ours: nothing here waits for it, and the button counts as up.
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) {
        if (KeyTracker* t = KeyTracker::instance())
            t->handOver(Qt::LeftButton);
        return;
    }
    QEventLoop loop;
    DragFilter filter(window, loop);
    qApp->installEventFilter(&filter);
    QTimer poll; // a release that no event reports still ends the drag
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!keyIsDown(1))
            loop.quit();
    });
    poll.start(50);
    if (canGrab(window))
        window->grabMouse();
    if (std::function<void()> step = std::exchange(nextDragLoopStep(), nullptr))
        QTimer::singleShot(0, &loop, step);
    loop.exec();
    if (QWidget::mouseGrabber() == window)
        window->releaseMouse();
    qApp->removeEventFilter(&filter);
}

// ---- fonts of windows --------------------------------------------------

// The font handle of a window's font. Windows of one font share one handle,
// made at the first asking and kept for the run like a stock object (the
// program never frees it), so that windows coming and going and fonts
// changing to and fro make no handle beyond one per font.
HFONT fontOfWindow(QWidget* w)
{
    static auto& shared = *new std::map<QFont, HFONT>; // kept for the run
    const QFont font = w->font();
    auto it = shared.find(font);
    if (it != shared.end())
        return it->second;
    HFONT h = gdi::newFont(font);
    gdi::font(h)->stock = true;
    shared.emplace(font, h);
    return h;
}

Long windowMessage(HWND hwnd, ULong message, ULong wParam, ULong lParam, const void* record)
{
    if (isTooltipWindow(hwnd))
        return tooltipMessage(hwnd, message, wParam, lParam, record);
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCAPTION)
            dragWindow(w);
        return 0;
    case WM_GETFONT:
        return Long(fontOfWindow(w));
    case WM_SETFONT:
        if (gdi::Font* f = gdi::font(wParam)) {
            w->setFont(f->font);
            if (lParam)
                w->update();
        }
        return 0;
    default:
        return 0;
    }
}

// A fade needs a window opacity: X11 has one (shown where a compositing
// manager runs); Wayland and the headless platform have none.
bool canFade()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// ---- input_state.h -----------------------------------------------------

void onNextDragLoop(std::function<void()> step)
{
    nextDragLoopStep() = std::move(step);
}

void windowForgotten(ULong hwnd)
{
    if (capture().hwnd == hwnd)
        endCapture();
}

// ---- USER32 ------------------------------------------------------------

Boolean GetClientRect(HWND hwnd, RECT& rect)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    rect = RECT{0, 0, w->width(), w->height()};
    return true;
}

Boolean GetWindowRect(HWND hwnd, RECT& rect)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    QRect r = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

Boolean GetCursorPos(POINT& point)
{
    QPoint p = QCursor::pos();
    point = POINT{p.x(), p.y()};
    return true;
}

Boolean ScreenToClient(HWND hwnd, POINT& point)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    QPoint p = w->mapFromGlobal(QPoint(int(point.x), int(point.y)));
    point = POINT{p.x(), p.y()};
    return true;
}

Boolean ClientToScreen(HWND hwnd, POINT& point)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    QPoint p = w->mapToGlobal(QPoint(int(point.x), int(point.y)));
    point = POINT{p.x(), p.y()};
    return true;
}

Long GetSystemMetrics(Long index)
{
    QScreen* s = QGuiApplication::primaryScreen();
    switch (index) {
    case SM_CXSCREEN: return s ? s->size().width() : 1024;
    case SM_CYSCREEN: return s ? s->size().height() : 768;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    default: return 0;
    }
}

ULong GetSysColor(Long index)
{
    return sysColor(int(index));
}

Boolean InvalidateRect(HWND hwnd, const RECT& rect, Boolean)
{
    WindowTarget* t = windowFromHandle(hwnd);
    QWidget* w = t ? t->widget() : nullptr;
    if (!w)
        return false;
    if (!t->narrowPaint(QRegion(qrectOf(rect)), false))
        w->update(qrectOf(rect));
    return true;
}

Boolean InvalidateRect(HWND hwnd, ULong, Boolean)
{
    WindowTarget* t = windowFromHandle(hwnd);
    QWidget* w = t ? t->widget() : nullptr;
    if (!w)
        return false;
    if (!t->narrowPaint(QRegion(w->rect()), false))
        w->update();
    return true;
}

// Outside a paint the retained surfaces keep no invalid area to take back.
Boolean ValidateRect(HWND hwnd, const RECT& rect)
{
    WindowTarget* t = windowFromHandle(hwnd);
    if (!t || !t->widget())
        return false;
    t->narrowPaint(QRegion(qrectOf(rect)), true);
    return true;
}

Boolean ValidateRect(HWND hwnd, ULong)
{
    WindowTarget* t = windowFromHandle(hwnd);
    if (!t || !t->widget())
        return false;
    t->narrowPaint(QRegion(t->widget()->rect()), true);
    return true;
}

Long SetWindowRgn(HWND hwnd, HRGN hrgn, Boolean redraw)
{
    WindowTarget* t = windowFromHandle(hwnd);
    if (!t)
        return 0;
    if (hrgn == 0) {
        t->setWindowRegion(std::nullopt);
    } else {
        gdi::Region* r = gdi::region(hrgn);
        if (!r)
            return 0;
        t->setWindowRegion(r->region);
        // The window owns the region now: the handle is no longer the caller's.
        releaseHandle(hrgn, HandleKind::Region);
    }
    if (redraw && t->widget())
        t->widget()->update();
    return 1;
}

HWND SetCapture(HWND hwnd)
{
    Capture& c = capture();
    HWND previous = windowFromHandle(c.hwnd) ? c.hwnd : 0;
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return previous;
    if (c.hwnd != hwnd)
        endCapture();
    c.hwnd = hwnd;
    c.widget = w;
    w->installEventFilter(&c.watcher);
    if (canGrab(w))
        w->grabMouse();
    return previous;
}

HWND GetCapture()
{
    Capture& c = capture();
    return windowFromHandle(c.hwnd) ? c.hwnd : 0;
}

Boolean ReleaseCapture()
{
    endCapture();
    return true;
}

HWND GetFocus()
{
    // The focus may sit in an inner widget of a control (an edit's line):
    // the control is the nearest widget with a handle.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (HWND h = handleOfWidget(w))
            return h;
    return 0;
}

Long GetWindowLongA(HWND hwnd, Long index)
{
    WindowTarget* t = windowFromHandle(hwnd);
    if (!t)
        return 0;
    if (index == GWL_STYLE)
        return Long(t->styleWord());
    if (index == GWL_EXSTYLE)
        return Long(t->exStyleWord());
    return 0;
}

Long SetWindowLongA(HWND hwnd, Long index, Long value)
{
    WindowTarget* t = windowFromHandle(hwnd);
    if (!t)
        return 0;
    Long previous = GetWindowLongA(hwnd, index);
    if (index == GWL_STYLE)
        t->setStyleWord(ULong(value));
    else if (index == GWL_EXSTYLE)
        t->setExStyleWord(ULong(value));
    else
        return 0;
    return previous;
}

Long SendMessageA(HWND hwnd, ULong message, ULong wParam, ULong lParam)
{
    return windowMessage(hwnd, message, wParam, lParam, nullptr);
}

Long SendMessageA(HWND hwnd, ULong message, ULong wParam, TOOLINFOA& info)
{
    return windowMessage(hwnd, message, wParam, 0, &info);
}

Long SendMessageA(HWND hwnd, ULong message, ULong wParam, MSG& msg)
{
    return windowMessage(hwnd, message, wParam, 0, &msg);
}

Long SendMessageA(HWND hwnd, ULong message, ULong wParam, std::string& text)
{
    // A text by reference is a buffer of its current length at an address.
    memory::ScopedBlock block = memory::ScopedBlock::text(text);
    Long result = windowMessage(hwnd, message, wParam, block.address(), nullptr);
    memory::read(block.address(), text.data(), ULong(text.size()));
    text.resize(std::strlen(text.c_str()));
    return result;
}

Boolean AnimateWindow(HWND hwnd, ULong time, ULong flags)
{
    QWidget* w = widgetOf(hwnd);
    if (!w)
        return false;
    QWidget* window = w->window();
    bool hiding = flags & AW_HIDE;
    if (!(flags & AW_BLEND) || !canFade() || time == 0) {
        window->setVisible(!hiding);
        return true;
    }
    // The fade blocks the caller for its length, as on Windows.
    if (!hiding) {
        window->setWindowOpacity(0.0);
        window->show();
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64(time)) {
        double f = double(clock.elapsed()) / double(time);
        window->setWindowOpacity(hiding ? 1.0 - f : f);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(15);
    }
    if (hiding)
        window->hide();
    window->setWindowOpacity(1.0);
    return true;
}

Integer GetKeyState(Long virtualKey)
{
    KeyTracker* t = KeyTracker::instance();
    int state = 0;
    if (keyIsDown(int(virtualKey)))
        state |= 0x8000;
    if (t && t->isToggled(int(virtualKey)))
        state |= 0x0001;
    return Integer(std::int16_t(state));
}

Integer GetAsyncKeyState(Long virtualKey)
{
    return Integer(std::int16_t(keyIsDown(int(virtualKey)) ? 0x8000 : 0));
}

} // namespace rt::win32
