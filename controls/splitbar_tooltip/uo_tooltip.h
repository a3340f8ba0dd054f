#pragma once
// Tip service of the drawn controls: a tip window made at the first
// registration; mouse moves are relayed to it.
#include "core/object.h"
#include "ui/ui.h"

class uo_tooltip : public rt::Object {
public:
    uo_tooltip();
    ~uo_tooltip() override;

    rt::Integer tipstyle = 0;

    rt::Integer controlregister(rt::DragObject* controlobject, const rt::String& tip, rt::Integer flag);
    void showtip(rt::DragObject* controlobject);
};
