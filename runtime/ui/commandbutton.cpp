#include "ui/commandbutton.h"

#include <QPainter>
#include <QPushButton>

namespace rt {

namespace {
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(CommandButton* owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        if (!owner_->showsSurface())
            return QPushButton::paintEvent(e);
        QPainter p(this);
        owner_->paintCycle(p);
    }

private:
    CommandButton* owner_;
};
constexpr ULong WS_TABSTOP = 0x00010000;
} // namespace

CommandButton::CommandButton(std::string name) : DragObject(std::move(name), "commandbutton")
{
    style_ |= WS_TABSTOP;
    Default.onChange([this] {
        style_ = (style_ & ~0x0Fu) | (Default ? 1u : 0u);
        applyText();
    });
}

QWidget* CommandButton::makeWidget(QWidget* parent)
{
    auto* b = new ButtonWidget(this, parent);
    QObject::connect(b, &QPushButton::clicked, b, [this] { raise("clicked", [this] { return clicked(); }); });
    return b;
}

void CommandButton::applyText()
{
    auto* b = static_cast<QPushButton*>(widget());
    if (!b)
        return;
    b->setText(QString::fromStdString(Text));
    b->setFont(font());
    b->setDefault(Default);
    b->update();
}

void CommandButton::styleChanged()
{
    if (widget())
        widget()->update();
}

} // namespace rt
