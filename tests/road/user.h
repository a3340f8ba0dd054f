#pragma once
// The user's hands for the walk: controls are found on screen by their names,
// and every press, key, pick and drag goes to the Qt widget that the runtime
// shows for the control, the way a mouse and a keyboard reach it.
#include <QPoint>
#include <QString>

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

// A left click in the middle of the control (or at `at`, in widget pixels).
void click(rt::DragObject* control);
void clickAt(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void doubleClickAt(QWidget* widget, QPoint at);

// Keys to the widget that has the keyboard focus.
void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
// Types `text` character by character into the focused widget (CR LF and LF
// as the Enter key).
void type(const std::string& text);

// Clicks into an edit, selects what it holds and types `text` over it.
void typeInto(rt::DragObject* edit, const std::string& text);

// Picks the tab of page `index` (1-based) on the tab control's strip.
void pickTab(rt::Tab* tab, int index);

// List boxes: the entry with the text `entry`, 1-based, 0 when there is none;
// a click (with Ctrl to add to the selection) and a double click on it.
int entryIndex(rt::ListBox* list, const std::string& entry);
void pickEntry(rt::ListBox* list, const std::string& entry, bool adding);
void doubleClickEntry(rt::ListBox* list, const std::string& entry);

// Report controls: a point of the widget over `object` in `row`, found by
// hit-testing the report as shown; false when no pixel shows it.
bool pointOver(rt::ReportControl* report, const std::string& object, long row, QPoint& at);
// Clicks the object; with an editable column this opens its editor.
bool clickObject(rt::ReportControl* report, const std::string& object, long row);

// Scroll bars: a drag of the thumb towards `value`, then clicks on the
// arrows until the control's position is `value` (at most `maxClicks`).
void scrollTo(rt::ScrollBar* bar, int value, int maxClicks = 500);

// Lets queued and posted work run (posted events, deferred deletes, timers
// that are due) without waiting.
void settle();
// Runs the event loop for `ms` milliseconds.
void wait(int ms);

} // namespace road
