#pragma once
// The common base of windows and controls: an Object with a Qt widget, a
// window handle, a retained pixel surface, geometry in layout units, the
// mouse/keyboard messages raised as events, and user events bound to
// Windows message numbers.
#include <QImage>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/object.h"
#include "ui/property.h"
#include "win32/window_target.h"

class QPainter;
class QEvent;

namespace rt {

// Window messages the runtime raises as events.
namespace wm {
constexpr UInt SIZE = 0x0005, SETFOCUS = 0x0007, KILLFOCUS = 0x0008, ENABLE = 0x000A, PAINT = 0x000F,
               ERASEBKGND = 0x0014, KEYDOWN = 0x0100, KEYUP = 0x0101, MOUSEMOVE = 0x0200, LBUTTONDOWN = 0x0201,
               LBUTTONUP = 0x0202, LBUTTONDBLCLK = 0x0203, RBUTTONDOWN = 0x0204, RBUTTONUP = 0x0205,
               RBUTTONDBLCLK = 0x0206, MBUTTONDOWN = 0x0207, MBUTTONUP = 0x0208;
}
// Key and button flags of mouse messages.
constexpr ULong MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08, MK_MBUTTON = 0x10;

// One message as a user event receives it: the raw words and the values the
// events take from them.
struct MessageArgs {
    UInt msg = 0;
    ULong wparam = 0;
    Long lparam = 0;
    ULong flags = 0;       // mouse: MK_ bits; key: key flags
    Integer xpos = 0;      // mouse: layout units from the control's left edge
    Integer ypos = 0;
    ULong key = 0;         // key messages: the virtual key code
    ULong hdc = 0;         // WM_PAINT / WM_ERASEBKGND
    ULong sizetype = 0;    // WM_SIZE
    Integer newwidth = 0;  // WM_SIZE, layout units
    Integer newheight = 0;
    Boolean enable = true; // WM_ENABLE
};

// The global message object: the parameters of OpenWithParm and, while a
// message-bound event runs, its word and long parameters.
class MessageObject : public Object {
public:
    MessageObject() : Object("message", "nonvisualobject") {}
    ObjectType TypeOf() const override { return ObjectType::Message; }
    String StringParm;
    Double DoubleParm = 0;
    Long LongParm = 0;
    ULong WordParm = 0;
    Object* PowerObjectParm = nullptr;
};
extern MessageObject& message;

namespace ui {
// The widget of a window, user object, label or picture: it keeps the mouse
// events it receives, so that they never reach the parent's object too.
class PlainWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class EventBridge;
// The Qt cursor of a stock pointer name ("HyperLink!" ...; Arrow for others).
Qt::CursorShape stockPointer(const String& name);
} // namespace ui

class Visual : public Object, public win32::WindowTarget {
public:
    Visual(std::string className, std::string ancestorName);
    ~Visual() override;

    // Geometry in layout units, relative to the parent.
    Prop<Long> X, Y, Width, Height;
    Prop<Boolean> Visible{true};
    Prop<Boolean> Enabled{true};
    Prop<Long> BackColor{0x04000000};
    Prop<String> Tag;
    Prop<String> PointerName;

    ULong Handle() const { return handle_; }
    Integer Move(Long x, Long y);
    Integer Resize(Long w, Long h);
    Integer Hide();
    Integer Show();
    Integer SetFocus();
    Integer SetRedraw(Boolean redraw);
    // Brings the window or control to the top of its siblings.
    Integer SetPosition(Integer where);
    // The pointer's position in layout units from this object's left/top.
    Integer PointerX() const;
    Integer PointerY() const;

    // Mouse events of the standard kind: positions in layout units relative
    // to the object. They run when no bound user event handled the message.
    virtual Long lbuttondown(ULong flags, Integer xpos, Integer ypos) { return 0; }
    virtual Long lbuttonup(ULong flags, Integer xpos, Integer ypos) { return 0; }
    virtual Long rbuttondown(ULong flags, Integer xpos, Integer ypos) { return 0; }
    virtual Long mousemove(ULong flags, Integer xpos, Integer ypos) { return 0; }
    // The size changed (sizetype 0 restored, 1 minimised, 2 maximised; units).
    virtual Long resize(ULong sizetype, Integer newwidth, Integer newheight) { return 0; }
    // The paint cycle of windows, user objects and owner-drawn buttons.
    virtual Long ue_erasebkgnd(ULong hdc) { return 0; }
    virtual Long ue_paint(ULong hdc) { return 0; }

    // Binds a user event to a Windows message: the runtime raises it from
    // the message with its arguments; a result of 1 marks the message handled
    // and the standard processing does not run. TriggerEvent/PostEvent reach
    // it by name (with empty arguments).
    using UserEvent = std::function<Long(const MessageArgs&)>;
    void bindUserEvent(const std::string& name, UInt msg, UserEvent handler);
    // Raises the user event bound to args.msg (if any); true when handled.
    bool raiseMessage(const MessageArgs& args);

    // WindowTarget
    Object* owner() override { return this; }
    QWidget* widget() override { return widget_; }
    QImage& surface() override;
    void showSurface() override;
    ULong styleWord() const override { return style_; }
    void setStyleWord(ULong style) override;
    ULong exStyleWord() const override { return exStyle_; }
    void setExStyleWord(ULong style) override { exStyle_ = style; }
    void setWindowRegion(const std::optional<QRegion>& region) override;
    std::optional<QRegion> windowRegion() const override { return region_; }
    bool narrowPaint(const QRegion& area, bool validate) override;

    // Runtime side: the pixel position of the widget inside its parent widget.
    virtual QWidget* parentWidgetForChildren() { return widget_; }
    // Runs the paint cycle into the surface and draws it with `p`.
    void paintCycle(QPainter& p);
    // Paint the surface instead of the native look (windows, user objects,
    // owner-drawn buttons).
    virtual bool showsSurface() const { return false; }
    // A native control whose program handles its paint message: after the
    // native look is painted, `ue_paint(hdc)` runs on the retained surface
    // and the surface is shown wherever the handler took the area from the
    // native look (ValidateRect, given back by InvalidateRect).
    virtual bool paintsOverNative() const { return false; }
    void paintOverNative(QPainter& p);

private:
    // Draws the surface with `p`, its edges on the widget's own device pixels.
    void showOn(QPainter& p) const;

protected:
    // Adopts the widget: gives it the handle, hooks its events and applies
    // the properties set so far.
    void setWidget(QWidget* w, QWidget* eventSource = nullptr);
    void destroyWidget();
    virtual void applyGeometry();
    virtual void applyLook();
    // The style bits changed (frameless windows, owner-draw buttons).
    virtual void styleChanged() {}
    // Called after the widget's size changed (in pixels).
    virtual void sizeChanged() {}
    // Draws what the runtime draws under the program's paint (shapes of a
    // container); the surface is already erased.
    virtual void paintBackground(QPainter& p) {}
    // Shows or hides the widget as `Visible` says.
    virtual void applyVisible();
    // False for objects whose widget is not placed by X, Y, Width, Height.
    virtual bool followsWidgetGeometry() const { return true; }
    // Standard processing of an input event after the bound user events.
    virtual bool standardEvent(QEvent* e) { return false; }

    // True when a user event is bound to the message.
    bool boundToMessage(UInt msg) const { return messageEvents_.count(msg) > 0; }

    Long pixelsX(int px) const;
    Long pixelsY(int px) const;

    ULong style_ = 0;
    ULong exStyle_ = 0;
    bool inGeometryUpdate_ = false;
    // A native control's look changed: its surface is taken again.
    bool nativeDirty_ = true;

private:
    friend class ui::EventBridge;
    bool filterEvent(QObject* watched, QEvent* e);
    bool filterMouse(QObject* watched, QMouseEvent* e);
    bool filterKey(QWidget* target, QKeyEvent* e);
    void followResize();
    void followMove();
    bool filterFocus(QEvent* e);

    QPointer<QWidget> widget_;
    win32::HWND handle_ = 0;
    QImage surface_;
    std::optional<QRegion> region_;
    std::map<UInt, std::string> messageEvents_;
    std::map<std::string, UserEvent> userEvents_;
    ui::EventBridge* bridge_ = nullptr;
    bool grabbing_ = false;
    // True while the paint cycle runs: drawing into the surface then needs
    // no further paint (asking for one would repaint for ever).
    bool painting_ = false;
    // While a paint over the native look runs: the area left to the native look.
    std::optional<QRegion> nativeArea_;
};

// Stock pointers by name ("Arrow!", "HourGlass!", "SizeWE!", "SizeNS!",
// "HyperLink!", ...) and the application-wide pointer.
void SetPointer(const String& pointerName);

} // namespace rt
