#pragma once
// What the Windows API stand-ins need of a window or control: its Qt widget,
// its retained pixel surface and its style words. Every window and control of
// ui/ implements this and registers itself, which gives it its HWND.
#include <QImage>
#include <QRegion>

#include <optional>

#include "core/types.h"

class QWidget;

namespace rt {
class Object;
}

namespace rt::win32 {

using HWND = ULong;

class WindowTarget {
public:
    virtual ~WindowTarget() = default;

    // The runtime object (window or control) behind the handle.
    virtual rt::Object* owner() = 0;
    // The Qt widget that shows it.
    virtual QWidget* widget() = 0;
    // The retained client-area pixels (QImage::Format_RGB32, client size):
    // GetDC draws into it, the widget's paint shows it.
    virtual QImage& surface() = 0;
    // Ask the widget to show the surface again (after drawing outside a paint).
    virtual void showSurface() = 0;

    // GWL_STYLE and GWL_EXSTYLE. Setting them changes the look (frameless
    // when the caption or border goes, owner-draw buttons stop painting).
    virtual ULong styleWord() const = 0;
    virtual void setStyleWord(ULong style) = 0;
    virtual ULong exStyleWord() const = 0;
    virtual void setExStyleWord(ULong style) = 0;

    // The window's region in window pixels; an empty optional is the plain
    // rectangle. Under X11 the widget's shape follows it.
    virtual void setWindowRegion(const std::optional<QRegion>& region) = 0;
    virtual std::optional<QRegion> windowRegion() const = 0;

    // ValidateRect (validate) and InvalidateRect during the window's own
    // paint: they narrow or widen what its native look may still paint.
    // False when no such paint runs; the caller then asks for a repaint.
    virtual bool narrowPaint(const QRegion& area, bool validate) { return false; }
};

// Gives the target its handle (never 0 or 0xFFFFFFFF).
HWND registerWindow(WindowTarget* target);
// Forgets the handle; later calls with it fail as with any stale handle.
void unregisterWindow(HWND hwnd);
// The target of a handle, or nullptr for 0, a stale or a foreign handle.
WindowTarget* windowFromHandle(HWND hwnd);
// The handle of a widget's target, or 0.
HWND handleOfWidget(const QWidget* widget);

} // namespace rt::win32
