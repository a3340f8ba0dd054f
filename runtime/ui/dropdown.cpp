/*
 * Backs DropDownListBox with a QComboBox subclass that can paint over its native look. The item
 * methods change the combo under a signal blocker, so only the user's choice (the activated
 * signal) and a confirmed edit reach the program, as `selectionchanged` and `modified`. applyText
 * pushes the properties to the widget and ends with applyGeometry, since the closed height follows
 * the font. Items are counted from 1 on the program side and from 0 in Qt, and most methods return
 * -1 while no widget exists.
 */
#include "ui/dropdown.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include "ui/checks.h"
#include "ui/units.h"

namespace rt {

namespace {
class ComboWidget : public QComboBox {
public:
    ComboWidget(DropDownListBox* owner, QWidget* parent) : QComboBox(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // Native painting first; the program's paint event then draws on top of it.
        QComboBox::paintEvent(e);
        if (!owner_->paintsOverNative())
            return;
        QPainter p(this);
        owner_->paintOverNative(p);
    }

private:
    DropDownListBox* owner_;
};
} // namespace

DropDownListBox::DropDownListBox(std::string name) : DragObject(std::move(name), "dropdownlistbox")
{
    // Set quietly, so no change handler runs while the control is being built.
    BackColor.assignQuiet(0x00FFFFFF);
    auto look = [this] { applyText(); };
    AllowEdit.onChange(look);
    Sorted.onChange(look);
    Limit.onChange(look);
    // Text(i) reads entry i, counted from 1, through ItemText; an index out of range gives an
    // empty string.
    Text.setIndexed([this](int i) { return ItemText(Integer(i)); });
    bindEvent("modified", [this] { return modified(); });
}

QComboBox* DropDownListBox::combo() const
{
    return static_cast<QComboBox*>(const_cast<DropDownListBox*>(this)->widget());
}

QWidget* DropDownListBox::makeWidget(QWidget* parent)
{
    auto* c = new ComboWidget(this, parent);
    // Return in the editable box does not add the typed text as a new entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const String& s : Item)
        c->addItem(QString::fromStdString(s));
    // No entry starts selected, whatever `Item` holds; applyText may then select the entry
    // matching Text.
    c->setCurrentIndex(-1);
    QObject::connect(c, &QComboBox::activated, c, [this, c](int index) {
        // Text is set before the events so their handlers read the chosen text; the edit's
        // modified flag is cleared so the editingFinished that may follow does not raise
        // `modified` again.
        Text.assignQuiet(c->itemText(index).toStdString());
        if (c->lineEdit())
            c->lineEdit()->setModified(false);
        // Qt's index from 0 becomes the program's from 1: the first entry is 1.
        Integer i = Integer(index + 1);
        raise("selectionchanged", [this, i] { return selectionchanged(i); });
        raise("modified", [this] { return modified(); });
    });
    return c;
}

void DropDownListBox::userConfirmed()
{
    QComboBox* c = combo();
    // Only text the user typed since the last choice or confirmation raises `modified`.
    if (!c || !c->lineEdit() || !c->lineEdit()->isModified())
        return;
    c->lineEdit()->setModified(false);
    Text.assignQuiet(c->currentText().toStdString());
    raise("modified", [this] { return modified(); });
}

void DropDownListBox::applyText()
{
    QComboBox* c = combo();
    if (!c)
        return;
    // Holds back activated and the other combo signals while the widget is set from the
    // properties.
    const QSignalBlocker block(c);
    // setEditable creates the line edit only when editing is turned on, so its signals are
    // connected then, once for each new line edit.
    if (c->isEditable() != bool(AllowEdit)) {
        c->setEditable(AllowEdit);
        if (c->lineEdit()) {
            QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, c, [this] { userConfirmed(); });
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c,
                             [this](const QString& t) { Text.assignQuiet(t.toStdString()); });
        }
    }
    if (Sorted)
        c->model()->sort(0);
    if (c->lineEdit())
        c->lineEdit()->setMaxLength(Limit > 0 ? int(Limit) : 32767);
    QString t = QString::fromStdString(Text);
    // Pushed only when it differs: an entry with exactly this text is selected, else an editable
    // box shows it as edit text, else nothing is selected.
    if (c->currentText() != t) {
        int i = c->findText(t);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(t);
        else
            c->setCurrentIndex(-1);
    }
    ui::styleNative(c, *this, false);
    applyGeometry(); // the line height follows the font
}

void DropDownListBox::applyGeometry()
{
    QComboBox* c = combo();
    if (!c)
        return;
    int height = ui::unitsToPx(Height, false);
    // Example: with Height giving 300 px and a 24 px size hint, the closed box is 24 px high and
    // the list shows (300 - 24) / (font height + 2) entries, at least 1.
    int line = std::min(height, c->sizeHint().height());
    c->setGeometry(ui::unitsToPx(X, true), ui::unitsToPx(Y, false), ui::unitsToPx(Width, true), line);
    c->setMaxVisibleItems(std::max(1, (height - line) / std::max(1, c->fontMetrics().height() + 2)));
}

Integer DropDownListBox::AddItem(const String& text)
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    const QSignalBlocker block(c);
    QString t = QString::fromStdString(text);
    int row = c->count();
    if (Sorted) {
        row = 0;
        // The new text goes after every entry that compares equal or less, ignoring case: with "a"
        // and "c", adding "B" lands at row 1 and returns 2.
        while (row < c->count() && c->itemText(row).compare(t, Qt::CaseInsensitive) <= 0)
            ++row;
    }
    QString keep = c->currentText();
    c->insertItem(row, t);
    // If the insert changed the text a list-only box shows, the entry holding the old text is
    // selected again.
    if (!c->isEditable() && c->currentIndex() >= 0 && c->currentText() != keep)
        c->setCurrentIndex(c->findText(keep));
    return Integer(row + 1);
}

Integer DropDownListBox::InsertItem(const String& text, Integer index)
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    const QSignalBlocker block(c);
    // An index of 0 or below, or past the end, appends; 1 inserts at the top. Sorting is not
    // applied here.
    int row = index >= 1 ? std::min<int>(index - 1, c->count()) : c->count();
    c->insertItem(row, QString::fromStdString(text));
    return Integer(row + 1);
}

Integer DropDownListBox::DeleteItem(Integer index)
{
    QComboBox* c = combo();
    if (!c || index < 1 || index > c->count())
        return -1;
    const QSignalBlocker block(c);
    c->removeItem(index - 1);
    return Integer(c->count());
}

Integer DropDownListBox::Reset()
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    const QSignalBlocker block(c);
    c->clear();
    Text.assignQuiet({});
    return 1;
}

Integer DropDownListBox::TotalItems() const { return combo() ? Integer(combo()->count()) : Integer(-1); }

String DropDownListBox::ItemText(Integer index) const
{
    QComboBox* c = combo();
    if (!c || index < 1 || index > c->count())
        return {};
    return c->itemText(index - 1).toStdString();
}

Integer DropDownListBox::FindItem(const String& text, Integer start) const
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    QString t = QString::fromStdString(text);
    // `start` read as a row from 0 is the entry just after entry `start` counted from 1, so start
    // 2 searches from the third entry and start 0 or below from the first; matches are prefixes,
    // ignoring case.
    for (int r = std::max<int>(start, 0); r < c->count(); ++r)
        if (c->itemText(r).startsWith(t, Qt::CaseInsensitive))
            return Integer(r + 1);
    return -1;
}

Integer DropDownListBox::SelectItem(Integer index)
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    const QSignalBlocker block(c);
    // An index out of range clears the selection and Text and returns 0, not -1.
    if (index < 1 || index > c->count()) {
        c->setCurrentIndex(-1);
        Text.assignQuiet({});
        return 0;
    }
    c->setCurrentIndex(index - 1);
    Text.assignQuiet(c->itemText(index - 1).toStdString());
    return index;
}

Integer DropDownListBox::SelectItem(const String& text, Integer start)
{
    Integer i = FindItem(text, start);
    // No match gives 0, the same as a rejected index.
    return i > 0 ? SelectItem(i) : Integer(0);
}

} // namespace rt
