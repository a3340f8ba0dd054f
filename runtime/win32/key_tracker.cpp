#include "win32/key_tracker.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <optional>

#include "win32/x11_keyboard.h"
#include "win32/x11_pointer.h"

namespace rt::win32 {

namespace {


// Every key event handed to an object from outside (by the window system or
// a sendEvent) gets a new delivery number; its hops up to the parents of its
// first receiver happen inside that one delivery and share the number.
std::uint64_t deliveredKeys = 0;

bool countKeyDelivery(void** data)
{
    const auto* e = static_cast<const QEvent*>(data[1]);
    if (e && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease))
        ++deliveredKeys;
    return false; // the event is delivered as usual
}

// Every mouse event handed to an object from outside, before any filter
// sees it (a loop that follows a drag eats the moves and the release).
bool followMouseDelivery(void** data)
{
    const auto* e = static_cast<const QEvent*>(data[1]);
    if (!e)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (KeyTracker* t = KeyTracker::instance())
            t->mouseDelivered(static_cast<const QMouseEvent*>(e));
        break;
    default:
        break;
    }
    return false; // the event is delivered as usual
}

// A key as the tracker tells keys apart: the physical key (its native scan
// code) where the platform gives one, the Qt key otherwise (events made up
// by the program or a test).
std::uint64_t keyIdentity(const QKeyEvent* k)
{
    if (k->nativeScanCode())
        return k->nativeScanCode();
    return (std::uint64_t(1) << 32) | std::uint32_t(k->key());
}

} // namespace

KeyTracker* KeyTracker::instance()
{
    static KeyTracker* t = nullptr;
    if (!t && QCoreApplication::instance()) {
        t = new KeyTracker;
        t->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(t);
        keyDelivery(); // counts from before the first key
        t->serverRepeatsPresses_ = x11::askDetectableAutoRepeat();
        t->platformFlagsRepeats_ = QGuiApplication::platformName() == QLatin1String("wayland");
        // The server's stream tells repeats only when a held key comes as
        // presses alone.
        if (t->serverRepeatsPresses_)
            x11::followServerKeys({[](std::uint32_t code, std::uint32_t time, bool press) {
                                       t->serverKey(code, time, press);
                                   },
                                   [](const std::bitset<256>& down) { t->serverFocus(down); }});
        // The buttons held, as each pointer event the server sends says.
        if (x11::followServerPointer([](const x11::ServerPointerEvent& p) {
                t->serverPointer(p.kind == x11::ServerPointerEvent::press     ? ServerButtons::Kind::press
                                 : p.kind == x11::ServerPointerEvent::release ? ServerButtons::Kind::release
                                                                              : ServerButtons::Kind::motion,
                                 p.time, Qt::MouseButtons::fromInt(int(p.held)));
            }))
            QInternal::registerCallback(QInternal::EventNotifyCallback, followMouseDelivery);
    }
    return t;
}

void KeyTracker::serverKey(std::uint32_t keycode, std::uint32_t time, bool press)
{
    if (keycode >= serverDown_.size())
        return;
    followsServer_ = true;
    ServerEvent e{keycode, time, press, KeyStroke::release, false};
    if (press)
        e.stroke = serverDown_[keycode] ? KeyStroke::repeat : KeyStroke::press;
    serverDown_[keycode] = press;
    serverEvents_.push_back(e);
    // Events that Qt never delivers are let go in time; their holds end as
    // the server said.
    while (serverEvents_.size() > 256) {
        const ServerEvent old = serverEvents_.front();
        serverEvents_.pop_front();
        if (!old.press)
            release(old.keycode, vkOfKeycode_.count(old.keycode) ? vkOfKeycode_[old.keycode] : 0);
    }
}

void KeyTracker::serverFocus(const std::bitset<256>& down)
{
    followsServer_ = true;
    for (std::uint32_t code = 8; code < serverDown_.size(); ++code) {
        if (down[code] == serverDown_[code])
            continue;
        // Down now but never pressed in the program's windows: held from
        // before, so that its next presses are repeats. Up now though pressed
        // here: its release went elsewhere.
        serverDown_[code] = down[code];
        if (!down[code])
            serverEvents_.push_back({code, 0, false, KeyStroke::release, true});
    }
}

void KeyTracker::serverPointer(ServerButtons::Kind kind, std::uint32_t time, Qt::MouseButtons held)
{
    serverButtons_.serverEvent(kind, time, held);
}

void KeyTracker::mouseDelivered(const QMouseEvent* e)
{
    serverButtons_.delivered(e, QGuiApplication::mouseButtons());
}

std::optional<KeyStroke> KeyTracker::serverStroke(const QKeyEvent* k)
{
    const std::uint32_t code = k->nativeScanCode();
    if (!followsServer_ || code == 0 || code >= serverDown_.size() || k->timestamp() == 0)
        return std::nullopt;
    const bool press = k->type() == QEvent::KeyPress;
    auto it = serverEvents_.begin();
    for (; it != serverEvents_.end(); ++it)
        if (!it->revealed && it->keycode == code && it->time == std::uint32_t(k->timestamp()) && it->press == press)
            break;
    if (it == serverEvents_.end())
        return std::nullopt;
    // What came before it and never reached the program as a Qt event: a
    // release there ends its key's hold.
    for (auto before = serverEvents_.begin(); before != it; ++before)
        if (!before->press)
            release(before->keycode, vkOfKeycode_.count(before->keycode) ? vkOfKeycode_[before->keycode] : 0);
    const KeyStroke stroke = it->stroke;
    serverEvents_.erase(serverEvents_.begin(), std::next(it));
    return stroke;
}

bool KeyTracker::Seen::sameEvent(const Seen& o) const
{
    return event == o.event && type == o.type && key == o.key && scanCode == o.scanCode &&
           timestamp == o.timestamp && flagged == o.flagged && (timestamp != 0 || delivery == o.delivery);
}

KeyStroke KeyTracker::stroke(const QKeyEvent* k)
{
    const Seen now{k, k->type(), k->key(), k->nativeScanCode(), k->timestamp(), k->isAutoRepeat(),
                   keyDelivery(), {}};
    // The newest decision about an event at this address: the same event
    // again, or an earlier one whose place a new one took.
    for (std::size_t i = 1; i <= seen_.size(); ++i) {
        const Seen& s = seen_[(next_ + seen_.size() - i) % seen_.size()];
        if (s.event == k) {
            if (s.sameEvent(now))
                return s.stroke;
            break;
        }
    }
    Seen decided = now;
    decided.stroke = decide(k);
    seen_[next_] = decided;
    next_ = (next_ + 1) % seen_.size();
    return decided.stroke;
}

Qt::MouseButtons KeyTracker::heldOf(Qt::MouseButtons reported)
{
    const Qt::MouseButtons qtHeld = QGuiApplication::mouseButtons();
    handedOver_ &= qtHeld; // a button reported up is up for good
    return reported & ~handedOver_ & ~serverButtons_.releasedElsewhere(qtHeld);
}

bool KeyTracker::isDown(int vk)
{
    const Qt::MouseButtons buttons = heldOf(QGuiApplication::mouseButtons());
    switch (vk) {
    case 1: return buttons & Qt::LeftButton;
    case 2: return buttons & Qt::RightButton;
    case 4: return buttons & Qt::MiddleButton;
    default: break;
    }
    return down_.count(vk);
}

bool KeyTracker::isToggled(int vk) const
{
    return toggled_.count(vk);
}

void KeyTracker::handOver(Qt::MouseButtons buttons)
{
    handedOver_ |= buttons;
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        stroke(static_cast<QKeyEvent*>(e));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        handedOver_ &= ~static_cast<QMouseEvent*>(e)->button();
        serverButtons_.delivered(static_cast<QMouseEvent*>(e), QGuiApplication::mouseButtons());
        break;
    case QEvent::PlatformSurface:
        // A window of the program comes to be on the server, or shows (Qt
        // may have set its event mask anew meanwhile): it asks for the
        // keyboard's state with each focus it gets.
        if (serverRepeatsPresses_ && watched->isWindowType()
            && static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
            x11::askKeymapOnFocus(std::uint32_t(static_cast<QWindow*>(watched)->winId()));
        break;
    case QEvent::Show:
        if (serverRepeatsPresses_ && watched->isWindowType() && static_cast<QWindow*>(watched)->handle())
            x11::askKeymapOnFocus(std::uint32_t(static_cast<QWindow*>(watched)->winId()));
        break;
    case QEvent::ApplicationDeactivate:
        // Releases while another program is active never arrive: the key
        // state forgets the keys. Where the X server's stream is followed,
        // the focus's return says which keys went up or down meanwhile.
        down_.clear();
        if (!followsServer_)
            held_.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

KeyStroke KeyTracker::decide(const QKeyEvent* k)
{
    const std::uint64_t id = keyIdentity(k);
    const int vk = virtualKeyOf(k->key());
    if (k->nativeScanCode() && vk)
        vkOfKeycode_[k->nativeScanCode()] = vk;
    if (k->type() == QEvent::KeyRelease && k->isAutoRepeat())
        return KeyStroke::repeatRelease;
    const std::optional<KeyStroke> server = serverStroke(k);
    if (k->type() == QEvent::KeyRelease) {
        release(id, vk);
        return KeyStroke::release;
    }
    bool repeat = k->isAutoRepeat();
    if (server)
        repeat = *server == KeyStroke::repeat;
    else if (!platformFlagsRepeats_)
        repeat = repeat || held_.count(id);
    hold(id, vk, !repeat);
    return repeat ? KeyStroke::repeat : KeyStroke::press;
}

void KeyTracker::hold(std::uint64_t id, int vk, bool newPress)
{
    held_.insert(id);
    if (vk) {
        if (newPress && !down_.count(vk) && !toggled_.erase(vk))
            toggled_.insert(vk);
        down_.insert(vk);
    }
}

void KeyTracker::release(std::uint64_t id, int vk)
{
    held_.erase(id);
    if (vk)
        down_.erase(vk);
}

// ---- input_state.h -----------------------------------------------------

void installInputTracking()
{
    KeyTracker::instance();
}

std::uint64_t keyDelivery()
{
    static const bool counting = QInternal::registerCallback(QInternal::EventNotifyCallback, countKeyDelivery);
    (void)counting;
    return deliveredKeys;
}

KeyStroke keyStroke(const QKeyEvent* e)
{
    if (KeyTracker* t = KeyTracker::instance())
        return t->stroke(e);
    if (e->type() == QEvent::KeyRelease)
        return e->isAutoRepeat() ? KeyStroke::repeatRelease : KeyStroke::release;
    return e->isAutoRepeat() ? KeyStroke::repeat : KeyStroke::press;
}

Qt::MouseButtons buttonsHeld(Qt::MouseButtons reported)
{
    if (KeyTracker* t = KeyTracker::instance())
        return t->heldOf(reported);
    return reported;
}

bool keyIsDown(int vk)
{
    if (KeyTracker* t = KeyTracker::instance())
        return t->isDown(vk);
    switch (vk) {
    case 1: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case 2: return QGuiApplication::mouseButtons() & Qt::RightButton;
    case 4: return QGuiApplication::mouseButtons() & Qt::MiddleButton;
    default: return false;
    }
}

int virtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

} // namespace rt::win32
