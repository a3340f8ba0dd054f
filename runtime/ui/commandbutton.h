#pragma once
// Command button: "&" mnemonics, `Default`, `clicked`. With the owner-draw
// style (BS_OWNERDRAW, 11, in the low nibble of its style word) the native
// look goes and the button shows its retained surface, painted by the
// program in its paint event.
#include "ui/dragobject.h"

namespace rt {

class CommandButton : public DragObject {
public:
    explicit CommandButton(std::string name = "commandbutton");
    ObjectType TypeOf() const override { return ObjectType::CommandButton; }

    Prop<Boolean> Default;
    Prop<Boolean> Cancel;

    bool showsSurface() const override { return (style_ & 0x0F) == 11; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    void styleChanged() override;
};

} // namespace rt
