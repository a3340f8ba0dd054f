#pragma once
// Check box, radio button and group box.
#include "ui/dragobject.h"

namespace rt {

class CheckBox : public DragObject {
public:
    explicit CheckBox(std::string name = "checkbox");
    ObjectType TypeOf() const override { return ObjectType::CheckBox; }
    Prop<Boolean> Checked;
    Prop<Boolean> LeftText;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
};

// Radio buttons under one parent exclude each other.
class RadioButton : public DragObject {
public:
    explicit RadioButton(std::string name = "radiobutton");
    ObjectType TypeOf() const override { return ObjectType::RadioButton; }
    Prop<Boolean> Checked;
    Prop<Boolean> LeftText;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
};

class GroupBox : public DragObject {
public:
    explicit GroupBox(std::string name = "groupbox");
    ObjectType TypeOf() const override { return ObjectType::GroupBox; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
};

namespace ui {
// Font, text colour and back colour of a native control.
void styleNative(QWidget* w, const DragObject& c, bool withBack);
}

} // namespace rt
