/*
 * Drives the application's windows from tests the way a user would: it finds controls by dotted
 * paths of class names, checks they can take input, and feeds them mouse and keyboard events
 * marked as coming from the window system. Clicks first check what covers the point, then go to
 * the deepest child widget under it. Drags go through the window system's input queue on timers
 * instead, since a press may run its own loop. Keys go to whichever widget holds the focus.
 * Helpers for tabs, list entries, report objects and scroll bars build on these, and most of the
 * string-returning ones give an empty string on success and a reason otherwise.
 */
#include "road/user.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

#include "report/render.h"
#include "report/widget.h"
#include "support/scroll_bar_part.h"

// The window system's input queue, as the test library feeds it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace road {

namespace {

// Splits on every dot, so "main.ok" gives {"main","ok"}, a name without dots gives itself alone,
// and a trailing dot gives an empty last piece.
std::vector<std::string> split(const std::string& path)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        // With no dot left, npos as the length takes the rest of the string.
        out.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return out;
        start = dot + 1;
    }
}

// Events are marked as coming from the window system, as a real mouse's and
// keyboard's do (only such a press moves the keyboard focus to what it
// hits), and handed to the application as the window system's are; sendEvent
// would take the mark away again.
void deliver(QWidget* w, QEvent& e)
{
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers)
{
    // The button is always the left one; `held` tells what is still down after the event, which is
    // why callers pass NoButton for a release.
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, modifiers);
    deliver(w, e);
}

// The widget that takes the mouse at `at` inside `w` (a child drawn over it,
// such as a list's viewport or a button's face), and the point in it.
QWidget* target(QWidget* w, QPoint& at)
{
    // With no child at the point, `w` itself takes the event and `at` stays as given.
    QWidget* child = w->childAt(at);
    if (!child)
        return w;
    at = child->mapFrom(w, at);
    return child;
}

// The control of `root` (at any depth) that shows the widget `w`.
rt::DragObject* ownerOf(rt::Object* root, QWidget* w)
{
    // Searches depth-first in Control order and returns the first match; objects that are not
    // containers have no children to search.
    auto* container = dynamic_cast<rt::Container*>(root);
    if (!container)
        return nullptr;
    for (rt::DragObject* c : container->Control) {
        if (!c)
            continue;
        if (c->widget() == w)
            return c;
        if (rt::DragObject* inner = ownerOf(c, w))
            return inner;
    }
    return nullptr;
}

// Timestamps of the input queue's events, rising.
int& eventTime()
{
    // One counter shared by every drag; each queued event pre-increments it, so timestamps keep
    // rising across calls.
    static int t = 1000;
    return t;
}

} // namespace

// Each piece must name a direct child of the previous level; at each level the first child with
// that class name wins, so duplicates resolve to the earliest in Control. It gives null as soon as
// a level has no match or is not a container.
rt::DragObject* find(rt::Object* root, const std::string& path)
{
    rt::Object* at = root;
    rt::DragObject* found = nullptr;
    for (const std::string& name : split(path)) {
        auto* container = dynamic_cast<rt::Container*>(at);
        if (!container)
            return nullptr;
        // Reset so that a level without a match returns null rather than the previous level's
        // control.
        found = nullptr;
        for (rt::DragObject* c : container->Control)
            if (c && c->ClassName() == name) {
                found = c;
                break;
            }
        if (!found)
            return nullptr;
        at = found;
    }
    return found;
}

// Checks run in this order and the first failing one is reported; an empty string means a click
// may go ahead.
std::string unusable(rt::DragObject* control)
{
    if (!control)
        return "it is not there";
    if (!control->Enabled)
        return control->ClassName() + " is disabled";
    QWidget* w = control->widget();
    if (!w)
        return control->ClassName() + " has no widget";
    // Both flags are checked: the widget counts as hidden when any of its parent widgets is
    // hidden, even if the control's own flag is set.
    if (!control->Visible || !w->isVisible())
        return control->ClassName() + " is not visible";
    if (!w->isEnabled())
        return control->ClassName() + " does not take input";
    return "";
}

// Hit-tests in the top-level window's coordinates; a hit on the widget itself or on one of its
// descendants means nothing covers the point, and so does a point where no child lies.
std::string covered(QWidget* widget, QPoint at)
{
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, at));
    if (!hit || hit == widget || widget->isAncestorOf(hit))
        return "";
    // Name the control that lies on top: the one whose widget is the hit
    // one or its nearest parent.
    for (QWidget* w = hit; w && w != top; w = w->parentWidget())
        for (rt::Window* window : rt::Window::openWindows())
            if (rt::DragObject* c = ownerOf(window, w))
                return "it lies under " + c->ClassName();
    // No control owns the covering widget or any parent below the top-level, so the Qt class name
    // is given instead.
    return std::string("it lies under a ") + hit->metaObject()->className();
}

std::string clickAt(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers)
{
    if (std::string under = covered(widget, at); !under.empty())
        return under;
    QWidget* w = target(widget, at);
    // The press may destroy the widget (a button that closes its dialog, say); the guard then
    // skips the release.
    QPointer<QWidget> alive(w);
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    if (alive)
        mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    // Lets work posted by the click run before the caller checks the outcome.
    settle();
    return "";
}

std::string doubleClickAt(QWidget* widget, QPoint at)
{
    if (std::string under = covered(widget, at); !under.empty())
        return under;
    QWidget* w = target(widget, at);
    QPointer<QWidget> alive(w);
    // Press, release, double-click, release: a double click arrives in this order, so handlers
    // that count presses see two.
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
    if (alive)
        mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier);
    if (alive)
        mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::NoModifier);
    if (alive)
        mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton, Qt::NoModifier);
    settle();
    return "";
}

std::string click(rt::DragObject* control)
{
    QWidget* w = control->widget();
    // The control's window is made active before the click.
    if (QWidget* top = w->window())
        top->activateWindow();
    return clickAt(w, w->rect().center());
}

// Unlike clicks, the events pass through the window system's input queue, so the pointer moves and
// the press may grab it as a real one would. Without a native window nothing is sent.
void drag(QWidget* widget, QPoint from, QPoint to)
{
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (!window)
        return;
    // Window-relative points are taken at the time of each event: the
    // window itself may move under the pointer.
    const QPoint startGlobal = widget->mapToGlobal(from);
    const QPoint endGlobal = widget->mapToGlobal(to);
    auto send = [window, top](QPoint global, Qt::MouseButtons held, Qt::MouseButton button, QEvent::Type type) {
        // The window's origin is read at each event, so a window being dragged along still gets
        // correct local points.
        const QPointF local = QPointF(global - top->mapToGlobal(QPoint(0, 0)));
        QCursor::setPos(global); // the pointer is where the mouse is
        qt_handleMouseEvent(window, local, QPointF(global), held, button, type, Qt::NoModifier, ++eventTime());
    };
    // The press may start a loop of its own that follows the pointer until
    // the release: the moves and the release come from timers inside it.
    const int steps = 4;
    // For a drag from (0,0) to (100,0), moves arrive at 20, 40, 60 and 80 ms at x = 25, 50, 75 and
    // 100, and the release at 100 ms.
    for (int i = 1; i <= steps; ++i)
        QTimer::singleShot(20 * i, [=] {
            send(startGlobal + (endGlobal - startGlobal) * i / steps, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
        });
    QTimer::singleShot(20 * (steps + 1),
                       [=] { send(endGlobal, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease); });
    // The press is sent last: if it blocks in a loop of its own, the timers queued above are what
    // end it.
    send(startGlobal, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    // Waits past the release at 100 ms, so the whole drag has been handled even when the press
    // started no loop.
    wait(20 * (steps + 2));
}

// Without a focus widget the key is dropped silently. The release is skipped when the press
// destroyed the widget.
void key(int k, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    QPointer<QWidget> alive(w);
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    deliver(w, press);
    if (alive) {
        QKeyEvent release(QEvent::KeyRelease, k, modifiers, text);
        deliver(w, release);
    }
}

// One key per character: '\r' is dropped and '\n' becomes Return, so "\r\n" yields a single
// Return.
void type(const std::string& text)
{
    const QString all = QString::fromStdString(text);
    for (int i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            key(Qt::Key_Return, Qt::NoModifier, "\r");
            continue;
        }
        QString one(c);
        // A surrogate pair travels as one event's text, as one character does.
        if (c.isHighSurrogate() && i + 1 < all.size())
            one += all[++i];
        // ASCII letters map to their key codes by upper-casing, e.g. 'a' gives 0x41, Key_A; any
        // other character gets code 0 and relies on its text.
        const int code = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        key(code, Qt::NoModifier, one);
    }
    settle();
}

// Clicks the edit, requires the focus to land on it or one of its children, then clears it with
// select-all and Delete before typing.
std::string typeInto(rt::DragObject* edit, const std::string& text)
{
    if (std::string why = click(edit); !why.empty())
        return why;
    QWidget* focus = QApplication::focusWidget();
    if (focus != edit->widget() && !edit->widget()->isAncestorOf(focus))
        return "a click does not give it the keyboard focus";
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(text);
    return "";
}

// Clicks the centre of the box the tab widget lays out for that index; target() then passes the
// click to the child lying there.
std::string pickTab(rt::Tab* tab, int index)
{
    for (const rt::Tab::TabBox& box : tab->layoutTabs())
        if (box.index == index) {
            // The strip is the tab widget's child that lies under its tabs.
            return clickAt(tab->widget(), box.rect.center());
        }
    return "the strip shows no tab " + std::to_string(index);
}

// Indexes are 1-based; 0 means no entry has that text, and with duplicates the first wins.
int entryIndex(rt::ListBox* list, const std::string& entry)
{
    for (int i = 1; i <= list->TotalItems(); ++i)
        if (list->ItemText(i) == entry)
            return i;
    return 0;
}

std::string pickEntry(rt::ListBox* list, const std::string& entry, bool adding)
{
    auto* view = qobject_cast<QListWidget*>(list->widget());
    const int i = entryIndex(list, entry);
    if (!view || i == 0)
        return list->ClassName() + " shows no entry " + entry;
    // The view's rows count from 0, the list's items from 1.
    QListWidgetItem* item = view->item(i - 1);
    // Scrolled into view first, so its rectangle lies inside the viewport and can be clicked.
    view->scrollToItem(item);
    const QPoint at = view->visualItemRect(item).center();
    // Control held adds the entry to the selection instead of replacing it.
    return clickAt(view->viewport(), at, adding ? Qt::ControlModifier : Qt::NoModifier);
}

std::string doubleClickEntry(rt::ListBox* list, const std::string& entry)
{
    auto* view = qobject_cast<QListWidget*>(list->widget());
    const int i = entryIndex(list, entry);
    if (!view || i == 0)
        return list->ClassName() + " shows no entry " + entry;
    QListWidgetItem* item = view->item(i - 1);
    view->scrollToItem(item);
    return doubleClickAt(view->viewport(), view->visualItemRect(item).center());
}

// Samples the viewport every 3 pixels and aims at the mean of the points that hit the object in
// that row, converting each pixel to report units for the hit test.
bool pointOver(rt::ReportControl* report, const std::string& object, long row, QPoint& at)
{
    rt::ReportWidget* w = report->reportWidget();
    if (!w)
        return false;
    QWidget* port = w->viewport();
    // Probe the visible area on a grid of points; the middle of the points
    // that hit the object is where the user aims.
    long sumX = 0, sumY = 0, hits = 0;
    for (int y = 1; y < port->height(); y += 3)
        for (int x = 1; x < port->width(); x += 3) {
            rt::report::Hit hit = rt::report::hitTest(w->view(), w->toUnits(QPoint(x, y)));
            if (hit.row == row && QString::fromStdString(hit.dwo.name).compare(QString::fromStdString(object),
                                                                              Qt::CaseInsensitive) == 0) {
                sumX += x;
                sumY += y;
                ++hits;
            }
        }
    if (hits == 0)
        return false;
    // Integer mean: hits at (10,4), (13,4), (10,7) and (13,7) sum to (46,22) over 4, giving
    // (11,5).
    at = QPoint(int(sumX / hits), int(sumY / hits));
    // The middle of an odd shape may lie outside it: take the nearest hit.
    rt::report::Hit hit = rt::report::hitTest(w->view(), w->toUnits(at));
    if (hit.dwo.name != object || hit.row != row) {
        // The rescan takes the first exact hit in top-to-bottom, left-to-right order.
        for (int y = 1; y < port->height(); y += 3)
            for (int x = 1; x < port->width(); x += 3) {
                rt::report::Hit h = rt::report::hitTest(w->view(), w->toUnits(QPoint(x, y)));
                if (h.row == row && h.dwo.name == object) {
                    at = QPoint(x, y);
                    return true;
                }
            }
    }
    return true;
}

// Fails with a reason when no sampled point of the viewport lies on the object in that row.
std::string clickObject(rt::ReportControl* report, const std::string& object, long row)
{
    QPoint at;
    if (!pointOver(report, object, row, at))
        return object + " of row " + std::to_string(row) + " is not on screen";
    return clickAt(report->reportWidget()->viewport(), at);
}

// Drags the thumb for the bulk of the way, then clicks the arrows at most maxClicks times until
// Position equals value; the events go straight to the scroll bar, not through the window system's
// queue.
std::string scrollTo(rt::ScrollBar* bar, int value, int maxClicks)
{
    auto* s = qobject_cast<QScrollBar*>(bar->widget());
    if (!s)
        return bar->ClassName() + " shows no scroll bar";
    auto rect = [&](QStyle::SubControl sc) { return testsupport::scrollBarPart(s, sc); };

    // The drag: press the thumb, move by the share of the groove, let go.
    const QRect thumb = rect(QStyle::SC_ScrollBarSlider);
    const QRect groove = rect(QStyle::SC_ScrollBarGroove);
    const bool across = s->orientation() == Qt::Horizontal;
    if (std::string under = covered(s, rect(QStyle::SC_ScrollBarSlider).center()); !under.empty())
        return under;
    // The thumb's travel along the groove; at 0 the thumb fills the groove and only the arrows are
    // used.
    const int span = (across ? groove.width() - thumb.width() : groove.height() - thumb.height());
    if (span > 0 && s->maximum() > s->minimum()) {
        // E.g. Position 0, value 50, range 0..100 and a 200-pixel span give a share of 0.5 and a
        // 100-pixel move.
        const double share = double(value - bar->Position) / double(s->maximum() - s->minimum());
        const int by = int(share * span);
        QPoint from = thumb.center();
        QPoint to = from + (across ? QPoint(by, 0) : QPoint(0, by));
        mouse(s, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
        mouse(s, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, Qt::NoModifier);
        mouse(s, QEvent::MouseMove, to, Qt::LeftButton, Qt::NoModifier);
        mouse(s, QEvent::MouseButtonRelease, to, Qt::NoButton, Qt::NoModifier);
        settle();
    }
    // The arrows for the last steps.
    for (int i = 0; i < maxClicks && bar->Position != value; ++i) {
        // Position is read again before each click, so an overshoot turns the direction around.
        const QRect arrow = rect(bar->Position < value ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
        mouse(s, QEvent::MouseButtonPress, arrow.center(), Qt::LeftButton, Qt::NoModifier);
        mouse(s, QEvent::MouseButtonRelease, arrow.center(), Qt::NoButton, Qt::NoModifier);
        settle();
    }
    return "";
}

// Runs it to completion; true only when it exits with code 0, false also when it cannot start or
// crashes.
bool xdotool(const QStringList& args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

QPoint onXScreen(QWidget* widget, QPoint local)
{
    // Off Wayland the widget's global position is used as it stands.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return widget->mapToGlobal(local);
    QWidget* window = widget->window();
    const QSize output = window->screen()->geometry().size();
    // On Wayland the window is taken to sit centred on its output: a 1920x1080 output and an
    // 800x600 window give origin (560,240).
    const QPoint origin((output.width() - window->width()) / 2, (output.height() - window->height()) / 2);
    return origin + widget->mapTo(window, local);
}

// Empty when a test that walks the pointer with xdotool can run here, otherwise the reason it
// cannot.
std::string whyNoWaylandWalk()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return "runs on a Wayland compositor only";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() || !std::getenv("DISPLAY"))
        return "needs xdotool and the X server the compositor draws on";
    return "";
}

void settle()
{
    // Three rounds, because work run in one round may post more.
    for (int i = 0; i < 3; ++i) {
        rt::PostedQueue::drain();
        // Widgets scheduled for deletion are deleted now, before the caller's next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void wait(int ms)
{
    // A nested loop lets timers fire during the wait, such as those a drag queues, before the
    // final settle.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    settle();
}

} // namespace road
