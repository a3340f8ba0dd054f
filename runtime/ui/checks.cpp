#include "ui/checks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>

#include "core/colors.h"
#include "ui/container.h"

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
    // The scroll bars of a list or an edit keep the standard look: the
    // control's colours would otherwise reach their arrows, and white text
    // left white arrows on the light bar. Every role is set, so that
    // nothing of the control's palette is inherited.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            QPalette standard = QApplication::palette(bar);
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                for (int role = 0; role < QPalette::NColorRoles; ++role) {
                    const auto r = QPalette::ColorRole(role);
                    standard.setBrush(group, r, standard.brush(group, r));
                }
            bar->setPalette(standard);
        }
    }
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
    // A button fills its background with the button role: the back colour.
    QColor back = resolveColor(control.BackColor);
    if (back.alpha()) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, back);
        b->setPalette(pal);
    }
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

namespace {
// The runtime decides the groups, so Qt's exclusion by parent widget is off;
// a click only ever checks.
class RadioWidget : public QRadioButton {
public:
    explicit RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

protected:
    void nextCheckState() override { setChecked(true); }
};

QRect unitRect(const DragObject& c)
{
    return QRect(int(c.X), int(c.Y), int(c.Width), int(c.Height));
}

qint64 area(const QRect& r)
{
    return qint64(r.width()) * r.height();
}
} // namespace

RadioButton::RadioButton(std::string name) : DragObject(std::move(name), "radiobutton")
{
    Checked.onChange([this] {
        applyText();
        if (Checked)
            uncheckOthers();
    });
    LeftText.onChange([this] { applyText(); });
}

GroupBox* RadioButton::groupBox() const
{
    if (!container())
        return nullptr;
    const QRect self = unitRect(*this);
    GroupBox* best = nullptr;
    for (DragObject* c : container()->Control) {
        auto* box = dynamic_cast<GroupBox*>(c);
        if (!box || !unitRect(*box).contains(self))
            continue;
        if (!best || area(unitRect(*box)) < area(unitRect(*best)))
            best = box;
    }
    return best;
}

void RadioButton::uncheckOthers()
{
    if (!container())
        return;
    GroupBox* group = groupBox();
    for (DragObject* c : container()->Control) {
        auto* other = dynamic_cast<RadioButton*>(c);
        if (other && other != this && other->Checked && other->groupBox() == group)
            other->Checked = false;
    }
}

QWidget* RadioButton::makeWidget(QWidget* parent)
{
    auto* b = new RadioWidget(parent);
    QObject::connect(b, &QRadioButton::toggled, b, [this](bool on) {
        Checked.assignQuiet(on);
        if (on)
            uncheckOthers();
    });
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
