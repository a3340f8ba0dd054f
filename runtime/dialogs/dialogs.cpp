/*
 * Turns program-level calls into dialog requests and maps the host's answers back to the program's
 * return codes. parseFileFilter splits a comma-separated filter into description and pattern
 * pairs. MessageBox keeps its default button in range and turns a box closed without a choice into
 * the button closing it stands for. GetFileOpenName starts a file-open request in the current
 * folder, then splits the chosen path into the full path and the name.
 */
#include "dialogs/dialogs.h"

#include "os/paths.h"

namespace rt::dialogs {

bool parseFileFilter(const std::string& filter, std::vector<FileFilter>& out)
{
    out.clear();
    std::vector<std::string> parts;
    std::size_t pos = 0;
    // The loop runs while pos <= size so that a trailing empty field is also collected. For
    // "A,*.a," the parts are "A", "*.a" and "", and the last one is dropped below.
    while (pos <= filter.size()) {
        std::size_t end = filter.find(',', pos);
        if (end == std::string::npos)
            end = filter.size();
        parts.push_back(filter.substr(pos, end - pos));
        pos = end + 1;
    }
    // An empty filter still produced one empty part, but it returns success with no filters, which
    // stands for every file.
    if (filter.empty())
        return true;
    if (!parts.empty() && parts.back().empty())
        parts.pop_back(); // a closing comma
    if (parts.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        // A pair with an empty pattern, as in "A,,B,*.b", makes the whole filter invalid.
        if (parts[i + 1].empty())
            return false;
        out.push_back(FileFilter{parts[i], parts[i + 1]});
    }
    return true;
}

} // namespace rt::dialogs

namespace rt {

namespace {

// The button a box that is closed without a choice answers with.
int closeButton(Button buttons, int defaultButton)
{
    // Boxes that have a Cancel button answer with that button's number. YesNo and AbortRetryIgnore
    // fall back to the default button.
    switch (buttons) {
    case Button::OK: return 1;
    case Button::OKCancel: return 2;
    case Button::YesNoCancel: return 3;
    case Button::RetryCancel: return 2;
    default: return defaultButton;
    }
}

int buttonCount(Button buttons)
{
    switch (buttons) {
    case Button::OK: return 1;
    case Button::YesNoCancel:
    case Button::AbortRetryIgnore: return 3;
    default: return 2;
    }
}

} // namespace

Integer MessageBox(const String& title, const String& text, Icon icon, Button buttons, Integer defaultButton)
{
    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::MessageBox;
    r.title = title;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    // An out-of-range default such as 3 for OKCancel becomes 1, and the clamped value is the one
    // closeButton then sees.
    r.defaultButton = defaultButton >= 1 && defaultButton <= buttonCount(buttons) ? defaultButton : 1;
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Failed)
        return -1;
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return static_cast<Integer>(closeButton(buttons, r.defaultButton));
    // A host answer naming a button the box does not have is reported as a failure.
    if (a.button < 1 || a.button > buttonCount(buttons))
        return -1;
    return static_cast<Integer>(a.button);
}

Integer GetFileOpenName(const String& title, String& pathname, String& filename, const String& extension,
                        const String& filter)
{
    dialogs::DialogRequest r;
    r.kind = dialogs::DialogKind::FileOpen;
    r.title = title;
    if (!dialogs::parseFileFilter(filter, r.filters))
        return -1;
    r.folder = os::currentFolder();
    r.fileName = filename;
    r.defaultExtension = extension;
    dialogs::DialogAnswer a = dialogs::dialogHost().show(r);
    if (a.outcome == dialogs::DialogOutcome::Cancelled)
        return 0;
    if (a.outcome == dialogs::DialogOutcome::Failed || a.files.empty())
        return -1;
    std::string full = os::fullWindowsPath(a.files.front());
    // With no backslash in the path, cut is npos and cut + 1 wraps to 0, so the whole path becomes
    // the name. A trailing backslash leaves no name and fails.
    std::size_t cut = full.find_last_of('\\');
    if (full.empty() || cut + 1 >= full.size())
        return -1; // no file name in it
    pathname = full;
    filename = full.substr(cut + 1);
    return 1;
}

} // namespace rt
