#pragma once
// The pointer as the window system moves it: a move warps the cursor and the
// platform delivers it with the buttons held; a press or release goes to the
// top-level window under the cursor and Qt routes it from there (grabs,
// implicit grabs and enter/leave included), so the controls receive exactly
// what a user's hand would give them.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

// The window system's entry for mouse input (the one Qt's own test library
// uses).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace pointer {

inline int& clock()
{
    static int t = 1000;
    return t;
}

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Moves the pointer to a point of `w` (its pixels). Outside every window
// the headless platform drops the move; a window system hands it to the
// window that the held button belongs to, and so does this.
inline void moveTo(QWidget* w, QPoint at)
{
    const QPoint global = w->mapToGlobal(at);
    QCursor::setPos(global);
    settle();
    QWindow* window = w->window()->windowHandle();
    if (!QGuiApplication::topLevelAt(global) && QGuiApplication::mouseButtons() != Qt::NoButton) {
        // A quarter pixel apart from where the cursor was set, or Qt takes
        // it for a repeat of the move it has just dropped.
        const QPointF there = QPointF(global) + QPointF(0.25, 0.25);
        qt_handleMouseEvent(window, window->mapFromGlobal(there), there, QGuiApplication::mouseButtons(),
                            Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, ++clock());
        settle();
    }
}

inline void button(QWidget* w, QEvent::Type type)
{
    QWindow* window = w->window()->windowHandle();
    QPoint global = QCursor::pos();
    Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    clock() += 500; // never a double click
    qt_handleMouseEvent(window, QPointF(window->mapFromGlobal(global)), QPointF(global), held, Qt::LeftButton,
                        type, Qt::NoModifier, clock());
    settle();
}

// Presses and releases the left button where the pointer is; `w` names the
// top-level window that receives it.
inline void press(QWidget* w) { button(w, QEvent::MouseButtonPress); }
inline void release(QWidget* w) { button(w, QEvent::MouseButtonRelease); }

} // namespace pointer
