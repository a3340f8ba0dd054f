#pragma once
// Tree view: items with a label, data, pictures and a children mark,
// addressed by handles. `itempopulate` runs once per item, the first time it
// is expanded; `selectionchanged(old, new)` after the user or the program
// selects an item.
#include <map>

#include <QIcon>
#include <vector>

#include "ui/dragobject.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace rt {

struct TreeViewItem {
    String Label;
    String Data;
    Integer PictureIndex = 0;
    Integer SelectedPictureIndex = 0;
    Integer StatePictureIndex = 0;
    Integer OverlayPictureIndex = 0;
    Boolean Children = false;
    Boolean Expanded = false;
    Boolean Selected = false;
    Long ItemHandle = 0;
    Integer Level = 0;
};

enum : Integer { Ascending = 0, Descending = 1 };

class TreeView : public DragObject {
public:
    explicit TreeView(std::string name = "treeview");
    ObjectType TypeOf() const override { return ObjectType::TreeView; }

    Prop<Boolean> LinesAtRoot;
    Prop<Boolean> HasLines{true};
    Prop<Boolean> HasButtons{true};
    Prop<Long> PictureMaskColor{0x00C0C0C0};
    Prop<Integer> PictureWidth{0};
    Prop<Integer> PictureHeight{0};
    std::vector<String> PictureName;

    Integer AddPicture(const String& name);
    // Appends an item under `parent` (0: at the root); its handle, or -1.
    Long InsertItemLast(Long parent, const TreeViewItem& item);
    Long InsertItemLast(Long parent, const String& label, Integer picture);
    Integer GetItem(Long handle, TreeViewItem& item) const;
    Integer SetItem(Long handle, const TreeViewItem& item);
    Integer DeleteItem(Long handle);
    Integer SelectItem(Long handle);
    Integer ExpandItem(Long handle);
    Integer CollapseItem(Long handle);
    // Sorts the children of `handle` (0: the roots) by label.
    Integer Sort(Long handle, Integer order);
    // The handle of the root (navigation 1), next (2), parent (3), child (4)
    // or current (9) item; -1 when there is none.
    Long FindItem(Integer navigation, Long handle) const;

    virtual Long itempopulate(Long handle) { return 0; }
    virtual Long selectionchanged(Long oldhandle, Long newhandle) { return 0; }
    virtual Long doubleclicked(Long handle) { return 0; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    QWidget* eventSource() override;
    void applyText() override;

private:
    QTreeWidget* tree() const;
    QTreeWidgetItem* item(Long handle) const;
    Long handleOf(QTreeWidgetItem* item) const;
    void show(QTreeWidgetItem* it, const TreeViewItem& data);

    std::map<Long, QTreeWidgetItem*> items_;
    std::map<Long, TreeViewItem> data_;
    Long next_ = 1;
    Long current_ = 0;
    std::vector<QIcon> icons_;
};

} // namespace rt
