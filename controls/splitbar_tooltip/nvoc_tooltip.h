#pragma once
// Tooltip service: one tip window; controls register their tips with it and
// relay their mouse moves to it.
#include "core/object.h"
#include "ui/ui.h"

class nvoc_tooltip : public rt::Object {
public:
    nvoc_tooltip();
    ~nvoc_tooltip() override;

    rt::Integer addtip(rt::DragObject* control, const rt::String& tiptext);
    void relaymsg(rt::DragObject* control);
};
