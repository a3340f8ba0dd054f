#pragma once
// Typed 32-bit handles. Every handle the stand-ins give out (windows, device
// contexts, GDI objects, memory blocks, image lists, modules ...) comes from
// one table, so a value is never issued twice while it lives, never 0 and
// never 0xFFFFFFFF, and a stale or wrong-typed handle is simply not found:
// the call fails the way Windows fails, instead of crashing.
#include <cstddef>
#include <memory>

#include "core/types.h"

namespace rt::win32 {

enum class HandleKind {
    Window, DC, Bitmap, Brush, Pen, Font, Region, Icon, Memory, ImageList, Module, Find, Printer,
    // Shell item lists and open registry keys.
    ItemList, RegistryKey
};

// Issues a handle for an object. The table keeps the object alive until the
// handle is released (windows pass a non-owning pointer).
ULong issueHandle(HandleKind kind, std::shared_ptr<void> object);
// Forgets a handle of that kind; false when it is not a live handle of it.
bool releaseHandle(ULong handle, HandleKind kind);
// How many handles of that kind are live (tests watch for leaks with it).
std::size_t liveHandleCount(HandleKind kind);
// True when the handle is live and of that kind.
bool isHandle(ULong handle, HandleKind kind);
// The object behind a live handle of that kind, or nullptr.
void* handleObject(ULong handle, HandleKind kind);
// Same, keeping the object alive for the caller.
std::shared_ptr<void> sharedHandleObject(ULong handle, HandleKind kind);

template <class T>
T* handleAs(ULong handle, HandleKind kind)
{
    return static_cast<T*>(handleObject(handle, kind));
}

template <class T>
std::shared_ptr<T> sharedHandleAs(ULong handle, HandleKind kind)
{
    return std::static_pointer_cast<T>(sharedHandleObject(handle, kind));
}

} // namespace rt::win32
