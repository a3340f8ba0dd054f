#include "ui/dialog_owner.h"

#include <QApplication>
#include <QWidget>

#include <vector>

#include "ui/window.h"

namespace rt::ui {

QWidget* dialogOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->window();
    // Not every platform says which window is active (Wayland may not yet,
    // just after a window came up): the newest window that shows stands in.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const std::vector<Window*> open = Window::openWindows();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        QWidget* w = (*it)->widget();
        if (w && w->isWindow() && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace rt::ui
