#include "win32/server_buttons.h"

#include <QMouseEvent>

#include <optional>

namespace rt::win32 {

namespace {

std::optional<ServerButtons::Kind> kindOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress: return ServerButtons::Kind::press;
    case QEvent::MouseButtonRelease: return ServerButtons::Kind::release;
    case QEvent::MouseMove: return ServerButtons::Kind::motion;
    default: return std::nullopt; // a double click is Qt's second look at a press
    }
}

} // namespace

void ServerButtons::serverEvent(Kind kind, std::uint32_t time, Qt::MouseButtons held)
{
    events_.push_back({kind, time, held});
    // Events that Qt never delivers as mouse events (its moves merged into
    // later ones) are let go in time.
    while (events_.size() > 256)
        events_.pop_front();
}

void ServerButtons::delivered(const QMouseEvent* e, Qt::MouseButtons qtHeld)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
        releasedElsewhere_ &= ~e->button();
    const std::optional<Kind> kind = kindOf(e->type());
    if (!kind || e->timestamp() == 0)
        return;
    const auto time = std::uint32_t(e->timestamp());
    auto it = events_.begin();
    for (; it != events_.end(); ++it)
        if (it->kind == *kind && it->time == time)
            break;
    if (it == events_.end())
        return; // made up by Qt, the program or a test: nothing the server said
    // What Qt counts held beyond the server's word at this point of the
    // stream came up elsewhere. Qt may count it in its own state and not in
    // the event's: a move takes the buttons from the window system's
    // event, and only a press or a release that Qt delivers sets its state.
    releasedElsewhere_ = (e->buttons() | qtHeld) & ~it->held;
    events_.erase(events_.begin(), std::next(it));
}

Qt::MouseButtons ServerButtons::releasedElsewhere(Qt::MouseButtons qtHeld)
{
    releasedElsewhere_ &= qtHeld; // a button that Qt lets go is up for good
    return releasedElsewhere_;
}

} // namespace rt::win32
