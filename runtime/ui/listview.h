#pragma once
// List view in the report view: columns with caption, alignment and width,
// rows of text cells with a small picture, sorting by a column's text and
// `columnclick` on a header click.
#include <functional>
#include <vector>

#include <QIcon>

#include "ui/dragobject.h"
#include "ui/treeview.h"

class QTreeWidget;

namespace rt {

enum : Integer { ListViewLargeIcon = 0, ListViewSmallIcon = 1, ListViewList = 2, ListViewReport = 3 };

class ListView : public DragObject {
public:
    explicit ListView(std::string name = "listview");
    ObjectType TypeOf() const override { return ObjectType::ListView; }

    Prop<Integer> View{ListViewLargeIcon};
    Prop<Boolean> ExtendedSelect;
    // The design-time setting `DeleteItems` (the user may delete rows); the
    // name DeleteItems is the function that removes every row.
    Prop<Boolean> DeleteItemsEnabled;
    Prop<Boolean> EditLabels;
    Prop<Boolean> AutoArrange;
    Prop<Boolean> FixedLocations;
    Prop<Long> SmallPictureMaskColor{0x00C0C0C0};
    Prop<Long> LargePictureMaskColor{0x00C0C0C0};
    Prop<Long> StatePictureMaskColor{0x00C0C0C0};
    std::vector<String> SmallPictureName;

    Integer AddSmallPicture(const String& name);
    // Appends a column; its number, or -1.
    Integer AddColumn(const String& label, Integer alignment, Long width);
    Integer DeleteColumns();
    Integer TotalColumns() const;
    // Rows are numbered with longs: a list may hold more rows than 16 bits
    // number. Appends a row with its first cell and small picture; its number.
    Long AddItem(const String& label, Integer picture);
    Integer SetItem(Long index, Integer column, const String& label);
    Integer GetItem(Long index, Integer column, String& label) const;
    Integer DeleteItem(Long index);
    Integer DeleteItems();
    Long TotalItems() const;
    // Sorts the rows by the text of `column` (1-based).
    Integer Sort(Integer order, Integer column);
    // Sorts the rows by `column` with the caller's ordering of two cell
    // texts; rows whose cells are equal keep their order.
    Integer Sort(Integer order, Integer column, const std::function<bool(const String&, const String&)>& less);

    virtual Long columnclick(Integer column) { return 0; }
    virtual Long doubleclicked(Long index) { return 0; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    QWidget* eventSource() override;
    void applyText() override;

private:
    QTreeWidget* table() const;
    std::vector<QIcon> icons_;
};

} // namespace rt
