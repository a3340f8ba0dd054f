#pragma once
// The user's hands for the walk: controls are found on screen by their names,
// and every press, key, pick and drag goes to the Qt widget that the runtime
// shows for the control, the way a mouse and a keyboard reach it.
#include <QPoint>
#include <QString>
#include <QStringList>

#include <string>

#include "ui/ui.h"

class QWidget;

namespace road {

// The control at `path` below `root`: names joined by dots, each looked up
// in the `Control` array of the one before ("tab_1.tabpage_2.dw_2"). Null
// when a name is not there.
rt::DragObject* find(rt::Object* root, const std::string& path);

// Why a control cannot be used by the user right now ("" when it can): it
// is missing, hidden (itself or a parent) or disabled.
std::string unusable(rt::DragObject* control);

// What lies over the point `at` of `widget` on screen, when another widget
// of the window covers it there ("" when the point shows the widget).
std::string covered(QWidget* widget, QPoint at);

// A left click in the middle of the control (or at `at`, in widget pixels).
// Nothing is sent, and the answer says why, when something covers the point.
std::string click(rt::DragObject* control);
std::string clickAt(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
std::string doubleClickAt(QWidget* widget, QPoint at);

// A drag with the left button from `from` to `to` (pixels of `widget`),
// given to the window system's input queue as a real mouse's moves are, so
// that grabs, capture and the held button state are the platform's own; a
// program loop that follows the drag sees the moves and the release.
void drag(QWidget* widget, QPoint from, QPoint to);

// Keys to the widget that has the keyboard focus.
void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
// Types `text` character by character into the focused widget (CR LF and LF
// as the Enter key).
void type(const std::string& text);

// Clicks into an edit, selects what it holds and types `text` over it.
std::string typeInto(rt::DragObject* edit, const std::string& text);

// Picks the tab of page `index` (1-based) on the tab control's strip.
std::string pickTab(rt::Tab* tab, int index);

// List boxes: the entry with the text `entry`, 1-based, 0 when there is none;
// a click (with Ctrl to add to the selection) and a double click on it.
int entryIndex(rt::ListBox* list, const std::string& entry);
std::string pickEntry(rt::ListBox* list, const std::string& entry, bool adding);
std::string doubleClickEntry(rt::ListBox* list, const std::string& entry);

// Report controls: a point of the widget over `object` in `row`, found by
// hit-testing the report as shown; false when no pixel shows it.
bool pointOver(rt::ReportControl* report, const std::string& object, long row, QPoint& at);
// Clicks the object; with an editable column this opens its editor.
std::string clickObject(rt::ReportControl* report, const std::string& object, long row);

// Scroll bars: a drag of the thumb towards `value`, then clicks on the
// arrows until the control's position is `value` (at most `maxClicks`).
std::string scrollTo(rt::ScrollBar* bar, int value, int maxClicks = 500);

// Runs xdotool with `args` on the X server of DISPLAY and waits for it to
// end; true when it did what it was told.
bool xdotool(const QStringList& args);

// Where the point `local` of `widget` lies on the X screen that xdotool
// drives. A Wayland compositor's output lies at that screen's origin, and
// the compositor (weston's kiosk shell, as scripts/wayland_walk.sh starts
// it) centres the window on it.
QPoint onXScreen(QWidget* widget, QPoint local);

// Why xdotool's pointer and keys cannot reach the program through a Wayland
// compositor here ("" when they can): the program does not run on Wayland,
// or xdotool or the X server that the compositor draws on is missing.
std::string whyNoWaylandWalk();

// Lets queued and posted work run (posted events, deferred deletes, timers
// that are due) without waiting.
void settle();
// Runs the event loop for `ms` milliseconds.
void wait(int ms);

} // namespace road
