/*
 * Adopted controls get their widget at once; constructControls and destructControls then walk
 * `Control` in creation order.
 */
#include "ui/container.h"

#include <QWidget>

namespace rt {

void Container::adopt(DragObject* control)
{
    Control.push_back(control);
    control->attach(this, containerVisual().parentWidgetForChildren());
    adopted(control);
}

void Container::constructControls()
{
    for (DragObject* c : Control)
        c->construct();
    DragObject::orderTabStops(Control);
}

void Container::destructControls()
{
    std::vector<DragObject*> controls;
    // Swapped out first, so `Control` is already empty while the destructors run.
    controls.swap(Control);
    for (DragObject* c : controls) {
        c->destruct();
        delete c;
    }
}

} // namespace rt
