#pragma once
// The X server (the one DISPLAY names) asked directly, where Qt's answers are
// scaled or the program is a client of another display server.
#include <QImage>
#include <QPoint>

#include <optional>
#include <string>

struct xcb_connection_t;

namespace road {

// The pixels of the screen, for the walks on a compositor that draws its
// output in a window there: what the user sees, whichever client drew it. A
// null image when no X server answers.
QImage grabXScreen();

// Where the X window `window` (a top-level widget's winId on xcb) lies on the
// screen, in the screen's own pixels: a scaled window's device pixels,
// exactly. Nothing when no X server answers.
std::optional<QPoint> xWindowOrigin(unsigned long window);

// A second master pointer on the X server, made for the test's time and
// removed again: a second user's mouse beside the first one, which xdotool
// drives. It moves through the test extension from a connection of its own
// whose pointer it is.
class SecondPointer {
public:
    SecondPointer();
    ~SecondPointer();
    SecondPointer(const SecondPointer&) = delete;
    SecondPointer& operator=(const SecondPointer&) = delete;

    // "" when the pointer is there; why not otherwise.
    std::string ready() const { return why_; }
    // Moves the pointer to `at` on the screen; true once the server has
    // moved it, and sent its events.
    bool moveTo(QPoint at);

private:
    xcb_connection_t* c_ = nullptr;
    int device_ = 0;
    std::string why_;
};

} // namespace road
