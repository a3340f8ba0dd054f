#pragma once
// Key and mouse-button state as the runtime follows it, and the capture's
// bookkeeping when a window goes away. Used by window_target.cpp and user32.
#include <Qt>

#include <cstdint>
#include <functional>

#include "core/types.h"

class QKeyEvent;

namespace rt::win32 {

// Installs the application event filter that follows key presses and
// releases; on X11 it asks the server for auto-repeat as presses only (see
// x11_keyboard.h); key_tracker.h holds the tracker. Safe to call repeatedly.
void installInputTracking();

// What a key event is. The one place that decides it, for every window,
// control and dialog of the runtime: a press of a key that is down already
// is its auto-repeat whether or not the platform flagged it (a key held
// since before a window or dialog appeared does nothing new there until it
// has really been released); a release the platform flagged as the first
// half of an auto-repeat pair is no release. The same event asked again
// (on its way from the window to the focused widget and its parents)
// answers the same.
enum class KeyStroke { press, repeat, release, repeatRelease };
KeyStroke keyStroke(const QKeyEvent* e);
// The number of the key event delivery under way: each key event handed to
// an object from outside (by the window system, or sent) counts one; its
// hops on to the parents of its first receiver share it.
std::uint64_t keyDelivery();
// True while the key (a VK code) is down. A mouse button whose press handed
// a window's move to the window system counts as up until its next press.
bool keyIsDown(int virtualKey);
// The buttons of `reported` (the buttons a mouse event carries) that are
// held as keyIsDown tells them: a button released where the program could
// not see it (beside its windows, after it let the pointer go) is not.
Qt::MouseButtons buttonsHeld(Qt::MouseButtons reported);
// The Windows virtual-key code of a Qt key, for the keys programs test; 0
// for any other.
int virtualKeyOf(int qtKey);
// Runs `step` once from inside the next loop that follows the mouse with a
// window (a drag of a caption where the window system cannot move windows),
// after it has taken the mouse: a caller can play the moves and the release
// against that loop whatever the machine's speed. A drag that the window
// system takes, or a release before the loop starts, leaves it waiting.
void onNextDragLoop(std::function<void()> step);
// A window handle was forgotten: a capture it held ends.
void windowForgotten(ULong hwnd);

} // namespace rt::win32
