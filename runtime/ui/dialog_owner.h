#pragma once
// The window a new dialog belongs to. A dialog (a response window, a message
// box, a common dialog) is made transient for it, so that the window system
// keeps it above that window whatever is clicked, as every compositor does
// for a transient window and none has to for a plain modal one.
class QWidget;

namespace rt::ui {

// The modal window in front, else the active window, else the window opened
// last that is still shown; null when no window shows.
QWidget* dialogOwner();

} // namespace rt::ui
