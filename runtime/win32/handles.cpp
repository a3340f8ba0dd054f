#include "win32/handles.h"

#include <unordered_map>

namespace rt::win32 {

namespace {
struct Entry {
    HandleKind kind;
    std::shared_ptr<void> object;
};
struct Table {
    std::unordered_map<ULong, Entry> entries;
    ULong next = 0x00010010; // handles look like Windows' and skip the low values
};
// Kept for the whole run: the objects (fonts, pictures) must not be destroyed
// after the application object at exit.
Table& table()
{
    static Table* t = new Table;
    return *t;
}
constexpr ULong kFirst = 0x00010010;
constexpr ULong kLast = 0xFFFFFFF0;
} // namespace

ULong issueHandle(HandleKind kind, std::shared_ptr<void> object)
{
    auto& t = table();
    ULong h;
    do {
        h = t.next;
        t.next += 4;
        if (t.next < kFirst || t.next >= kLast)
            t.next = kFirst;
    } while (h == 0 || h == 0xFFFFFFFFu || t.entries.count(h));
    t.entries.emplace(h, Entry{kind, std::move(object)});
    return h;
}

bool releaseHandle(ULong handle, HandleKind kind)
{
    auto& t = table();
    auto it = t.entries.find(handle);
    if (it == t.entries.end() || it->second.kind != kind)
        return false;
    // Destroy the object after the entry is gone: its destructor may release
    // further handles.
    auto keep = std::move(it->second.object);
    t.entries.erase(it);
    keep.reset();
    return true;
}

std::size_t liveHandleCount(HandleKind kind)
{
    std::size_t n = 0;
    for (const auto& [handle, entry] : table().entries)
        if (entry.kind == kind)
            ++n;
    return n;
}

bool isHandle(ULong handle, HandleKind kind)
{
    return handleObject(handle, kind) != nullptr;
}

void* handleObject(ULong handle, HandleKind kind)
{
    auto& t = table();
    auto it = t.entries.find(handle);
    if (it == t.entries.end() || it->second.kind != kind)
        return nullptr;
    return it->second.object.get();
}

std::shared_ptr<void> sharedHandleObject(ULong handle, HandleKind kind)
{
    auto& t = table();
    auto it = t.entries.find(handle);
    if (it == t.entries.end() || it->second.kind != kind)
        return nullptr;
    return it->second.object;
}

} // namespace rt::win32
