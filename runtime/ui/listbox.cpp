/*
 * Backs the list box and picture list box with a QListWidget, and keeps one selection flag per
 * entry beside the widget's selection model. The flags are rebuilt from the widget when marked
 * stale. Flags the program sets are marked pending and reach the widget as one selection, either
 * from a zero-delay timer or from the next operation that touches the widget. New entries go
 * through the virtual addEntry, so a picture list box can attach an icon, and a sorted list places
 * each one by binary search. Positions are 1-based for the program and 0-based in the widget.
 */
#include "ui/listbox.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QTimer>

#include <algorithm>

#include "ui/checks.h"
#include "ui/pictures.h"

namespace rt {

namespace {
// Item data role holding an entry's 1-based picture number, so icons can be reassigned when the
// pictures are reloaded.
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
    // Each of these properties reapplies the widget settings; turning Sorted on also reorders the
    // existing entries.
    auto look = [this] { applyText(); };
    Sorted.onChange(look);
    MultiSelect.onChange(look);
    ExtendedSelect.onChange(look);
    HScrollBar.onChange(look);
    VScrollBar.onChange(look);
    // Text(i) reads entry i through ItemText, so an index outside 1..count yields an empty string.
    Text.setIndexed([this](int i) { return ItemText(Long(i)); });
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(const_cast<ListBox*>(this)->widget());
}

QWidget* ListBox::makeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // Any change of the widget's own selection (the user's, or one applied
    // below) leaves the flags to be read afresh.
    QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l,
                     [this] { statesValid_ = false; });
    // currentRow is -1 when no entry is current, so the event then receives 0. Changes made while
    // the list's signals are blocked do not raise it, but the selection model's signal above still
    // marks the flags stale.
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [this, l] {
        Long i = Long(l->currentRow() + 1);
        raise("selectionchanged", [this, i] { return selectionchanged(i); });
    });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this, l](QListWidgetItem* item) {
        Long i = Long(l->row(item) + 1);
        raise("doubleclicked", [this, i] { return doubleclicked(i); });
    });
    return l;
}

void ListBox::afterAttach()
{
    // Design-time entries go through the virtual addEntry, so sorting and a picture list box's
    // decoration apply to them too.
    for (const String& s : Item)
        addEntry(s, 0, 0);
}

void ListBox::applyText()
{
    QListWidget* l = list();
    if (!l)
        return;
    // ExtendedSelect takes precedence over MultiSelect; with neither set, only one entry can be
    // selected.
    l->setSelectionMode(ExtendedSelect ? QAbstractItemView::ExtendedSelection
                        : MultiSelect  ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setFrameShape(Border || BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    // Pending flags reach the widget first so the reorder carries them with their entries;
    // afterwards the flags no longer match the rows' positions and are read back from the widget.
    if (Sorted) {
        applyStates();
        sortEntries();
        statesValid_ = false;
    }
    ui::styleNative(l, *this, true);
}

Long ListBox::valid(Long index) const
{
    QListWidget* l = list();
    // Returns the index itself when it names an entry and 0 otherwise, which callers use as false;
    // with no widget every index gives 0.
    return l && index >= 1 && index <= l->count() ? index : Long(0);
}

Long ListBox::addEntry(const String& text, Integer picture, Long index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    // Pending flags are applied before the insert shifts rows, otherwise they would land on the
    // wrong entries.
    applyStates();
    std::vector<char>& s = states();
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setData(kPictureRole, int(picture));
    const QSignalBlocker block(l);
    int row = l->count();
    // A sorted list ignores the requested index. Otherwise index 0 appends and an index past the
    // end is clamped: with 3 entries, index 10 gives row 3 and returns 4, and index 2 gives row 1
    // and returns 2.
    if (Sorted) {
        row = sortedRow(item->text());
    } else if (index > 0) {
        row = int(std::min<Long>(index - 1, l->count()));
    }
    l->insertItem(row, item);
    item->setSelected(false);
    // A new entry is unselected; the others keep their flags.
    s.insert(s.begin() + row, 0);
    // The flags were shifted by hand to match the widget, so they count as current even if the
    // selection model's signal marked them stale.
    statesValid_ = true;
    return Long(row + 1);
}

int ListBox::sortedRow(const QString& text) const
{
    // After every entry that does not sort after the text. A text that sorts
    // last (a listing that comes in order) is appended without a search.
    QListWidget* l = list();
    int count = l->count();
    // Example with entries a, c, d and text b: d sorts after b, so the search runs. At mid 1, c is
    // after b and high becomes 1; at mid 0, a is not, so low becomes 1 and b goes in at row 1. A
    // text equal to an entry without regard to case lands after that entry.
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
    // A list already in order is left untouched, so its selection and current row are not
    // disturbed.
    if (std::is_sorted(items.begin(), items.end(),
                       [](QListWidgetItem* a, QListWidgetItem* b) { return sortsBefore(a->text(), b->text()); }))
        return;
    const QSignalBlocker block(l);
    std::vector<bool> selected;
    // Rows are taken from the top, so selected[i] belongs to items[i]; takeItem hands each item
    // back to the caller until it is re-added.
    while (l->count() > 0) {
        QListWidgetItem* item = l->item(0);
        selected.push_back(item->isSelected());
        l->takeItem(0);
    }
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort of indices keeps equal texts in their former order and lets each saved
    // selection follow its item.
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
    // Texts are converted once and their indices sorted, so pictures[i] stays paired with
    // texts[i]; pictures must be at least as long as texts.
    std::vector<size_t> order(texts.size());
    std::vector<QString> converted(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        order[i] = i;
        converted[i] = QString::fromStdString(texts[i]);
    }
    if (Sorted)
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return sortsBefore(converted[a], converted[b]); });
    // Flags the program set but has not yet applied refer to entries that are about to go, so they
    // are dropped.
    statesPending_ = false;
    const QSignalBlocker block(l);
    // Repainting is suspended while the list is rebuilt, so a long listing is drawn once.
    l->setUpdatesEnabled(false);
    l->clear();
    for (size_t i : order) {
        auto* item = new QListWidgetItem(converted[i]);
        item->setData(kPictureRole, int(pictures[i]));
        decorate(*item, pictures[i]);
        l->addItem(item);
    }
    l->setUpdatesEnabled(true);
    // Every new entry is unselected, so the flags are known without reading the widget.
    states_.assign(texts.size(), 0);
    statesValid_ = true;
}

Long ListBox::AddItem(const String& text) { return addEntry(text, 0, 0); }
Long ListBox::InsertItem(const String& text, Long index) { return addEntry(text, 0, index); }

Long ListBox::DeleteItem(Long index)
{
    // An out-of-range index gives -1; on success the result is the number of entries left.
    if (!valid(index))
        return -1;
    applyStates();
    std::vector<char>& s = states();
    const QSignalBlocker block(list());
    delete list()->takeItem(int(index - 1));
    s.erase(s.begin() + (index - 1));
    statesValid_ = true;
    return TotalItems();
}

Integer ListBox::Reset()
{
    if (!list())
        return -1;
    // Clearing drops any pending program flags along with the entries; the result is 1, or -1 when
    // there is no widget.
    statesPending_ = false;
    const QSignalBlocker block(list());
    list()->clear();
    states_.clear();
    statesValid_ = true;
    return 1;
}

Long ListBox::TotalItems() const { return list() ? Long(list()->count()) : Long(-1); }

String ListBox::ItemText(Long index) const
{
    return valid(index) ? list()->item(int(index - 1))->text().toStdString() : String();
}

// --- The selection flags -------------------------------------------------------

std::vector<char>& ListBox::states() const
{
    // Stale flags are rebuilt from the selection ranges, with each row clamped to the flag vector.
    if (!statesValid_) {
        QListWidget* l = list();
        states_.assign(size_t(l->count()), 0);
        for (const QItemSelectionRange& r : l->selectionModel()->selection())
            for (int row = std::max(r.top(), 0); row <= r.bottom() && row < int(states_.size()); ++row)
                states_[size_t(row)] = 1;
        statesValid_ = true;
    }
    return states_;
}

void ListBox::applyStates() const
{
    // The pending mark is cleared first, so a nested call returns at once.
    if (!statesPending_)
        return;
    statesPending_ = false;
    QListWidget* l = list();
    if (!l)
        return;
    // One range per run of selected entries, set in one call.
    std::vector<char> wanted = states_;
    QItemSelection selection;
    const int n = int(wanted.size());
    // Example: flags 0 1 1 0 1 give two ranges, rows 1 to 2 and row 4.
    for (int row = 0; row < n;) {
        if (!wanted[size_t(row)]) {
            ++row;
            continue;
        }
        int end = row;
        while (end + 1 < n && wanted[size_t(end + 1)])
            ++end;
        selection.select(l->model()->index(row, 0), l->model()->index(end, 0));
        row = end + 1;
    }
    {
        const QSignalBlocker block(l);
        // ClearAndSelect replaces the whole widget selection, so entries whose flag is 0 end up
        // unselected.
        l->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    states_ = std::move(wanted);
    statesValid_ = true;
}

Integer ListBox::State(Long index) const
{
    if (!valid(index))
        return -1;
    // Gives 1 for selected, 0 for not selected and -1 for an index that names no entry.
    return states()[size_t(index - 1)] ? 1 : 0;
}

Integer ListBox::SetState(Long index, Boolean selected)
{
    if (!valid(index))
        return -1;
    std::vector<char>& s = states();
    // Setting a flag to the value it already has returns 1 without scheduling anything.
    if (bool(s[size_t(index - 1)]) == bool(selected))
        return 1;
    s[size_t(index - 1)] = selected ? 1 : 0;
    statesPending_ = true;
    // SetState calls made before control returns to the event loop share one timer and reach the
    // widget as one selection. The list is the timer's context object, so the call is dropped if
    // the widget is destroyed first.
    if (!applyScheduled_) {
        applyScheduled_ = true;
        QTimer::singleShot(0, list(), [this] {
            applyScheduled_ = false;
            applyStates();
        });
    }
    return 1;
}

Long ListBox::SelectItem(Long index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    // Pending flags are applied first so the scheduled apply cannot later overwrite this
    // selection.
    applyStates();
    const QSignalBlocker block(l);
    // Index 0, or one that names no entry, clears the selection and returns 0; signals are
    // blocked, so selectionchanged is not raised.
    if (index == 0 || !valid(index)) {
        l->clearSelection();
        return 0;
    }
    // ClearAndSelect makes this the only selected entry, even in a multi-selection list, and makes
    // it current.
    l->setCurrentRow(int(index - 1), QItemSelectionModel::ClearAndSelect);
    return index;
}

Long ListBox::FindItem(const String& text, Long start) const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    QString t = QString::fromStdString(text);
    // start is read as a 0-based row, so it counts the entries skipped: start 0 or below searches
    // from entry 1, and start 2 from entry 3. An entry matches when its text begins with the given
    // text, without regard to case.
    for (int r = int(std::max<Long>(start, 0)); r < l->count(); ++r)
        if (l->item(r)->text().startsWith(t, Qt::CaseInsensitive))
            return Long(r + 1);
    return -1;
}

Long ListBox::SelectItem(const String& text, Long start)
{
    Long i = FindItem(text, start);
    // When nothing is found the result here is 0, not -1, and the selection stays as it was.
    return i > 0 ? SelectItem(i) : Long(0);
}

Long ListBox::SelectedIndex() const
{
    if (!list())
        return -1;
    const std::vector<char>& s = states();
    // Reads the flags rather than the widget, so pending program flags already count here.
    for (size_t r = 0; r < s.size(); ++r)
        if (s[r])
            return Long(r + 1);
    return -1;
}

PictureListBox::PictureListBox(std::string name) : ListBox(std::move(name), "picturelistbox")
{
    PictureMaskColor.onChange([this] { applyText(); });
}

Integer PictureListBox::AddPicture(const String& name)
{
    // A picture's number is its 1-based position in PictureName; applyText reloads every icon.
    PictureName.push_back(name);
    applyText();
    return Integer(PictureName.size());
}

void PictureListBox::DeletePictures()
{
    // Entries keep their picture numbers, which now name no picture, so they show no icon.
    PictureName.clear();
    applyText();
}

Long PictureListBox::AddItem(const String& text, Integer picture) { return addEntry(text, picture, 0); }

Long PictureListBox::InsertItem(const String& text, Integer picture, Long index)
{
    return addEntry(text, picture, index);
}

Long PictureListBox::addEntry(const String& text, Integer picture, Long index)
{
    Long row = ListBox::addEntry(text, picture, index);
    // row is -1 when there is no widget, so decoration is skipped; otherwise the 1-based result
    // locates the item, whether the list is sorted or not.
    if (row > 0)
        decorate(*list()->item(int(row - 1)), picture);
    return row;
}

void PictureListBox::decorate(QListWidgetItem& item, Integer picture)
{
    // A picture number outside 1..count leaves the item without an icon.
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
    // Icons are reloaded with the current mask color, and each entry's stored picture number then
    // picks its icon again.
    for (const String& n : PictureName)
        icons_.emplace_back(ui::loadPicture(n, Long(PictureMaskColor)));
    const auto& icons = icons_;
    for (int r = 0; r < l->count(); ++r) {
        int p = l->item(r)->data(kPictureRole).toInt();
        l->item(r)->setIcon(p >= 1 && p <= int(icons.size()) ? icons[p - 1] : QIcon());
    }
    // A zero dimension defaults to 16 pixels, so width 32 and height 0 give 32 by 16; with both
    // zero the icon size is left unchanged.
    if (PictureWidth > 0 || PictureHeight > 0)
        l->setIconSize(QSize(PictureWidth > 0 ? PictureWidth : 16, PictureHeight > 0 ? PictureHeight : 16));
}

} // namespace rt
