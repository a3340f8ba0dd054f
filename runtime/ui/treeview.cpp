/*
 * Wraps a one-column QTreeWidget and addresses its items by handles taken from next_, which starts
 * at 1 and only counts up, so 0 means no item. Two maps hold each handle's state: items_ gives the
 * Qt item and data_ the TreeViewItem record, written together on insert and erased together on
 * delete; each Qt item also carries its handle under kHandleRole, which the signal handlers read
 * back. Inserts and deletes block the tree's signals, while selection, expansion and double clicks
 * raise events. applyText reloads the icons from PictureName and shows every item again.
 */
#include "ui/treeview.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "ui/checks.h"
#include "ui/pictures.h"

namespace rt {

namespace {
constexpr int kHandleRole = Qt::UserRole + 1;
}

TreeView::TreeView(std::string name) : DragObject(std::move(name), "treeview")
{
    // Tree views default to a white background.
    BackColor.assignQuiet(0x00FFFFFF);
    auto look = [this] { applyText(); };
    LinesAtRoot.onChange(look);
    PictureMaskColor.onChange(look);
}

QTreeWidget* TreeView::tree() const
{
    // Null before the widget exists; otherwise the widget is the QTreeWidget made by makeWidget.
    return static_cast<QTreeWidget*>(const_cast<TreeView*>(this)->widget());
}

QWidget* TreeView::eventSource()
{
    // Mouse events over the items arrive at the viewport rather than the tree itself.
    return tree() ? tree()->viewport() : nullptr;
}

QWidget* TreeView::makeWidget(QWidget* parent)
{
    auto* t = new QTreeWidget(parent);
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [this](QTreeWidgetItem* it) {
        Long h = handleOf(it);
        auto d = data_.find(h);
        // The Expanded flag makes itempopulate run once per item; collapsing never clears it and
        // SetItem keeps it, so later expansions raise nothing.
        if (d == data_.end() || d->second.Expanded)
            return;
        // The first expansion fills the item.
        d->second.Expanded = true;
        raise("itempopulate", [this, h] { return itempopulate(h); });
    });
    QObject::connect(t, &QTreeWidget::currentItemChanged, t, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
        // current_ is updated before the event so GetItem inside the handler reports the new
        // selection; a cleared selection gives handle 0.
        Long old = current_, h = handleOf(now);
        current_ = h;
        raise("selectionchanged", [this, old, h] { return selectionchanged(old, h); });
    });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [this](QTreeWidgetItem* it, int) {
        Long h = handleOf(it);
        raise("doubleclicked", [this, h] { return doubleclicked(h); });
    });
    return t;
}

void TreeView::applyText()
{
    QTreeWidget* t = tree();
    if (!t)
        return;
    // The root gets decoration when either LinesAtRoot or HasButtons is set.
    t->setRootIsDecorated(LinesAtRoot || HasButtons);
    t->setFrameShape(Border || BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    // Rebuilding the icons lets a new mask colour reload every picture.
    icons_.clear();
    for (const String& n : PictureName)
        icons_.emplace_back(ui::loadPicture(n, Long(PictureMaskColor)));
    for (auto& [h, it] : items_)
        show(it, data_[h]);
    ui::styleNative(t, *this, true);
}

Integer TreeView::AddPicture(const String& name)
{
    PictureName.push_back(name);
    icons_.emplace_back(ui::loadPicture(name, Long(PictureMaskColor)));
    // The result is the new picture's 1-based index, and the icon is usable at once, before the
    // next applyText.
    return Integer(PictureName.size());
}

QTreeWidgetItem* TreeView::item(Long handle) const
{
    auto it = items_.find(handle);
    return it == items_.end() ? nullptr : it->second;
}

Long TreeView::handleOf(QTreeWidgetItem* it) const
{
    return it ? Long(it->data(0, kHandleRole).toInt()) : 0;
}

void TreeView::show(QTreeWidgetItem* it, const TreeViewItem& d)
{
    it->setText(0, QString::fromStdString(d.Label));
    // The selected picture is used only when the item is selected and the index is nonzero.
    // Indexes are 1-based: with 3 pictures, index 4 or 0 shows no icon.
    int p = it->isSelected() && d.SelectedPictureIndex ? d.SelectedPictureIndex : d.PictureIndex;
    it->setIcon(0, p >= 1 && p <= int(icons_.size()) ? icons_[p - 1] : QIcon());
    // The children mark shows the expand indicator before any child exists, so the user can expand
    // the item and trigger itempopulate.
    it->setChildIndicatorPolicy(d.Children ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

Long TreeView::InsertItemLast(Long parent, const TreeViewItem& data)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    QTreeWidgetItem* under = parent ? item(parent) : nullptr;
    // An unknown nonzero parent fails before a handle is used up; parent 0 appends at the root.
    if (parent && !under)
        return -1;
    Long h = next_++;
    auto* it = new QTreeWidgetItem;
    it->setData(0, kHandleRole, int(h));
    TreeViewItem d = data;
    d.ItemHandle = h;
    d.Expanded = false;
    // Roots are level 1 and each child is one deeper than its parent.
    d.Level = Integer(under ? data_[parent].Level + 1 : 1);
    items_[h] = it;
    data_[h] = d;
    // Blocking signals keeps the insertion from raising selectionchanged through
    // currentItemChanged.
    const QSignalBlocker block(t);
    if (under)
        under->addChild(it);
    else
        t->addTopLevelItem(it);
    show(it, d);
    return h;
}

Long TreeView::InsertItemLast(Long parent, const String& label, Integer picture)
{
    TreeViewItem d;
    d.Label = label;
    d.PictureIndex = picture;
    // The one picture serves both the normal and the selected state.
    d.SelectedPictureIndex = picture;
    return InsertItemLast(parent, d);
}

Integer TreeView::GetItem(Long handle, TreeViewItem& out) const
{
    auto d = data_.find(handle);
    if (d == data_.end())
        return -1;
    out = d->second;
    // Selected is worked out from current_, not read from the stored record.
    out.Selected = handle == current_;
    return 1;
}

Integer TreeView::SetItem(Long handle, const TreeViewItem& in)
{
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    TreeViewItem& d = data_[handle];
    bool expanded = d.Expanded;
    Integer level = d.Level;
    // The caller's handle, Expanded and Level are ignored; the stored ones are kept.
    d = in;
    d.ItemHandle = handle;
    d.Expanded = expanded;
    d.Level = level;
    show(it, d);
    return 1;
}

Integer TreeView::DeleteItem(Long handle)
{
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    std::vector<QTreeWidgetItem*> gone{it};
    // Collects the whole subtree breadth first; indexing rather than iterating stays valid while
    // push_back grows the vector.
    for (size_t i = 0; i < gone.size(); ++i)
        for (int c = 0; c < gone[i]->childCount(); ++c)
            gone.push_back(gone[i]->child(c));
    for (QTreeWidgetItem* g : gone) {
        Long h = handleOf(g);
        items_.erase(h);
        data_.erase(h);
        if (current_ == h)
            current_ = 0;
    }
    const QSignalBlocker block(tree());
    // Deleting the Qt item removes its children with it; signals are blocked, so no
    // selectionchanged is raised.
    delete it;
    return 1;
}

Integer TreeView::SelectItem(Long handle)
{
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    // Unlike inserting, this leaves signals on, so selectionchanged is raised when the current
    // item changes.
    tree()->setCurrentItem(it);
    return 1;
}

Integer TreeView::ExpandItem(Long handle)
{
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    // Signals stay on, so the first expansion raises itempopulate just as a user expansion does.
    it->setExpanded(true);
    return 1;
}

Integer TreeView::CollapseItem(Long handle)
{
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    it->setExpanded(false);
    return 1;
}

Integer TreeView::Sort(Long handle, Integer order)
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    // Any order other than Descending sorts ascending.
    Qt::SortOrder o = order == Descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Handle 0 sorts through the widget itself; any other handle sorts that item's children.
    if (handle == 0) {
        t->sortItems(0, o);
        return 1;
    }
    QTreeWidgetItem* it = item(handle);
    if (!it)
        return -1;
    it->sortChildren(0, o);
    return 1;
}

Long TreeView::FindItem(Integer navigation, Long handle) const
{
    QTreeWidget* t = tree();
    if (!t)
        return -1;
    QTreeWidgetItem* it = item(handle);
    QTreeWidgetItem* found = nullptr;
    // Navigation 1 and 9 ignore the handle; for 2 to 4 an unknown handle finds nothing. Other
    // codes give -1.
    switch (navigation) {
    case 1: found = t->topLevelItem(0); break;
    case 2:
        if (it) {
            QTreeWidgetItem* parent = it->parent();
            int i = parent ? parent->indexOfChild(it) : t->indexOfTopLevelItem(it);
            // Past the last sibling Qt returns null, so the last item's next is -1.
            found = parent ? parent->child(i + 1) : t->topLevelItem(i + 1);
        }
        break;
    case 3: found = it ? it->parent() : nullptr; break;
    case 4: found = it ? it->child(0) : nullptr; break;
    case 9: found = t->currentItem(); break;
    default: break;
    }
    return found ? handleOf(found) : -1;
}

} // namespace rt
