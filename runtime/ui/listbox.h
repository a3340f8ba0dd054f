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

    Integer AddItem(const String& text);
    Integer InsertItem(const String& text, Integer index);
    Integer DeleteItem(Integer index);
    Integer Reset();
    Integer TotalItems() const;
    // Text(i) is the text of entry i (see the constructor).
    String ItemText(Integer index) const;
    Integer State(Integer index) const;
    Integer SetState(Integer index, Boolean selected);
    Integer SelectItem(Integer index);
    Integer SelectItem(const String& text, Integer start);
    Integer SelectedIndex() const;
    Integer FindItem(const String& text, Integer start) const;
    // Fills the list with the entries of a folder (list-box directory flags:
    // 16 folders, 2 hidden files, ordinary files always); `label` receives
    // the folder's path. See listbox_dirlist.cpp.
    Boolean DirList(const String& filespec, UInt filetype, StaticText* label = nullptr);

    virtual Long selectionchanged(Integer index) { return 0; }
    virtual Long doubleclicked(Integer index) { return 0; }

protected:
    ListBox(std::string name, std::string ancestor);
    QWidget* makeWidget(QWidget* parent) override;
    void afterAttach() override;
    void applyText() override;
    virtual Integer addEntry(const String& text, Integer picture, Integer index);
    // Replaces every entry with these, in one batch (sorted when the list
    // is); pictures[i] is the picture of texts[i].
    void fillEntries(const std::vector<String>& texts, const std::vector<Integer>& pictures);
    // What a new entry shows besides its text (a picture list box: its picture).
    virtual void decorate(QListWidgetItem& item, Integer picture) {}
    QListWidget* list() const;
    Integer valid(Integer index) const;

private:
    int sortedRow(const QString& text) const;
    void sortEntries();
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
    Integer AddItem(const String& text, Integer picture = 0);
    Integer InsertItem(const String& text, Integer picture, Integer index);
    using ListBox::InsertItem;
    void DeletePictures();

protected:
    void applyText() override;
    Integer addEntry(const String& text, Integer picture, Integer index) override;
    void decorate(QListWidgetItem& item, Integer picture) override;

private:
    void refreshIcons();
    std::vector<QIcon> icons_;
};

} // namespace rt
