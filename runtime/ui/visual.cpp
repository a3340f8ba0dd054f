#include "ui/visual.h"

#include "win32/input_state.h"
#include "win32/user32.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "core/colors.h"
#include "gdi/scale.h"
#include "ui/pointer_pixels.h"
#include "ui/shape_cover.h"
#include "ui/units.h"

namespace rt {

namespace {
MessageObject& theMessage()
{
    static MessageObject* m = new MessageObject; // lives for the run
    return *m;
}


ULong mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    ULong f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}


} // namespace

MessageObject& message = theMessage();

namespace ui {
Qt::CursorShape stockPointer(const String& name)
{
    String n;
    for (char c : name)
        n += char(std::tolower((unsigned char)c));
    if (n == "hourglass!")
        return Qt::WaitCursor;
    if (n == "sizewe!")
        return Qt::SizeHorCursor;
    if (n == "sizens!")
        return Qt::SizeVerCursor;
    if (n == "sizenwse!")
        return Qt::SizeFDiagCursor;
    if (n == "sizenesw!")
        return Qt::SizeBDiagCursor;
    if (n == "hyperlink!")
        return Qt::PointingHandCursor;
    if (n == "ibeam!")
        return Qt::IBeamCursor;
    if (n == "cross!")
        return Qt::CrossCursor;
    if (n == "uparrow!")
        return Qt::UpArrowCursor;
    if (n == "icon!" || n == "size!")
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

void PlainWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }
void PlainWidget::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void PlainWidget::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
void PlainWidget::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

class EventBridge : public QObject {
public:
    explicit EventBridge(Visual* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* e) override { return owner_->filterEvent(watched, e); }

private:
    Visual* owner_;
};
} // namespace ui

Visual::Visual(std::string className, std::string ancestorName) : Object(std::move(className), std::move(ancestorName))
{
    auto geometry = [this] { applyGeometry(); };
    X.onChange(geometry);
    Y.onChange(geometry);
    Width.onChange(geometry);
    Height.onChange(geometry);
    Visible.onChange([this] { applyVisible(); });
    Enabled.onChange([this] {
        if (widget_)
            widget_->setEnabled(Enabled);
    });
    BackColor.onChange([this] { applyLook(); });
    PointerName.onChange([this] {
        if (widget_)
            widget_->setCursor(QCursor(ui::stockPointer(PointerName)));
    });
}

Visual::~Visual()
{
    destroyWidget();
}

void Visual::setWidget(QWidget* w, QWidget* eventSource)
{
    widget_ = w;
    handle_ = win32::registerWindow(this);
    win32::installInputTracking(); // follows keys, and counts their deliveries, from before the first
    ui::PointerPixels::install();
    bridge_ = new ui::EventBridge(this);
    bridge_->setParent(w);
    w->installEventFilter(bridge_);
    if (eventSource && eventSource != w)
        eventSource->installEventFilter(bridge_);
    w->setMouseTracking(true);
    if (eventSource)
        eventSource->setMouseTracking(true);
    applyGeometry();
    applyLook();
    w->setEnabled(Enabled);
    if (!PointerName.get().empty())
        w->setCursor(QCursor(ui::stockPointer(PointerName)));
}

void Visual::destroyWidget()
{
    if (handle_) {
        win32::unregisterWindow(handle_);
        handle_ = 0;
    }
    if (widget_) {
        QWidget* w = widget_;
        widget_ = nullptr;
        w->removeEventFilter(bridge_);
        // The widget may be inside one of its own events (a button whose
        // click closed the window): it goes once that event is over, silent
        // and hidden meanwhile.
        w->hide();
        w->blockSignals(true);
        for (QObject* child : w->findChildren<QObject*>())
            child->blockSignals(true);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->removeEventFilter(bridge_);
        w->setParent(nullptr);
        w->deleteLater(); // also deletes the bridge
    }
    bridge_ = nullptr;
}

Long Visual::pixelsX(int px) const { return ui::pxToUnits(px, true); }
Long Visual::pixelsY(int px) const { return ui::pxToUnits(px, false); }

void Visual::applyGeometry()
{
    if (!widget_)
        return;
    nativeDirty_ = true;
    inGeometryUpdate_ = true;
    widget_->setGeometry(ui::unitsToPx(X, true), ui::unitsToPx(Y, false), ui::unitsToPx(Width, true),
                         ui::unitsToPx(Height, false));
    inGeometryUpdate_ = false;
}

void Visual::applyVisible()
{
    if (widget_)
        widget_->setVisible(Visible);
}

void Visual::applyLook()
{
    nativeDirty_ = true;
    if (widget_)
        widget_->update();
}

Integer Visual::Move(Long x, Long y)
{
    X.assignQuiet(x);
    Y.assignQuiet(y);
    applyGeometry();
    return 1;
}

Integer Visual::Resize(Long w, Long h)
{
    Width.assignQuiet(w);
    Height.assignQuiet(h);
    applyGeometry();
    return 1;
}

Integer Visual::Hide()
{
    Visible = false;
    return 1;
}

Integer Visual::Show()
{
    Visible = true;
    return 1;
}

Integer Visual::SetFocus()
{
    if (!widget_)
        return -1;
    widget_->setFocus(Qt::OtherFocusReason);
    return 1;
}

Integer Visual::SetRedraw(Boolean redraw)
{
    if (!widget_)
        return -1;
    widget_->setUpdatesEnabled(redraw);
    if (redraw)
        widget_->update();
    return 1;
}

Integer Visual::SetPosition(Integer where)
{
    if (!widget_)
        return -1;
    if (where == 2)
        widget_->lower();
    else {
        widget_->raise();
        if (widget_->isWindow())
            widget_->activateWindow();
    }
    return 1;
}

Integer Visual::PointerX() const
{
    if (!widget_)
        return 0;
    return Integer(ui::pxToUnits(widget_->mapFromGlobal(QCursor::pos()).x(), true));
}

Integer Visual::PointerY() const
{
    if (!widget_)
        return 0;
    return Integer(ui::pxToUnits(widget_->mapFromGlobal(QCursor::pos()).y(), false));
}

void Visual::bindUserEvent(const std::string& name, UInt msg, UserEvent handler)
{
    messageEvents_[msg] = name;
    userEvents_[name] = handler;
    bindEvent(name, [handler] { return handler(MessageArgs{}); });
}

bool Visual::raiseMessage(const MessageArgs& args)
{
    auto m = messageEvents_.find(args.msg);
    if (m == messageEvents_.end())
        return false;
    auto h = userEvents_.find(m->second);
    if (h == userEvents_.end())
        return false;
    ULong savedWord = message.WordParm;
    Long savedLong = message.LongParm;
    message.WordParm = args.wparam;
    message.LongParm = args.lparam;
    UserEvent handler = h->second;
    Long result = runHandler(this, m->second, [&] { return handler(args); });
    message.WordParm = savedWord;
    message.LongParm = savedLong;
    return result == 1;
}

QImage& Visual::surface()
{
    QSize size = widget_ ? widget_->size() : QSize(1, 1);
    if (size.isEmpty())
        size = QSize(1, 1);
    // The program draws in logical pixels; on a screen at a scale above 1
    // the surface holds the screen's own pixels under them, so that text and
    // pictures drawn on it are as fine as the screen.
    const qreal ratio = widget_ ? widget_->devicePixelRatioF() : 1.0;
    const QSize pixels = win32::gdi::deviceSize(size, ratio);
    if (!showsSurface() && !paintsOverNative() && widget_) {
        // A native control: its surface is what it shows, taken again only
        // after it repainted (reading pixel by pixel stays cheap).
        if (nativeDirty_ || surface_.size() != pixels || surface_.devicePixelRatio() != ratio) {
            grabbing_ = true;
            surface_ = widget_->grab().toImage().convertToFormat(QImage::Format_RGB32);
            grabbing_ = false;
            nativeDirty_ = false;
            if (surface_.size() != pixels)
                surface_ = surface_.scaled(pixels);
            surface_.setDevicePixelRatio(ratio);
        }
    } else if (surface_.size() != pixels || surface_.devicePixelRatio() != ratio) {
        QImage fresh(pixels, QImage::Format_RGB32);
        fresh.setDevicePixelRatio(ratio);
        fresh.fill(resolveColor(BackColor));
        if (!surface_.isNull()) {
            QPainter p(&fresh);
            p.drawImage(0, 0, surface_);
        }
        surface_ = fresh;
    }
    return surface_;
}

void Visual::showSurface()
{
    if (widget_ && !painting_)
        widget_->update();
}

void Visual::setStyleWord(ULong style)
{
    style_ = style;
    styleChanged();
}

void Visual::setWindowRegion(const std::optional<QRegion>& region)
{
    region_ = region;
    if (widget_)
        ui::ShapeCover::apply(widget_, region);
}

void Visual::paintCycle(QPainter& p)
{
    QImage& img = surface();
    QColor back = resolveColor(BackColor);
    if (back.alpha() == 0)
        back = widget_ && widget_->parentWidget() ? widget_->parentWidget()->palette().color(QPalette::Window)
                                                  : QColor(Qt::white);
    img.fill(back);
    {
        QPainter sp(&img);
        paintBackground(sp);
    }
    painting_ = true;
    struct EndOfPaint {
        bool& flag;
        ~EndOfPaint() { flag = false; }
    } endOfPaint{painting_};
    ULong hdc = win32::BeginPaintDC(handle_);
    MessageArgs erase;
    erase.msg = wm::ERASEBKGND;
    erase.wparam = hdc;
    erase.hdc = hdc;
    if (!raiseMessage(erase) && !messageEvents_.count(wm::ERASEBKGND))
        runHandler(this, "ue_erasebkgnd", [&] { return ue_erasebkgnd(hdc); });
    MessageArgs paint;
    paint.msg = wm::PAINT;
    paint.hdc = hdc;
    if (!raiseMessage(paint) && !messageEvents_.count(wm::PAINT))
        runHandler(this, "ue_paint", [&] { return ue_paint(hdc); });
    if (hdc)
        win32::EndPaintDC(hdc);
    showOn(p);
}

bool Visual::narrowPaint(const QRegion& area, bool validate)
{
    if (!nativeArea_)
        return false;
    if (validate)
        *nativeArea_ -= area;
    else
        *nativeArea_ += area;
    return true;
}

void Visual::showOn(QPainter& p) const
{
    // Where the painter puts the surface's origin, the surface's edges are
    // moved onto the device pixels that the widget's edges take there, which
    // are the pixels where the pointer finds the widget.
    const QTransform& device = p.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != surface_.devicePixelRatio() ||
        device.m22() != surface_.devicePixelRatio()) {
        p.drawImage(0, 0, surface_);
        return;
    }
    p.drawImage(0, 0, win32::gdi::placedSurface(surface_, device.map(QPointF(0, 0))));
}

void Visual::paintOverNative(QPainter& p)
{
    QImage& img = surface();
    QRect client(QPoint(0, 0), win32::gdi::logicalSize(img.size(), img.devicePixelRatio()));
    nativeArea_ = QRegion(client);
    painting_ = true;
    struct EndOfPaint {
        bool& flag;
        std::optional<QRegion>& area;
        ~EndOfPaint()
        {
            flag = false;
            area.reset();
        }
    } endOfPaint{painting_, nativeArea_};
    ULong hdc = win32::BeginPaintDC(handle_);
    MessageArgs paint;
    paint.msg = wm::PAINT;
    paint.hdc = hdc;
    raiseMessage(paint);
    if (hdc)
        win32::EndPaintDC(hdc);
    QRegion own = QRegion(client) - nativeArea_.value_or(QRegion());
    if (own.isEmpty())
        return;
    p.save();
    p.setClipRegion(own);
    showOn(p);
    p.restore();
}

bool Visual::filterEvent(QObject* watched, QEvent* e)
{
    if (!widget_)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return filterMouse(watched, static_cast<QMouseEvent*>(e));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return filterKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(e));
    case QEvent::Resize:
        if (watched == widget_)
            followResize();
        return false;
    case QEvent::Move:
        if (watched == widget_)
            followMove();
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return filterFocus(e);
    case QEvent::Paint:
        if (!grabbing_)
            nativeDirty_ = true;
        return false;
    case QEvent::EnabledChange:
        if (watched == widget_) {
            MessageArgs a;
            a.msg = wm::ENABLE;
            a.enable = widget_->isEnabled();
            a.wparam = a.enable ? 1 : 0;
            raiseMessage(a);
        }
        return false;
    default:
        return standardEvent(e);
    }
}

// A handler may close the window and so destroy this object: after each
// one, the event goes no further unless the object still exists.

bool Visual::filterMouse(QObject* watched, QMouseEvent* me)
{
    // A disabled window or control gets no mouse input, as on Windows (Qt
    // still shows the events to filters).
    if (!widget_->isEnabled())
        return false;
    ObjectRef self(this);
    MessageArgs a;
    // The event's own position, taken over to the widget in whole pixels:
    // a trip through the screen's coordinates rounds twice at a fractional
    // scale and may land a pixel off the one the pointer is on.
    QPoint pos;
    auto* from = qobject_cast<QWidget*>(watched);
    if (from == widget_)
        pos = me->position().toPoint();
    else if (from && widget_->isAncestorOf(from))
        pos = from->mapTo(widget_, me->position().toPoint());
    else
        pos = widget_->mapFromGlobal(me->globalPosition().toPoint());
    // A press outside the window's region belongs to what lies below it,
    // also where the platform cannot shape windows (masks ignored).
    if ((me->type() == QEvent::MouseButtonPress || me->type() == QEvent::MouseButtonDblClick) && region_
        && !region_->contains(pos))
        return true;
    a.flags = mouseFlags(win32::buttonsHeld(me->buttons()), me->modifiers());
    a.xpos = Integer(pixelsX(pos.x()));
    a.ypos = Integer(pixelsY(pos.y()));
    a.wparam = a.flags;
    a.lparam = Long((ULong(UInt(Integer(pos.y()))) << 16) | UInt(Integer(pos.x())));
    bool left = me->button() == Qt::LeftButton, right = me->button() == Qt::RightButton;
    if (me->type() == QEvent::MouseMove)
        a.msg = wm::MOUSEMOVE;
    else if (me->type() == QEvent::MouseButtonPress)
        a.msg = left ? wm::LBUTTONDOWN : right ? wm::RBUTTONDOWN : wm::MBUTTONDOWN;
    else if (me->type() == QEvent::MouseButtonRelease)
        a.msg = left ? wm::LBUTTONUP : right ? wm::RBUTTONUP : wm::MBUTTONUP;
    else
        a.msg = left ? wm::LBUTTONDBLCLK : wm::RBUTTONDBLCLK;
    if (raiseMessage(a) || !self.alive())
        return true;
    switch (a.msg) {
    case wm::LBUTTONDOWN: runHandler(this, "lbuttondown", [&] { return lbuttondown(a.flags, a.xpos, a.ypos); }); break;
    case wm::LBUTTONUP: runHandler(this, "lbuttonup", [&] { return lbuttonup(a.flags, a.xpos, a.ypos); }); break;
    case wm::RBUTTONDOWN: runHandler(this, "rbuttondown", [&] { return rbuttondown(a.flags, a.xpos, a.ypos); }); break;
    case wm::MOUSEMOVE: runHandler(this, "mousemove", [&] { return mousemove(a.flags, a.xpos, a.ypos); }); break;
    default: break;
    }
    if (!self.alive() || !widget_)
        return true;
    return standardEvent(me);
}

bool Visual::filterKey(QWidget* target, QKeyEvent* ke)
{
    if (!widget_->isEnabled())
        return false;
    // The release half of an auto-repeat pair is no key message; a press of
    // a key that is down already comes as an auto-repeat, flagged or not.
    const win32::KeyStroke stroke = win32::keyStroke(ke);
    if (stroke == win32::KeyStroke::repeatRelease)
        return false;
    // A key that a control left unused travels on to its parents: the key
    // message belongs to the control that had it first only. The hops up to
    // the parents are told from a new key by the delivery's number, never by
    // the event's address (which the next key reuses).
    static std::uint64_t lastDelivery = 0;
    static QPointer<QWidget> firstReceiver;
    bool passedOn = lastDelivery == win32::keyDelivery() && firstReceiver && target != firstReceiver
                    && target->isAncestorOf(firstReceiver);
    if (!passedOn) {
        lastDelivery = win32::keyDelivery();
        firstReceiver = target;
        ObjectRef self(this);
        MessageArgs a;
        a.msg = ke->type() == QEvent::KeyPress ? wm::KEYDOWN : wm::KEYUP;
        a.key = ULong(win32::virtualKeyOf(ke->key()));
        a.wparam = a.key;
        a.flags = stroke == win32::KeyStroke::repeat ? 0x40000000u : 0u;
        if (raiseMessage(a) || !self.alive())
            return true;
    }
    return standardEvent(ke);
}

void Visual::followResize()
{
    // Only a size that differs from the units' own changes them, so that
    // rounding never drifts the program's values.
    if (!inGeometryUpdate_ && followsWidgetGeometry()) {
        if (widget_->width() != ui::unitsToPx(Width, true))
            Width.assignQuiet(pixelsX(widget_->width()));
        if (widget_->height() != ui::unitsToPx(Height, false))
            Height.assignQuiet(pixelsY(widget_->height()));
    }
    ObjectRef self(this);
    MessageArgs a;
    a.msg = wm::SIZE;
    a.newwidth = Integer(pixelsX(widget_->width()));
    a.newheight = Integer(pixelsY(widget_->height()));
    a.lparam = Long((ULong(widget_->height()) << 16) | ULong(widget_->width() & 0xFFFF));
    raiseMessage(a);
    if (!self.alive())
        return;
    sizeChanged();
    if (widget_) {
        a.sizetype = widget_->isMinimized() ? 1 : widget_->isMaximized() ? 2 : 0;
        runHandler(this, "resize", [&] { return resize(a.sizetype, a.newwidth, a.newheight); });
    }
}

void Visual::followMove()
{
    if (inGeometryUpdate_ || !followsWidgetGeometry())
        return;
    if (widget_->x() != ui::unitsToPx(X, true))
        X.assignQuiet(pixelsX(widget_->x()));
    if (widget_->y() != ui::unitsToPx(Y, false))
        Y.assignQuiet(pixelsY(widget_->y()));
}

bool Visual::filterFocus(QEvent* e)
{
    ObjectRef self(this);
    MessageArgs a;
    a.msg = e->type() == QEvent::FocusIn ? wm::SETFOCUS : wm::KILLFOCUS;
    raiseMessage(a);
    if (!self.alive())
        return false;
    return standardEvent(e);
}

void SetPointer(const String& pointerName)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Qt::CursorShape shape = ui::stockPointer(pointerName);
    if (shape != Qt::ArrowCursor)
        QApplication::setOverrideCursor(QCursor(shape));
}

} // namespace rt
