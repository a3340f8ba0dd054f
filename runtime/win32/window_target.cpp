#include "win32/window_target.h"

#include <QWidget>

#include <unordered_map>

#include "win32/handles.h"
#include "win32/input_state.h"

namespace rt::win32 {

namespace {
// Window handles live in the one handle table (so they never collide with a
// GDI handle); this map finds the handle of a widget.
std::unordered_map<const QWidget*, HWND>& byWidget()
{
    static std::unordered_map<const QWidget*, HWND> m;
    return m;
}
} // namespace

HWND registerWindow(WindowTarget* target)
{
    // The first window is the earliest point at which key and button state
    // must be followed.
    installInputTracking();
    HWND h = issueHandle(HandleKind::Window, std::shared_ptr<void>(target, [](void*) {}));
    if (target && target->widget())
        byWidget()[target->widget()] = h;
    return h;
}

void unregisterWindow(HWND hwnd)
{
    if (!releaseHandle(hwnd, HandleKind::Window))
        return;
    auto& m = byWidget();
    for (auto w = m.begin(); w != m.end();) {
        if (w->second == hwnd)
            w = m.erase(w);
        else
            ++w;
    }
    windowForgotten(hwnd);
}

WindowTarget* windowFromHandle(HWND hwnd)
{
    return handleAs<WindowTarget>(hwnd, HandleKind::Window);
}

HWND handleOfWidget(const QWidget* widget)
{
    auto& m = byWidget();
    auto it = m.find(widget);
    return it == m.end() ? 0 : it->second;
}

} // namespace rt::win32
