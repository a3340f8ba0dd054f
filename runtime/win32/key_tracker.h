#pragma once
// The runtime's record of which keys and mouse buttons are down, and what
// each key event is (see input_state.h for the calls built on it).
#include <QEvent>
#include <QObject>

#include <array>
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "win32/input_state.h"
#include "win32/server_buttons.h"

class QKeyEvent;
class QMouseEvent;

namespace rt::win32 {

// Follows key presses and releases application-wide (an event filter on the
// application) and decides, once per event, whether a key event is a real
// press, an auto-repeat or a release. A key counts as held only while the
// keyboard holds it: on X11 the server's own stream of key events to the
// program's windows says which press is a repeat, and ends a hold whose
// release Qt never delivered (it went to a window that a modal one blocks,
// or to another program); a key already down when a window of the program
// gets the focus is held from before, so its repeats and its release do
// nothing new there. Where the server's stream is not followed, a press of a
// key that is down already is a repeat, except where the platform flags
// every repeat (Wayland): there an unflagged press is a new one, whatever
// became of the last release. One tracker lives for the run, made with the
// application.
class KeyTracker : public QObject {
public:
    // The tracker of this run, made and installed at the first asking;
    // nullptr before there is an application.
    static KeyTracker* instance();

    // What the event is; the same event asked again answers the same.
    KeyStroke stroke(const QKeyEvent* k);
    // True while the key (a VK code, mouse buttons 1, 2 and 4 included) is
    // down.
    bool isDown(int virtualKey);
    // The buttons of `reported` (as a mouse event or Qt has them) that count
    // as held: not those handed over to the window system, nor those that
    // the X server's stream had up where Qt still holds them.
    Qt::MouseButtons heldOf(Qt::MouseButtons reported);
    // The toggle bit of GetKeyState: flips at each real press.
    bool isToggled(int virtualKey) const;
    // The release of these buttons goes to the window system (it moves a
    // window): they count as up until they are pressed again.
    void handOver(Qt::MouseButtons buttons);

    // What the X server sends the program's windows, handed on in the order
    // it sends it (see x11_keyboard.h): a key event by key code and server
    // time, and the keys down as a window of the program got the focus.
    void serverKey(std::uint32_t keycode, std::uint32_t time, bool press);
    void serverFocus(const std::bitset<256>& down);
    // A pointer event of the server's stream to the program's windows, and
    // a mouse event on its way to the program, for the buttons' state (see
    // server_buttons.h).
    void serverPointer(ServerButtons::Kind kind, std::uint32_t time, Qt::MouseButtons held);
    void mouseDelivered(const QMouseEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    KeyTracker() = default;
    KeyStroke decide(const QKeyEvent* k);
    // The server's decision about the event, when the server's stream holds
    // it; the events before it in the stream that Qt never delivered end or
    // start their holds on the way.
    std::optional<KeyStroke> serverStroke(const QKeyEvent* k);
    void hold(std::uint64_t id, int vk, bool newPress);
    void release(std::uint64_t id, int vk);

    // One event of the server's stream, with what it is; releases that the
    // focus's arrival revealed have no time and no Qt event to wait for.
    struct ServerEvent {
        std::uint32_t keycode = 0;
        std::uint32_t time = 0;
        bool press = false;
        KeyStroke stroke = KeyStroke::press;
        bool revealed = false;
    };
    std::deque<ServerEvent> serverEvents_;
    // The keys down as the server's stream has told them so far.
    std::bitset<256> serverDown_;
    bool followsServer_ = false;
    // The virtual key that each key code last came as.
    std::map<std::uint32_t, int> vkOfKeycode_;

    // A key event as seen once, and what it was decided to be. One event
    // passes the filter several times (its window, the focused widget, the
    // parents that it travels on to), sometimes with other key events
    // delivered in between by a loop that runs inside its handling.
    struct Seen {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint32 scanCode = 0;
        quint64 timestamp = 0;
        bool flagged = false;
        std::uint64_t delivery = 0;
        KeyStroke stroke = KeyStroke::press;
        // Events made up without a time (by the program or a test) are told
        // apart by their delivery: the same one only within it.
        bool sameEvent(const Seen& o) const;
    };
    std::array<Seen, 8> seen_{};
    std::size_t next_ = 0;
    // The keys pressed and not yet released, as VK codes.
    std::set<int> down_;
    std::set<int> toggled_;
    // The keys pressed and not yet released, as `keyIdentity` tells them.
    std::set<std::uint64_t> held_;
    // The buttons as the server's pointer events tell them.
    ServerButtons serverButtons_;
    // Buttons whose press started a move by the window system: their release
    // goes to the window system and never reaches the program, so they count
    // as up until they are pressed again.
    Qt::MouseButtons handedOver_;
    // The X server sends a held key's auto-repeat as presses only.
    bool serverRepeatsPresses_ = false;
    // The platform flags every auto-repeat it sends (Wayland, where Qt makes
    // the repeats itself).
    bool platformFlagsRepeats_ = false;
};

} // namespace rt::win32
