#include "win32/window_target.h"

#include <QWidget>

#include <unordered_map>

namespace rt::win32 {

namespace {
struct Registry {
    std::unordered_map<HWND, WindowTarget*> byHandle;
    std::unordered_map<const QWidget*, HWND> byWidget;
    HWND next = 0x00010010; // handles look like Windows' and skip 0
};
Registry& registry()
{
    static Registry r;
    return r;
}
} // namespace

HWND registerWindow(WindowTarget* target)
{
    auto& r = registry();
    HWND h;
    do {
        h = r.next;
        r.next += 4;
        if (r.next == 0 || r.next >= 0xFFFFFFF0u)
            r.next = 0x00010010;
    } while (h == 0 || h == 0xFFFFFFFFu || r.byHandle.count(h));
    r.byHandle[h] = target;
    if (target && target->widget())
        r.byWidget[target->widget()] = h;
    return h;
}

void unregisterWindow(HWND hwnd)
{
    auto& r = registry();
    auto it = r.byHandle.find(hwnd);
    if (it == r.byHandle.end())
        return;
    for (auto w = r.byWidget.begin(); w != r.byWidget.end();) {
        if (w->second == hwnd)
            w = r.byWidget.erase(w);
        else
            ++w;
    }
    r.byHandle.erase(it);
}

WindowTarget* windowFromHandle(HWND hwnd)
{
    auto& r = registry();
    auto it = r.byHandle.find(hwnd);
    return it == r.byHandle.end() ? nullptr : it->second;
}

HWND handleOfWidget(const QWidget* widget)
{
    auto& r = registry();
    auto it = r.byWidget.find(widget);
    return it == r.byWidget.end() ? 0 : it->second;
}

} // namespace rt::win32
