#pragma once
// List box and picture list box. Entries are numbered from 1; a new entry is
// unselected, and inserting or removing entries keeps every other entry's
// selection.
#include <vector>

#include "ui/dragobject.h"

class QListWidget;
class QListWidgetItem;
#include <QIcon>

namespace rt {

class StaticText;

class ListBox : public DragObject {
public:
    explicit ListBox(std::string name = "listbox");
    ObjectType TypeOf() const override { return ObjectType::ListBox; }

    Prop<Boolean> Sorted{true};
    Prop<Boolean> MultiSelect;
    Prop<Boolean> ExtendedSelect;
    Prop<Boolean> HScrollBar;
    Prop<Boolean> VScrollBar;
    // Entries set at design time.
    std::vector<String> Item;

    // Positions are longs: a list may hold more entries than 16 bits number.
    Long AddItem(const String& text);
    Long InsertItem(const String& text, Long index);
    Long DeleteItem(Long index);
    Integer Reset();
    Long TotalItems() const;
    // Text(i) is the text of entry i (see the constructor).
    String ItemText(Long index) const;
    Integer State(Long index) const;
    Integer SetState(Long index, Boolean selected);
    Long SelectItem(Long index);
    Long SelectItem(const String& text, Long start);
    Long SelectedIndex() const;
    Long FindItem(const String& text, Long start) const;
    // Fills the list with the entries of a folder (list-box directory flags:
    // 16 folders, 2 hidden files, ordinary files always); `label` receives
    // the folder's path. See listbox_dirlist.cpp.
    Boolean DirList(const String& filespec, UInt filetype, StaticText* label = nullptr);

    virtual Long selectionchanged(Long index) { return 0; }
    virtual Long doubleclicked(Long index) { return 0; }

protected:
    ListBox(std::string name, std::string ancestor);
    QWidget* makeWidget(QWidget* parent) override;
    void afterAttach() override;
    void applyText() override;
    virtual Long addEntry(const String& text, Integer picture, Long index);
    // Replaces every entry with these, in one batch (sorted when the list
    // is); pictures[i] is the picture of texts[i].
    void fillEntries(const std::vector<String>& texts, const std::vector<Integer>& pictures);
    // What a new entry shows besides its text (a picture list box: its picture).
    virtual void decorate(QListWidgetItem& item, Integer picture) {}
    QListWidget* list() const;
    Long valid(Long index) const;

private:
    int sortedRow(const QString& text) const;
    void sortEntries();

    // The selection as one flag per entry, kept beside the widget's own:
    // selection ranges make each query and change cost as much as the
    // ranges are many, the flags cost nothing. States set by the program
    // reach the widget in one go (`applyStates`) before anything else
    // touches the widget and when control returns to the event loop.
    std::vector<char>& states() const;
    void applyStates() const;
    mutable std::vector<char> states_;
    mutable bool statesValid_ = false;
    mutable bool statesPending_ = false;
    mutable bool applyScheduled_ = false;
};

class PictureListBox : public ListBox {
public:
    explicit PictureListBox(std::string name = "picturelistbox");
    ObjectType TypeOf() const override { return ObjectType::PictureListBox; }

    Prop<Long> PictureMaskColor{0x00C0C0C0};
    Prop<Integer> PictureWidth{0};
    Prop<Integer> PictureHeight{0};
    std::vector<String> PictureName;

    Integer AddPicture(const String& name);
    Long AddItem(const String& text, Integer picture = 0);
    Long InsertItem(const String& text, Integer picture, Long index);
    using ListBox::InsertItem;
    void DeletePictures();

protected:
    void applyText() override;
    Long addEntry(const String& text, Integer picture, Long index) override;
    void decorate(QListWidgetItem& item, Integer picture) override;

private:
    void refreshIcons();
    std::vector<QIcon> icons_;
};

} // namespace rt
