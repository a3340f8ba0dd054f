#pragma once
// Windows, user objects and tab pages hold controls: they create them in the
// order the program's `create` names them, keep them in the `Control` array
// in that order and destroy them in the same order.
#include <utility>
#include <vector>

#include "ui/dragobject.h"

namespace rt {

class Visual;

class Container {
public:
    virtual ~Container() = default;

    // The controls in creation order (independent of their stacking).
    std::vector<DragObject*> Control;

    // Creates a control of type T on this container at X, Y with Width x
    // Height (layout units) and appends it to `Control`.
    template <class T, class... Args>
    T* insert(Long x, Long y, Long width, Long height, Args&&... args)
    {
        T* c = new T(std::forward<Args>(args)...);
        c->X.assignQuiet(x);
        c->Y.assignQuiet(y);
        c->Width.assignQuiet(width);
        c->Height.assignQuiet(height);
        adopt(c);
        return c;
    }

    virtual Visual& containerVisual() = 0;

protected:
    void adopt(DragObject* control);
    // After a control joined (tab controls hide their other pages).
    virtual void adopted(DragObject* control) {}
    void constructControls();
    void destructControls();
};

} // namespace rt
