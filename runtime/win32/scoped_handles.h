#pragma once
// Handles that free themselves. Each type holds one handle and gives it back
// the way its kind is given back (DeleteObject, DeleteDC, ReleaseDC,
// FindClose, putting the earlier object back into a DC) when it goes out of
// scope, on every way out: a runtime error thrown on the way included.
// `release()` hands a handle on to an owner that outlives the scope (a
// window that takes a region, a table that keeps an image).
#include <utility>

#include "gdi/gdi.h"
#include "win32/kernel32.h"
#include "win32/user32.h"

namespace rt::win32 {

// One handle closed by `Close`. 0 and INVALID_HANDLE_VALUE hold nothing.
template <auto Close>
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(ULong handle) noexcept : handle_(handle) {}
    ~ScopedHandle() { reset(); }
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    ULong get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != 0 && handle_ != INVALID_HANDLE_VALUE; }
    // Gives the handle up without closing it.
    ULong release() noexcept { return std::exchange(handle_, 0); }
    // Closes the handle held, if any, and takes `handle`.
    void reset(ULong handle = 0) noexcept
    {
        if (*this)
            Close(handle_);
        handle_ = handle;
    }

private:
    ULong handle_ = 0;
};

// Bitmaps, brushes, pens, fonts and regions.
using ScopedGdiObject = ScopedHandle<&DeleteObject>;
// Memory and device DCs (CreateCompatibleDC, CreateDCA).
using ScopedDC = ScopedHandle<&DeleteDC>;
// File searches (FindFirstFileA).
using ScopedFind = ScopedHandle<&FindClose>;

// A window's DC from GetDC, given back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {}
    ~WindowDC()
    {
        if (hdc_ != 0)
            ReleaseDC(hwnd_, hdc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const noexcept { return hdc_; }

private:
    HWND hwnd_;
    HDC hdc_;
};

// An object selected into a DC; the object the DC held before goes back in
// at the end, unless `release()` leaves the selection to an owner.
class ScopedSelection {
public:
    ScopedSelection(HDC hdc, HGDIOBJ object) : hdc_(hdc), previous_(SelectObject(hdc, object)) {}
    ~ScopedSelection()
    {
        if (previous_ != 0)
            SelectObject(hdc_, previous_);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

    // The object the DC held before (0 when the selection failed).
    HGDIOBJ previous() const noexcept { return previous_; }
    // Keeps the selection; the earlier object is the caller's to put back.
    HGDIOBJ release() noexcept { return std::exchange(previous_, 0); }

private:
    HDC hdc_;
    HGDIOBJ previous_;
};

} // namespace rt::win32
