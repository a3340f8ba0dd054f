#include "win32/x11_key_stream.h"

#include <utility>

#include <xcb/xcb.h>

namespace rt::win32::x11 {

ServerKeyStream::ServerKeyStream(ServerKeys to, std::function<std::optional<std::bitset<256>>()> keysDownNow,
                                 std::function<void(std::uint32_t window)> askKeymap)
    : to_(std::move(to)), keysDownNow_(std::move(keysDownNow)), askKeymap_(std::move(askKeymap))
{
}

void ServerKeyStream::event(const void* xcbEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // Events that another client made up and sent (the high bit) change
    // nothing on the keyboard.
    if (e->response_type & 0x80)
        return;
    if (e->response_type == XCB_KEYMAP_NOTIFY) {
        if (!focusWindow_)
            return; // the state sent after the pointer came in: not a focus's
        focusWindow_.reset();
        // Key codes 8 to 255; the first byte (codes 0 to 7) is not sent.
        const auto* k = static_cast<const xcb_keymap_notify_event_t*>(xcbEvent);
        std::bitset<256> down;
        for (std::size_t code = 8; code < down.size(); ++code)
            down[code] = (k->keys[code / 8 - 1] >> (code % 8) & 1) != 0;
        if (to_.focus)
            to_.focus(down);
        return;
    }
    if (focusWindow_)
        focusWithoutState();
    switch (e->response_type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        const auto* k = static_cast<const xcb_key_press_event_t*>(xcbEvent);
        if (to_.key)
            to_.key(k->detail, k->time, e->response_type == XCB_KEY_PRESS);
        break;
    }
    case XCB_FOCUS_IN:
        // Handed on with the state that follows it.
        focusWindow_ = static_cast<const xcb_focus_in_event_t*>(xcbEvent)->event;
        break;
    default:
        break;
    }
}

void ServerKeyStream::focusWithoutState()
{
    const std::uint32_t window = *focusWindow_;
    focusWindow_.reset();
    if (to_.focus && keysDownNow_)
        if (const std::optional<std::bitset<256>> down = keysDownNow_())
            to_.focus(*down);
    if (askKeymap_)
        askKeymap_(window);
}

} // namespace rt::win32::x11
