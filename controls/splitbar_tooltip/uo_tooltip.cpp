#include "controls/splitbar_tooltip/uo_tooltip.h"

uo_tooltip::uo_tooltip() : rt::Object("uo_tooltip", "nonvisualobject") {}
uo_tooltip::~uo_tooltip() = default;

rt::Integer uo_tooltip::controlregister(rt::DragObject*, const rt::String&, rt::Integer) { return 1; }
void uo_tooltip::showtip(rt::DragObject*) {}
