#pragma once
// The emulated "tooltips_class32" window: tools keyed by (hwnd, id) with their
// rectangles in the client pixels of hwnd and their own copy of the text,
// shown in a small window after the usual delay on relayed mouse moves.
#include <optional>
#include <string>

#include "core/types.h"
#include "win32/records.h"

namespace rt::win32 {

// Whether a handle is a tooltip window, and its answer to a message. `record`
// is the TOOLINFOA or MSG the caller passed by reference; without it lParam is
// read as the address of one.
bool isTooltipWindow(ULong hwnd);
Long tooltipMessage(ULong hwnd, ULong message, ULong wParam, ULong lParam, const void* record);

// What a tooltip window is doing, for tests and diagnostics.
struct TooltipStatus {
    ULong style = 0;
    int toolCount = 0;
    ULong currentHwnd = 0; // the tool under the last relayed move, 0 for none
    ULong currentId = 0;
    std::string currentText;
    bool pending = false;  // waiting for the initial delay
    bool shown = false;
};
std::optional<TooltipStatus> tooltipStatus(ULong hwnd);

} // namespace rt::win32
