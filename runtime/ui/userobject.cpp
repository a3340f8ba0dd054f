#include "ui/userobject.h"

#include "ui/tab.h"

#include <QPainter>
#include <QWidget>

namespace rt {

namespace {
class UserObjectWidget : public ui::PlainWidget {
public:
    UserObjectWidget(UserObject* owner, QWidget* parent) : ui::PlainWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintCycle(p);
    }

private:
    UserObject* owner_;
};
} // namespace

UserObject::UserObject(std::string name, std::string ancestor) : DragObject(std::move(name), std::move(ancestor))
{
    auto tab = [this] {
        if (tabChanged_)
            tabChanged_();
    };
    TabTextColor.onChange(tab);
    TabBackColor.onChange(tab);
    PictureName.onChange(tab);
    PictureMaskColor.onChange(tab);
    TabTipText.onChange(tab);
    Text.onChange([this, tab] { tab(); applyText(); });
    Enabled.onChange([this, tab] {
        if (widget())
            widget()->setEnabled(Enabled);
        tab();
    });
}

QWidget* UserObject::makeWidget(QWidget* parent)
{
    auto* w = new UserObjectWidget(this, parent);
    // A user object that handles key messages is a control of its own: it
    // takes the focus and is a stop of the Tab key by its TabOrder.
    if (boundToMessage(wm::KEYDOWN))
        w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

void UserObject::afterAttach()
{
    runHandler(this, "create", [this] { create(); return Long(0); });
}

void UserObject::applyVisible()
{
    // A tab page shows only while it is the selected one.
    if (auto* tab = dynamic_cast<Tab*>(container()))
        tab->showSelected();
    else
        DragObject::applyVisible();
}

void UserObject::applyText()
{
    if (widget())
        widget()->update();
}

void UserObject::construct()
{
    constructControls();
    DragObject::construct();
}

void UserObject::destruct()
{
    raise("destructor", [this] { return destructor(); });
    runHandler(this, "destroy", [this] { destroy(); return Long(0); });
    destructControls();
    destroyWidget();
}

} // namespace rt
