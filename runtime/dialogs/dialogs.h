#pragma once
// The runtime's own dialogs for program code: message boxes and the
// runtime's file-open dialog. Both go through the dialog host.
#include <vector>

#include "core/types.h"
#include "dialogs/dialog_host.h"

namespace rt {

// Shows a modal message box; the result is the 1-based number of the button
// pressed (closing a box counts as its Cancel button, or as OK for a box
// that has only OK), -1 when the box cannot be shown.
Integer MessageBox(const String& title, const String& text, Icon icon = Icon::Information,
                   Button buttons = Button::OK, Integer defaultButton = 1);

// The runtime's file-open dialog. filter: description and pattern pairs,
// comma-separated ("BMP Files (*.BMP),*.BMP"); empty for every file. It
// starts in the current folder with `filename` proposed. 1: a file was
// chosen, `pathname` is its full Windows path and `filename` its name;
// 0: cancelled; -1: a malformed filter or a failed dialog. On 0 and -1 the
// arguments keep their values.
Integer GetFileOpenName(const String& title, String& pathname, String& filename, const String& extension = "",
                        const String& filter = "");

} // namespace rt

namespace rt::dialogs {

// The pairs of a comma-separated filter; false when it does not pair up.
bool parseFileFilter(const std::string& filter, std::vector<FileFilter>& out);

} // namespace rt::dialogs
