#include "ui/checks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "core/colors.h"

namespace rt {

namespace ui {
void styleNative(QWidget* w, const DragObject& c, bool withBack)
{
    w->setFont(c.font());
    QPalette pal = w->palette();
    QColor fore = resolveColor(c.TextColor);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::ButtonText, fore);
    if (withBack) {
        QColor back = resolveColor(c.BackColor);
        w->setAutoFillBackground(back.alpha() != 0);
        if (back.alpha()) {
            pal.setColor(QPalette::Window, back);
            pal.setColor(QPalette::Base, back);
        }
    }
    w->setPalette(pal);
}
} // namespace ui

namespace {
// Check boxes and radio buttons show their text, state and side alike.
void applyCheckText(QAbstractButton* b, DragObject& control, const String& text, bool checked, bool leftText)
{
    if (!b)
        return;
    b->setText(QString::fromStdString(text));
    b->setChecked(checked);
    b->setLayoutDirection(leftText ? Qt::RightToLeft : Qt::LeftToRight);
    ui::styleNative(b, control, true);
}
} // namespace

CheckBox::CheckBox(std::string name) : DragObject(std::move(name), "checkbox")
{
    Checked.onChange([this] { applyText(); });
    LeftText.onChange([this] { applyText(); });
}

QWidget* CheckBox::makeWidget(QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    QObject::connect(b, &QCheckBox::clicked, b, [this](bool on) {
        Checked.assignQuiet(on);
        raise("clicked", [this] { return clicked(); });
    });
    return b;
}

void CheckBox::applyText()
{
    applyCheckText(static_cast<QAbstractButton*>(widget()), *this, Text, Checked, LeftText);
}

RadioButton::RadioButton(std::string name) : DragObject(std::move(name), "radiobutton")
{
    Checked.onChange([this] { applyText(); });
    LeftText.onChange([this] { applyText(); });
}

QWidget* RadioButton::makeWidget(QWidget* parent)
{
    auto* b = new QRadioButton(parent);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) { Checked.assignQuiet(on); });
    QObject::connect(b, &QRadioButton::clicked, b, [this] { raise("clicked", [this] { return clicked(); }); });
    return b;
}

void RadioButton::applyText()
{
    applyCheckText(static_cast<QAbstractButton*>(widget()), *this, Text, Checked, LeftText);
}

GroupBox::GroupBox(std::string name) : DragObject(std::move(name), "groupbox")
{
    // A group box frames other controls and never takes their input.
}

QWidget* GroupBox::makeWidget(QWidget* parent)
{
    auto* g = new QGroupBox(parent);
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    return g;
}

void GroupBox::applyText()
{
    auto* g = static_cast<QGroupBox*>(widget());
    if (!g)
        return;
    g->setTitle(QString::fromStdString(Text));
    ui::styleNative(g, *this, true);
    g->lower();
}

} // namespace rt
