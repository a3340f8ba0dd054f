#include "ui/commandbutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "win32/input_state.h"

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
    // A held key clicks once: the repeats of a key that clicks, flagged by
    // the window system or not, and a key held on from before the button
    // had the focus, do nothing here until that key is really released.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (clicks(e) && win32::keyStroke(e) == win32::KeyStroke::repeat)
            return e->accept();
        QPushButton::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (clicks(e) && win32::keyStroke(e) == win32::KeyStroke::repeatRelease)
            return e->accept();
        QPushButton::keyReleaseEvent(e);
    }

private:
    static bool clicks(const QKeyEvent* e)
    {
        const int k = e->key();
        return k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Select;
    }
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
