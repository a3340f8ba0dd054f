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

// Radio buttons exclude each other within their group: the radio buttons of
// one parent that lie inside the same group box (a sibling control), or,
// outside every group box, all the others of that parent outside one too.
// Checking one, by a click or by setting `Checked`, unchecks the rest of its
// group; a click on a checked one leaves it checked.
class GroupBox;

class RadioButton : public DragObject {
public:
    explicit RadioButton(std::string name = "radiobutton");
    ObjectType TypeOf() const override { return ObjectType::RadioButton; }
    Prop<Boolean> Checked;
    Prop<Boolean> LeftText;

    // Runtime side: the innermost group box of the parent that holds this
    // button's rectangle, null when none does.
    GroupBox* groupBox() const;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;

private:
    void uncheckOthers();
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
// Font, text colour and back colour of a native control; its scroll bars,
// if it has any, keep the standard colours.
void styleNative(QWidget* w, const DragObject& c, bool withBack);
}

} // namespace rt
