// DirList of list boxes, on the runtime's directory listing. A picture list
// box shows its first picture beside folders and drives and its second beside
// files, the pair its pictures are designed as.
#include "os/dirlist.h"
#include "ui/listbox.h"
#include "ui/statictext.h"

namespace rt {

Boolean ListBox::DirList(const String& filespec, UInt filetype, StaticText* label)
{
    const os::DirListResult listing = os::dirList(filespec, filetype);
    if (!listing.ok)
        return false; // the list keeps what it showed
    const bool pictures = TypeOf() == ObjectType::PictureListBox;
    std::vector<Integer> pictureOf;
    pictureOf.reserve(listing.entries.size());
    for (const std::string& entry : listing.entries) {
        const bool folder = entry.size() >= 2 && entry.front() == '[' && entry.back() == ']';
        pictureOf.push_back(pictures ? Integer(folder ? 1 : 2) : Integer(0));
    }
    fillEntries(listing.entries, pictureOf);
    if (label)
        label->Text = listing.folder;
    return true;
}

} // namespace rt
