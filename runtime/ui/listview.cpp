/*
 * Backs the list view with a QTreeWidget that holds top-level rows only, with one header section
 * per column. Each column's alignment code is stored in its header cell so AddItem can align the
 * cells of new rows. Each row's first cell stores its picture number, so applyText can reassign
 * icons after reloading the small pictures. Rows and columns are 1-based for the program and
 * 0-based in the widget; methods return -1 when there is no widget or a position is out of range.
 */
#include "ui/listview.h"

#include <QHeaderView>

#include <algorithm>
#include <QTreeWidget>

#include "ui/checks.h"
#include "ui/pictures.h"
#include "ui/units.h"

namespace rt {

namespace {
// Role in a row's first cell holding its 1-based small picture number.
constexpr int kPictureRole = Qt::UserRole + 1;

Qt::Alignment alignment(Integer a)
{
    // Codes other than right and center align left; text is always centered vertically.
    return (a == AlignRight ? Qt::AlignRight : a == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}
} // namespace

ListView::ListView(std::string name) : DragObject(std::move(name), "listview")
{
    BackColor.assignQuiet(0x00FFFFFF);
    // These properties reapply the widget settings; a change of mask color also reloads every
    // icon.
    auto look = [this] { applyText(); };
    View.onChange(look);
    ExtendedSelect.onChange(look);
    SmallPictureMaskColor.onChange(look);
}

QTreeWidget* ListView::table() const
{
    return static_cast<QTreeWidget*>(const_cast<ListView*>(this)->widget());
}

QWidget* ListView::eventSource()
{
    // Mouse events over the rows arrive at the viewport, not at the tree widget itself.
    return table() ? table()->viewport() : nullptr;
}

QWidget* ListView::makeWidget(QWidget* parent)
{
    auto* t = new QTreeWidget(parent);
    // No root decoration, and no columns until AddColumn adds them.
    t->setRootIsDecorated(false);
    t->setColumnCount(0);
    t->setUniformRowHeights(true);
    t->header()->setSectionsClickable(true);
    t->header()->setStretchLastSection(false);
    QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this](int section) {
        // Header sections are 0-based; columnclick receives the 1-based column.
        Integer c = Integer(section + 1);
        raise("columnclick", [this, c] { return columnclick(c); });
    });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, t, [this, t](QTreeWidgetItem* it, int) {
        Long i = Long(t->indexOfTopLevelItem(it) + 1);
        raise("doubleclicked", [this, i] { return doubleclicked(i); });
    });
    return t;
}

void ListView::applyText()
{
    QTreeWidget* t = table();
    if (!t)
        return;
    t->setSelectionMode(ExtendedSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Only the report view shows the column headers.
    t->setHeaderHidden(View != ListViewReport);
    t->setFrameShape(Border || BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    // Icons are reloaded from SmallPictureName and each row picks its icon by its stored number; a
    // number outside the list clears the icon.
    icons_.clear();
    for (const String& n : SmallPictureName)
        icons_.emplace_back(ui::loadPicture(n, Long(SmallPictureMaskColor)));
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        int p = t->topLevelItem(r)->data(0, kPictureRole).toInt();
        t->topLevelItem(r)->setIcon(0, p >= 1 && p <= int(icons_.size()) ? icons_[p - 1] : QIcon());
    }
    ui::styleNative(t, *this, true);
}

Integer ListView::AddSmallPicture(const String& name)
{
    SmallPictureName.push_back(name);
    // The picture is loaded at once so AddItem can use it; rows added earlier with this number get
    // the icon at the next applyText.
    icons_.emplace_back(ui::loadPicture(name, Long(SmallPictureMaskColor)));
    return Integer(SmallPictureName.size());
}

Integer ListView::AddColumn(const String& label, Integer align, Long width)
{
    QTreeWidget* t = table();
    if (!t)
        return -1;
    int c = t->columnCount();
    t->setColumnCount(c + 1);
    QTreeWidgetItem* header = t->headerItem();
    header->setText(c, QString::fromStdString(label));
    header->setTextAlignment(c, alignment(align));
    // The alignment code is kept in the header cell for AddItem to apply to the cells of new rows.
    header->setData(c, Qt::UserRole, int(align));
    t->setColumnWidth(c, ui::unitsToPx(width, true));
    return Integer(c + 1);
}

Integer ListView::DeleteColumns()
{
    QTreeWidget* t = table();
    if (!t)
        return -1;
    // The rows stay; only the columns go.
    t->setColumnCount(0);
    t->setHeaderLabels({});
    return 1;
}

Integer ListView::TotalColumns() const { return table() ? Integer(table()->columnCount()) : Integer(-1); }

Long ListView::AddItem(const String& label, Integer picture)
{
    QTreeWidget* t = table();
    if (!t)
        return -1;
    auto* it = new QTreeWidgetItem;
    it->setText(0, QString::fromStdString(label));
    it->setData(0, kPictureRole, int(picture));
    // A picture number not yet loaded shows no icon for now; applyText assigns it later.
    if (picture >= 1 && picture <= Integer(icons_.size()))
        it->setIcon(0, icons_[picture - 1]);
    for (int c = 0; c < t->columnCount(); ++c)
        it->setTextAlignment(c, alignment(Integer(t->headerItem()->data(c, Qt::UserRole).toInt())));
    t->addTopLevelItem(it);
    // The row is appended last, so its number is the row count.
    return Long(t->topLevelItemCount());
}

Integer ListView::SetItem(Long index, Integer column, const String& label)
{
    QTreeWidget* t = table();
    if (!t || index < 1 || index > t->topLevelItemCount() || column < 1 || column > t->columnCount())
        return -1;
    t->topLevelItem(index - 1)->setText(column - 1, QString::fromStdString(label));
    return 1;
}

Integer ListView::GetItem(Long index, Integer column, String& label) const
{
    QTreeWidget* t = table();
    if (!t || index < 1 || index > t->topLevelItemCount() || column < 1 || column > t->columnCount())
        return -1;
    label = t->topLevelItem(index - 1)->text(column - 1).toStdString();
    return 1;
}

Integer ListView::DeleteItem(Long index)
{
    QTreeWidget* t = table();
    if (!t || index < 1 || index > t->topLevelItemCount())
        return -1;
    delete t->takeTopLevelItem(index - 1);
    return 1;
}

Integer ListView::DeleteItems()
{
    QTreeWidget* t = table();
    if (!t)
        return -1;
    t->clear();
    return 1;
}

Long ListView::TotalItems() const { return table() ? Long(table()->topLevelItemCount()) : Long(-1); }

Integer ListView::Sort(Integer order, Integer column)
{
    QTreeWidget* t = table();
    if (!t || column < 1 || column > t->columnCount())
        return -1;
    // Descending sorts descending and any other order ascending, by the widget's own comparison of
    // the cell texts.
    t->sortItems(column - 1, order == Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    return 1;
}

Integer ListView::Sort(Integer order, Integer column, const std::function<bool(const String&, const String&)>& less)
{
    QTreeWidget* t = table();
    // With no ordering, or with a column outside 1..count, the result is -1 and the rows are
    // untouched.
    if (!t || !less || column < 1 || column > t->columnCount())
        return -1;
    // All rows come out and go back in one step each: one at a time, every
    // take would move the rows behind it.
    const QList<QTreeWidgetItem*> taken = t->invisibleRootItem()->takeChildren();
    std::vector<std::pair<String, QTreeWidgetItem*>> rows;
    rows.reserve(std::size_t(taken.size()));
    for (QTreeWidgetItem* it : taken)
        rows.emplace_back(it->text(column - 1).toStdString(), it);
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the arguments rather than reversing the result, so rows with equal
        // cells keep their order in both directions.
        return order == Descending ? less(b.first, a.first) : less(a.first, b.first);
    });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(taken.size());
    for (auto& row : rows)
        sorted.append(row.second);
    t->addTopLevelItems(sorted);
    return 1;
}

} // namespace rt
