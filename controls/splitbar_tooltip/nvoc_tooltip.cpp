#include "controls/splitbar_tooltip/nvoc_tooltip.h"

nvoc_tooltip::nvoc_tooltip() : rt::Object("nvoc_tooltip", "nonvisualobject") {}
nvoc_tooltip::~nvoc_tooltip() = default;

rt::Integer nvoc_tooltip::addtip(rt::DragObject*, const rt::String&) { return 1; }
void nvoc_tooltip::relaymsg(rt::DragObject*) {}
