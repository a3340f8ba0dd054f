/*
 * Opens, frames, shows and closes the program's windows, and ends the application when the last
 * window closes. `openWindow` builds a `WindowWidget`, derives `style_` from the frame properties,
 * then has `applyFrame` and `applyGeometry` turn that style and the layout units into Qt flags and
 * pixels. It then registers the window and runs `create`, the controls and `open`. A Response
 * window then blocks in a nested event loop until `closeWindow` quits it. `closeWindow` runs the
 * close sequence once, removes the window from the shared registry and modal-loop map, and posts
 * the object's deletion. `Halt` closes every open window silently and then runs the halt handler.
 */
#include "ui/window.h"

#include "core/clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "core/colors.h"
#include "ui/commandbutton.h"
#include "ui/dialog_owner.h"
#include "ui/units.h"

namespace rt {

namespace {
// Windows style bits: `designedStyle` builds `style_` from them, and `applyFrame` and
// `applyGeometry` read them back.
constexpr ULong WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                WS_CLIPCHILDREN = 0x02000000, WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000,
                WS_DLGFRAME = 0x00400000, WS_SYSMENU = 0x00080000, WS_THICKFRAME = 0x00040000,
                WS_MINIMIZEBOX = 0x00020000, WS_MAXIMIZEBOX = 0x00010000;

// Open windows in the order they opened; `closeWindow` and the destructor take a window out, and
// an empty registry after a real close ends the event loop.
std::vector<Window*>& registry()
{
    static std::vector<Window*> open;
    return open;
}

// Ends the application's event loop. Only a running loop is told: an exit
// without one would make every later event loop end at once.
void endEventLoop()
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// Runs at the end of `Halt`, after the windows are closed; by default it ends the event loop, and
// `setHaltHandler` replaces it.
std::function<void()>& haltHandler()
{
    static std::function<void()> h = [] { endEventLoop(); };
    return h;
}

// A window's client area: shows the retained surface (erased, then painted
// by the program), with the controls above it.
class WindowWidget : public ui::PlainWidget {
public:
    WindowWidget(Window* owner, QWidget* parent, Qt::WindowFlags flags) : ui::PlainWidget(parent, flags), owner_(owner)
    {
        // `paintCycle` fills the whole surface before showing it, so Qt need not erase the widget
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintCycle(p);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // The system's close command runs the whole close sequence; the
        // widget itself goes with the window object.
        e->ignore();
        if (!owner_->isClosing())
            Close(owner_);
    }

private:
    Window* owner_;
};

// The nested loop each open Response window runs; the pointer is to a local in `openWindow`, valid
// while its `exec` blocks, and `closeWindow` quits and drops it.
std::map<Window*, QEventLoop*>& modalLoops()
{
    static std::map<Window*, QEventLoop*> loops;
    return loops;
}
} // namespace

Window::Window(std::string className) : Visual(std::move(className), "window")
{
    BackColor.assignQuiet(0x04000000);
    Title.onChange([this] {
        if (widget())
            widget()->setWindowTitle(QString::fromStdString(Title));
    });
    // Rebuilds the whole style from the properties, so style bits set earlier through
    // `setStyleWord` are lost on any frame property change.
    auto frame = [this] {
        style_ = designedStyle();
        applyFrame();
    };
    TitleBar.onChange(frame);
    ControlMenu.onChange(frame);
    MinBox.onChange(frame);
    MaxBox.onChange(frame);
    Resizable.onChange(frame);
    Border.onChange(frame);
    WindowState.onChange([this] {
        QWidget* w = widget();
        // Before the window opened, `openWindow` applies `WindowState` itself when it first shows
        // the widget.
        if (!w || !opened_)
            return;
        if (WindowState == Minimized)
            w->showMinimized();
        else if (WindowState == Maximized)
            w->showMaximized();
        else
            w->showNormal();
    });
}

Window::~Window()
{
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Window*> Window::openWindows() { return registry(); }

// Example: a Popup with TitleBar and ControlMenu gives WS_CLIPCHILDREN | WS_POPUP | WS_CAPTION |
// WS_SYSMENU, plus WS_VISIBLE when Visible. WS_CAPTION includes the WS_BORDER bit, so a title bar
// makes Border irrelevant.
ULong Window::designedStyle() const
{
    ULong s = WS_CLIPCHILDREN;
    if (WindowType == Popup || WindowType == Response)
        s |= WS_POPUP;
    if (WindowType == Child)
        s |= WS_CHILD;
    if (TitleBar)
        s |= WS_CAPTION;
    else if (Border)
        s |= WS_BORDER;
    if (ControlMenu)
        s |= WS_SYSMENU;
    if (MinBox)
        s |= WS_MINIMIZEBOX;
    if (MaxBox)
        s |= WS_MAXIMIZEBOX;
    if (Resizable)
        s |= WS_THICKFRAME;
    if (Visible)
        s |= WS_VISIBLE;
    return s;
}

void Window::styleChanged()
{
    applyFrame();
}

void Window::applyFrame()
{
    QWidget* w = widget();
    if (!w || !w->isWindow())
        return;
    // Keeps only the window type (window, dialog, plain widget) and rebuilds every hint from the
    // style.
    Qt::WindowFlags f = w->windowFlags() & Qt::WindowType_Mask;
    // Without a border (and so without a title bar) the window is frameless.
    if (!(style_ & WS_BORDER) && !(style_ & WS_THICKFRAME)) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint;
        // Both caption bits must be set: Border alone sets only the WS_BORDER half, which gives a
        // frame without a title.
        if ((style_ & WS_CAPTION) == WS_CAPTION)
            f |= Qt::WindowTitleHint;
        if (style_ & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style_ & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if (style_ & WS_MAXIMIZEBOX)
            f |= Qt::WindowMaximizeButtonHint;
    }
    // `setWindowFlags` hides a shown widget, so it is shown again afterwards.
    bool shown = w->isVisible();
    w->setWindowFlags(f);
    // A window that cannot be resized keeps its current size fixed; a resizable one has its limits
    // lifted.
    if (!(style_ & (WS_THICKFRAME)))
        w->setFixedSize(w->size());
    else
        w->setMinimumSize(0, 0), w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (shown)
        w->show();
}

void Window::applyGeometry()
{
    QWidget* w = widget();
    if (!w)
        return;
    // Keeps `followResize` and `followMove` from writing the rounded pixels back into the units.
    inGeometryUpdate_ = true;
    QSize size(ui::unitsToPx(Width, true), ui::unitsToPx(Height, false));
    // Once a size is fixed, a plain `resize` cannot change it, so a fixed window takes its new
    // size through `setFixedSize`.
    if (!(style_ & WS_THICKFRAME) && w->isWindow())
        w->setFixedSize(size);
    else
        w->resize(size);
    w->move(ui::unitsToPx(X, true), ui::unitsToPx(Y, false));
    inGeometryUpdate_ = false;
}

void Window::applyLook()
{
    if (QWidget* w = widget()) {
        QPalette pal = w->palette();
        QColor c = resolveColor(BackColor);
        // A fully transparent colour leaves the palette's own window colour.
        if (c.alpha())
            pal.setColor(QPalette::Window, c);
        w->setPalette(pal);
        w->update();
    }
}

namespace {
// The visible, enabled command button marked Default (Enter) or Cancel (Esc).
CommandButton* findButton(const std::vector<DragObject*>& controls, bool cancel)
{
    // Depth first through nested containers; the first match in `Control` order wins.
    for (DragObject* c : controls) {
        if (auto* b = dynamic_cast<CommandButton*>(c)) {
            if ((cancel ? b->Cancel : b->Default) && b->widget() && b->widget()->isVisible()
                && b->widget()->isEnabled())
                return b;
        } else if (auto* box = dynamic_cast<Container*>(c)) {
            if (CommandButton* b = findButton(box->Control, cancel))
                return b;
        }
    }
    return nullptr;
}
} // namespace

bool Window::standardEvent(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(e)->key();
        bool enter = key == Qt::Key_Return || key == Qt::Key_Enter, escape = key == Qt::Key_Escape;
        if (enter || escape) {
            if (CommandButton* b = findButton(Control, escape)) {
                // Clicks the button as the user would, and consumes the key so nothing else sees
                // it.
                static_cast<QPushButton*>(b->widget())->click();
                return true;
            }
        }
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::LeftButton) {
            QPoint pos = widget()->mapFromGlobal(me->globalPosition().toPoint());
            ULong flags = MK_LBUTTON | ((me->modifiers() & Qt::ShiftModifier) ? MK_SHIFT : 0)
                          | ((me->modifiers() & Qt::ControlModifier) ? MK_CONTROL : 0);
            Integer x = Integer(pixelsX(pos.x())), y = Integer(pixelsY(pos.y()));
            // Runs after any bound message event and the standard mouse events; returning false
            // lets the press go on.
            runHandler(this, "clicked", [&] { return clicked(flags, x, y); });
        }
    }
    return false;
}

Integer Window::Timer(Double seconds)
{
    // Made once. It holds an `ObjectRef`, so a tick after the window is gone does nothing, and no
    // `timer` event runs while the window closes.
    if (!timer_) {
        ObjectRef self(this);
        timer_ = std::make_unique<clock::RepeatingTimer>([self] {
            auto* w = self.as<Window>();
            if (w && !w->closing_)
                runHandler(w, "timer", [w] { return w->timer(); });
        });
    }
    // Zero or less stops the timer; 0.5 seconds starts it at 500 ms.
    if (seconds <= 0)
        timer_->stop();
    else
        timer_->start(int(seconds * 1000));
    return 1;
}

Integer Window::openWindow(Window* parent, std::function<void()> forget)
{
    forget_ = std::move(forget);
    Qt::WindowFlags flags = Qt::Window;
    QWidget* parentWidget = parent ? parent->widget() : nullptr;
    // A response window without a parent belongs to the window it was
    // opened from: it stays above that window, also on Wayland.
    if (!parentWidget && WindowType == Response)
        parentWidget = ui::dialogOwner();
    if (WindowType == Child)
        flags = Qt::Widget;
    else if (WindowType == Response)
        flags = Qt::Dialog;
    // Only Child, Response and Popup windows get a parent widget; the others are top-level.
    auto* w = new WindowWidget(this, WindowType == Child || WindowType == Response || WindowType == Popup
                                         ? parentWidget : nullptr,
                               flags);
    if (WindowType == Response)
        w->setWindowModality(Qt::ApplicationModal);
    w->setWindowTitle(QString::fromStdString(Title));
    style_ = designedStyle();
    setWidget(w);
    applyFrame();
    applyGeometry();
    registry().push_back(this);

    // Tells whether a handler below closed the window and so deleted the widget.
    QPointer<QWidget> guard(w);
    runHandler(this, "create", [this] { create(); return Long(0); });
    constructControls();
    runHandler(this, "open", [this] { return open(); });
    // The window closed during `open`: it is neither shown nor given a modal loop.
    if (closing_ || !guard)
        return 1;
    opened_ = true;
    if (Visible) {
        if (WindowState == Minimized)
            w->showMinimized();
        else if (WindowState == Maximized)
            w->showMaximized();
        else
            w->show();
    }
    if (WindowType == Response) {
        QEventLoop loop;
        modalLoops()[this] = &loop;
        // Blocks until `closeWindow` quits the loop, so for a Response window `openWindow` returns
        // only after it closed.
        loop.exec();
    }
    return 1;
}

Integer Window::closeWindow(bool raiseClose)
{
    // A second close during the sequence, from a handler or the system close command, does
    // nothing.
    if (closing_)
        return 1;
    closing_ = true;
    if (raiseClose)
        runHandler(this, "close", [this] { return close(); });
    if (timer_)
        timer_->stop();
    if (QWidget* w = widget())
        w->hide();
    runHandler(this, "destroy", [this] { destroy(); return Long(0); });
    destructControls();
    if (forget_)
        forget_();
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    // Ends the nested loop of a Response window, which lets its `openWindow` return.
    auto loop = modalLoops().find(this);
    if (loop != modalLoops().end()) {
        loop->second->quit();
        modalLoops().erase(loop);
    }
    timer_.reset();
    destroyWidget();
    // The application ends with its last window (once the current event is
    // over, so that a window opened by this close keeps it running).
    if (r.empty() && raiseClose && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            // Checked again because a window opened while the pending close event finished keeps
            // the application running.
            if (registry().empty())
                endEventLoop();
        });
    // The object outlives the handler that closed it.
    ObjectRef self(this);
    // Deletion waits for the posted queue, so the handler that called `Close` can still return
    // through this object.
    PostedQueue::post([self] { delete self.as<Window>(); });
    return 1;
}

Integer Close(Window* window)
{
    if (!IsValid(window))
        throw RuntimeError("Close: invalid window");
    return window->closeWindow(true);
}

void Halt()
{
    // References are taken first because each close changes the registry; `raiseClose` is false,
    // so no `close` events run and no end-of-application check is queued.
    std::vector<ObjectRef> open;
    for (Window* w : Window::openWindows())
        open.emplace_back(w);
    for (const ObjectRef& ref : open)
        if (auto* w = ref.as<Window>())
            w->closeWindow(false);
    if (haltHandler())
        haltHandler()();
}

void setHaltHandler(std::function<void()> handler)
{
    haltHandler() = std::move(handler);
}

} // namespace rt
