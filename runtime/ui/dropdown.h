#pragma once
// Drop-down list box, list-only or editable (`AllowEdit`). User choices and
// confirmed edits raise `selectionchanged`/`modified`; the program's own
// assignments and SelectItem raise nothing.
#include <vector>

#include "ui/dragobject.h"

class QComboBox;

namespace rt {

class DropDownListBox : public DragObject {
public:
    explicit DropDownListBox(std::string name = "dropdownlistbox");
    ObjectType TypeOf() const override { return ObjectType::DropDownListBox; }

    Prop<Boolean> AllowEdit;
    Prop<Boolean> Sorted{true};
    Prop<Boolean> VScrollBar;
    Prop<Integer> Limit{0};
    std::vector<String> Item;

    Integer AddItem(const String& text);
    Integer InsertItem(const String& text, Integer index);
    Integer DeleteItem(Integer index);
    Integer Reset();
    Integer TotalItems() const;
    // The first entry after `start` that begins with `text` (-1: none).
    Integer FindItem(const String& text, Integer start) const;
    Integer SelectItem(const String& text, Integer start);
    Integer SelectItem(Integer index);
    String ItemText(Integer index) const;

    virtual Long selectionchanged(Integer index) { return 0; }
    virtual Long modified() { return 0; }

    // A bound paint event draws over the native look (Visual::paintOverNative).
    bool paintsOverNative() const override { return boundToMessage(wm::PAINT); }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    // The closed box is one line high; Height is the height of the open list.
    void applyGeometry() override;
    bool followsWidgetGeometry() const override { return false; }

private:
    QComboBox* combo() const;
    void userConfirmed();
};

} // namespace rt
