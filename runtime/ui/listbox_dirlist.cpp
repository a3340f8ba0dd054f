// DirList of list boxes. The directory listing itself belongs to the os
// layer; until it is wired in here, DirList lists nothing and fails.
// TODO(lead): fill the list from the os layer's directory listing (folders
// as "[name]", "[..]", drives as "[-c-]"), make a named folder current and
// write its path into `label`.
#include "ui/listbox.h"
#include "ui/statictext.h"

namespace rt {

Boolean ListBox::DirList(const String& filespec, UInt filetype, StaticText* label)
{
    return false;
}

} // namespace rt
