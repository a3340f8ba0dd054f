#include "ui/listbox.h"

#include <QListWidget>

#include <algorithm>

#include "ui/checks.h"
#include "ui/pictures.h"

namespace rt {

namespace {
constexpr int kPictureRole = Qt::UserRole + 1;

// The order of a sorted list box: by text without regard to case; entries
// that compare equal keep the order they came in.
bool sortsBefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
} // namespace

ListBox::ListBox(std::string name) : ListBox(std::move(name), "listbox") {}

ListBox::ListBox(std::string name, std::string ancestor) : DragObject(std::move(name), std::move(ancestor))
{
    BackColor.assignQuiet(0x00FFFFFF);
    Border.assignQuiet(true);
    auto look = [this] { applyText(); };
    Sorted.onChange(look);
    MultiSelect.onChange(look);
    ExtendedSelect.onChange(look);
    HScrollBar.onChange(look);
    VScrollBar.onChange(look);
    Text.setIndexed([this](int i) { return ItemText(Integer(i)); });
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(const_cast<ListBox*>(this)->widget());
}

QWidget* ListBox::makeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this, l] {
        Integer i = Integer(l->currentRow() + 1);
        raise("selectionchanged", [this, i] { return selectionchanged(i); });
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this, l](QListWidgetItem* item) {
        Integer i = Integer(l->row(item) + 1);
        raise("doubleclicked", [this, i] { return doubleclicked(i); });
    });
    return l;
}

void ListBox::afterAttach()
{
    for (const String& s : Item)
        addEntry(s, 0, 0);
}

void ListBox::applyText()
{
    QListWidget* l = list();
    if (!l)
        return;
    l->setSelectionMode(ExtendedSelect ? QAbstractItemView::ExtendedSelection
                        : MultiSelect  ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setFrameShape(Border || BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    if (Sorted)
        sortEntries();
    ui::styleNative(l, *this, true);
}

Integer ListBox::valid(Integer index) const
{
    QListWidget* l = list();
    return l && index >= 1 && index <= l->count() ? index : Integer(0);
}

Integer ListBox::addEntry(const String& text, Integer picture, Integer index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setData(kPictureRole, int(picture));
    const QSignalBlocker block(l);
    int row = l->count();
    if (Sorted) {
        row = sortedRow(item->text());
    } else if (index > 0) {
        row = std::min<int>(index - 1, l->count());
    }
    l->insertItem(row, item);
    item->setSelected(false);
    return Integer(row + 1);
}

int ListBox::sortedRow(const QString& text) const
{
    // After every entry that does not sort after the text. A text that sorts
    // last (a listing that comes in order) is appended without a search.
    QListWidget* l = list();
    int count = l->count();
    if (count == 0 || !sortsBefore(text, l->item(count - 1)->text()))
        return count;
    int low = 0, high = count - 1; // the entry at `high` sorts after the text
    while (low < high) {
        int mid = low + (high - low) / 2;
        if (sortsBefore(text, l->item(mid)->text()))
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void ListBox::sortEntries()
{
    QListWidget* l = list();
    std::vector<QListWidgetItem*> items;
    items.reserve(size_t(l->count()));
    for (int r = 0; r < l->count(); ++r)
        items.push_back(l->item(r));
    if (std::is_sorted(items.begin(), items.end(),
                       [](QListWidgetItem* a, QListWidgetItem* b) { return sortsBefore(a->text(), b->text()); }))
        return;
    const QSignalBlocker block(l);
    std::vector<bool> selected;
    while (l->count() > 0) {
        QListWidgetItem* item = l->item(0);
        selected.push_back(item->isSelected());
        l->takeItem(0);
    }
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sortsBefore(items[a]->text(), items[b]->text()); });
    for (size_t i : order) {
        l->addItem(items[i]);
        items[i]->setSelected(selected[i]);
    }
}

void ListBox::fillEntries(const std::vector<String>& texts, const std::vector<Integer>& pictures)
{
    QListWidget* l = list();
    if (!l)
        return;
    std::vector<size_t> order(texts.size());
    std::vector<QString> converted(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        order[i] = i;
        converted[i] = QString::fromStdString(texts[i]);
    }
    if (Sorted)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return sortsBefore(converted[a], converted[b]); });
    const QSignalBlocker block(l);
    l->setUpdatesEnabled(false);
    l->clear();
    for (size_t i : order) {
        auto* item = new QListWidgetItem(converted[i]);
        item->setData(kPictureRole, int(pictures[i]));
        decorate(*item, pictures[i]);
        l->addItem(item);
    }
    l->setUpdatesEnabled(true);
}

Integer ListBox::AddItem(const String& text) { return addEntry(text, 0, 0); }
Integer ListBox::InsertItem(const String& text, Integer index) { return addEntry(text, 0, index); }

Integer ListBox::DeleteItem(Integer index)
{
    if (!valid(index))
        return -1;
    const QSignalBlocker block(list());
    delete list()->takeItem(index - 1);
    return TotalItems();
}

Integer ListBox::Reset()
{
    if (!list())
        return -1;
    const QSignalBlocker block(list());
    list()->clear();
    return 1;
}

Integer ListBox::TotalItems() const { return list() ? Integer(list()->count()) : Integer(-1); }

String ListBox::ItemText(Integer index) const
{
    return valid(index) ? list()->item(index - 1)->text().toStdString() : String();
}

Integer ListBox::State(Integer index) const
{
    if (!valid(index))
        return -1;
    return list()->item(index - 1)->isSelected() ? 1 : 0;
}

Integer ListBox::SetState(Integer index, Boolean selected)
{
    if (!valid(index))
        return -1;
    const QSignalBlocker block(list());
    list()->item(index - 1)->setSelected(selected);
    return 1;
}

Integer ListBox::SelectItem(Integer index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    const QSignalBlocker block(l);
    if (index == 0 || !valid(index)) {
        l->clearSelection();
        return 0;
    }
    l->setCurrentRow(index - 1, QItemSelectionModel::ClearAndSelect);
    return index;
}

Integer ListBox::FindItem(const String& text, Integer start) const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    QString t = QString::fromStdString(text);
    for (int r = std::max<int>(start, 0); r < l->count(); ++r)
        if (l->item(r)->text().startsWith(t, Qt::CaseInsensitive))
            return Integer(r + 1);
    return -1;
}

Integer ListBox::SelectItem(const String& text, Integer start)
{
    Integer i = FindItem(text, start);
    return i > 0 ? SelectItem(i) : Integer(0);
}

Integer ListBox::SelectedIndex() const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    for (int r = 0; r < l->count(); ++r)
        if (l->item(r)->isSelected())
            return Integer(r + 1);
    return -1;
}

PictureListBox::PictureListBox(std::string name) : ListBox(std::move(name), "picturelistbox")
{
    PictureMaskColor.onChange([this] { applyText(); });
}

Integer PictureListBox::AddPicture(const String& name)
{
    PictureName.push_back(name);
    applyText();
    return Integer(PictureName.size());
}

void PictureListBox::DeletePictures()
{
    PictureName.clear();
    applyText();
}

Integer PictureListBox::AddItem(const String& text, Integer picture) { return addEntry(text, picture, 0); }

Integer PictureListBox::InsertItem(const String& text, Integer picture, Integer index)
{
    return addEntry(text, picture, index);
}

Integer PictureListBox::addEntry(const String& text, Integer picture, Integer index)
{
    Integer row = ListBox::addEntry(text, picture, index);
    if (row > 0)
        decorate(*list()->item(row - 1), picture);
    return row;
}

void PictureListBox::decorate(QListWidgetItem& item, Integer picture)
{
    if (picture >= 1 && picture <= Integer(icons_.size()))
        item.setIcon(icons_[picture - 1]);
}

void PictureListBox::applyText()
{
    ListBox::applyText();
    refreshIcons();
}

void PictureListBox::refreshIcons()
{
    QListWidget* l = list();
    if (!l)
        return;
    icons_.clear();
    for (const String& n : PictureName)
        icons_.emplace_back(ui::loadPicture(n, Long(PictureMaskColor)));
    const auto& icons = icons_;
    for (int r = 0; r < l->count(); ++r) {
        int p = l->item(r)->data(kPictureRole).toInt();
        l->item(r)->setIcon(p >= 1 && p <= int(icons.size()) ? icons[p - 1] : QIcon());
    }
    if (PictureWidth > 0 || PictureHeight > 0)
        l->setIconSize(QSize(PictureWidth > 0 ? PictureWidth : 16, PictureHeight > 0 ? PictureHeight : 16));
}

} // namespace rt
