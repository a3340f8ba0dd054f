#include "ui/listbox.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QTimer>

#include "ui/checks.h"
#include "ui/pictures.h"

namespace rt {

namespace {
constexpr int kPictureRole = Qt::UserRole + 1;
}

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
    Text.setIndexed([this](int i) { return ItemText(Long(i)); });
}

QListWidget* ListBox::list() const
{
    return static_cast<QListWidget*>(const_cast<ListBox*>(this)->widget());
}

QWidget* ListBox::makeWidget(QWidget* parent)
{
    auto* l = new QListWidget(parent);
    // Entries are one line each: the view need not measure them one by one.
    l->setUniformItemSizes(true);
    // Any change of the widget's own selection (the user's, or one applied
    // below) leaves the flags to be read afresh.
    QObject::connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, l,
                     [this] { statesValid_ = false; });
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
    for (const String& s : Item)
        addEntry(s, 0, 0);
}

void ListBox::applyText()
{
    QListWidget* l = list();
    if (!l)
        return;
    applyStates();
    l->setSelectionMode(ExtendedSelect ? QAbstractItemView::ExtendedSelection
                        : MultiSelect  ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    l->setFrameShape(Border || BorderStyle ? QFrame::StyledPanel : QFrame::NoFrame);
    if (Sorted) {
        l->sortItems();
        rowsChanged();
    }
    ui::styleNative(l, *this, true);
}

// --- Selection flags ------------------------------------------------------------

std::vector<char>& ListBox::states() const
{
    if (!statesValid_) {
        QListWidget* l = list();
        states_.assign(size_t(l->count()), 0);
        for (const QItemSelectionRange& r : l->selectionModel()->selection())
            for (int row = r.top(); row <= r.bottom(); ++row)
                if (row >= 0 && row < int(states_.size()))
                    states_[size_t(row)] = 1;
        statesValid_ = true;
    }
    return states_;
}

void ListBox::applyStates() const
{
    if (!statesPending_)
        return;
    QListWidget* l = list();
    statesPending_ = false;
    if (!l)
        return;
    // One range per run of selected entries, set in one call.
    std::vector<char> wanted = states_;
    QItemSelection selection;
    const int n = int(wanted.size());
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
        l->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    states_ = std::move(wanted);
    statesValid_ = true;
}

// After rows came or went in a way the flags did not follow.
void ListBox::rowsChanged() const
{
    statesValid_ = false;
}

Integer ListBox::State(Long index) const
{
    if (!valid(index))
        return -1;
    return states()[size_t(index - 1)] ? 1 : 0;
}

Integer ListBox::SetState(Long index, Boolean selected)
{
    if (!valid(index))
        return -1;
    std::vector<char>& s = states();
    if (bool(s[size_t(index - 1)]) == bool(selected))
        return 1;
    s[size_t(index - 1)] = selected ? 1 : 0;
    statesPending_ = true;
    if (!applyScheduled_) {
        applyScheduled_ = true;
        QTimer::singleShot(0, list(), [this] {
            applyScheduled_ = false;
            applyStates();
        });
    }
    return 1;
}

// --- Entries ----------------------------------------------------------------------

Long ListBox::valid(Long index) const
{
    QListWidget* l = list();
    return l && index >= 1 && index <= l->count() ? index : Long(0);
}

Long ListBox::addEntry(const String& text, Integer picture, Long index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    applyStates();
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setData(kPictureRole, int(picture));
    const QIcon icon = pictureIcon(picture);
    if (!icon.isNull())
        item->setIcon(icon);
    const QSignalBlocker block(l);
    int row = l->count();
    if (Sorted) {
        row = 0;
        while (row < l->count() && l->item(row)->text().compare(item->text(), Qt::CaseInsensitive) <= 0)
            ++row;
    } else if (index > 0) {
        row = int(std::min<Long>(index - 1, l->count()));
    }
    std::vector<char>& s = states();
    l->insertItem(row, item);
    // A new entry is unselected; the others keep their flags.
    s.insert(s.begin() + row, 0);
    statesValid_ = true;
    return Long(row + 1);
}

void ListBox::addEntries(const std::vector<String>& texts, const std::vector<Integer>& pictures)
{
    QListWidget* l = list();
    if (!l)
        return;
    applyStates();
    const QSignalBlocker block(l);
    l->setUpdatesEnabled(false);
    QStringList labels;
    labels.reserve(qsizetype(texts.size()));
    for (const String& t : texts)
        labels.push_back(QString::fromStdString(t));
    const int first = l->count();
    l->addItems(labels);
    std::vector<QIcon> icons;
    for (size_t i = 0; i < texts.size(); ++i) {
        QListWidgetItem* item = l->item(first + int(i));
        const Integer p = i < pictures.size() ? pictures[i] : Integer(0);
        item->setData(kPictureRole, int(p));
        if (p >= 1) {
            if (icons.size() < size_t(p))
                icons.resize(size_t(p));
            if (icons[size_t(p - 1)].isNull())
                icons[size_t(p - 1)] = pictureIcon(p);
            if (!icons[size_t(p - 1)].isNull())
                item->setIcon(icons[size_t(p - 1)]);
        }
    }
    if (Sorted)
        l->sortItems();
    l->setUpdatesEnabled(true);
    rowsChanged();
}

Long ListBox::AddItem(const String& text) { return addEntry(text, 0, 0); }
Long ListBox::InsertItem(const String& text, Long index) { return addEntry(text, 0, index); }

Long ListBox::DeleteItem(Long index)
{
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

Long ListBox::SelectItem(Long index)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    applyStates();
    const QSignalBlocker block(l);
    if (index == 0 || !valid(index)) {
        l->clearSelection();
        return 0;
    }
    l->setCurrentRow(int(index - 1), QItemSelectionModel::ClearAndSelect);
    return index;
}

Long ListBox::FindItem(const String& text, Long start) const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    QString t = QString::fromStdString(text);
    for (int r = int(std::max<Long>(start, 0)); r < l->count(); ++r)
        if (l->item(r)->text().startsWith(t, Qt::CaseInsensitive))
            return Long(r + 1);
    return -1;
}

Long ListBox::SelectItem(const String& text, Long start)
{
    Long i = FindItem(text, start);
    return i > 0 ? SelectItem(i) : Long(0);
}

Long ListBox::SelectedIndex() const
{
    if (!list())
        return -1;
    const std::vector<char>& s = states();
    for (size_t r = 0; r < s.size(); ++r)
        if (s[r])
            return Long(r + 1);
    return -1;
}

// --- Picture list box ---------------------------------------------------------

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

Long PictureListBox::AddItem(const String& text, Integer picture) { return addEntry(text, picture, 0); }

Long PictureListBox::InsertItem(const String& text, Integer picture, Long index)
{
    return addEntry(text, picture, index);
}

Long PictureListBox::addEntry(const String& text, Integer picture, Long index)
{
    return ListBox::addEntry(text, picture, index);
}

QIcon PictureListBox::pictureIcon(Integer picture) const
{
    return picture >= 1 && picture <= Integer(icons_.size()) ? icons_[size_t(picture - 1)] : QIcon();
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
