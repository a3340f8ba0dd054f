#pragma once
// The mouse buttons as the X server's stream of pointer events has them,
// laid beside the mouse events that Qt delivers (see key_tracker.h).
#include <Qt>

#include <cstdint>
#include <deque>

class QMouseEvent;

namespace rt::win32 {

// Qt counts a button held from its press until a release reaches the
// program. A release that goes to another window (the program let the
// pointer go while the button was down, and it came up beside the window)
// never does, and Qt goes on counting the button held. The server's pointer
// events say which buttons are held at each of them: laid beside the mouse
// events that Qt delivers (by kind and server time), they tell which
// buttons Qt holds that were up at that point of the stream. Those count
// as up until Qt lets them go or they are pressed again.
class ServerButtons {
public:
    enum class Kind { press, release, motion };

    // A pointer event the server sent a window of the program: its kind,
    // its server time and the buttons held once it happened.
    void serverEvent(Kind kind, std::uint32_t time, Qt::MouseButtons held);
    // A mouse event on its way to the program, with the buttons that Qt
    // holds as it goes. One that stands for an event of the server's stream
    // settles which buttons were let go elsewhere; any press ends the count
    // of its button as let go.
    void delivered(const QMouseEvent* e, Qt::MouseButtons qtHeld);
    // The buttons that Qt still holds (`qtHeld`) but that came up where the
    // program did not see it.
    Qt::MouseButtons releasedElsewhere(Qt::MouseButtons qtHeld);

private:
    struct Event {
        Kind kind = Kind::motion;
        std::uint32_t time = 0;
        Qt::MouseButtons held;
    };
    std::deque<Event> events_;
    Qt::MouseButtons releasedElsewhere_;
};

} // namespace rt::win32
