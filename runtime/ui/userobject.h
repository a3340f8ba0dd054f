#pragma once
// Custom visual user objects and tab pages: a child window of their own that
// holds controls (built in `create()`), shows its retained surface under
// them and runs the paint cycle (erase in the back colour, `ue_erasebkgnd`,
// `ue_paint(hdc)`, show).
#include "ui/container.h"

namespace rt {

class UserObject : public DragObject, public Container {
public:
    explicit UserObject(std::string name = "userobject", std::string ancestor = "userobject");
    ObjectType TypeOf() const override { return ObjectType::UserObject; }

    // As a tab page.
    Prop<Long> TabTextColor{0x02000000};
    Prop<Long> TabBackColor{0x04000000};
    Prop<String> PictureName;
    Prop<Long> PictureMaskColor{0x00C0C0C0};
    Prop<String> TabTipText;

    // Builds the controls, in the order the object names them.
    virtual void create() {}
    virtual void destroy() {}

    void construct() override;
    void destruct() override;
    Visual& containerVisual() override { return *this; }
    bool showsSurface() const override { return true; }

    // Runtime side: a tab page tells its tab control when its tab changes.
    void setTabChanged(std::function<void()> f) { tabChanged_ = std::move(f); }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void afterAttach() override;
    void applyText() override;
    void applyVisible() override;

private:
    std::function<void()> tabChanged_;
};

} // namespace rt
