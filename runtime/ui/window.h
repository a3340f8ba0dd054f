#pragma once
// Windows: main, pop-up, child and response (modal) windows. A program's
// window is a subclass that builds its controls in `create()` and overrides
// the events it handles. Windows are opened through their global variable:
//
//     w_main_left* w_main_left = nullptr;   // the window variable
//     rt::Open(w_main_left);
#include <functional>
#include <memory>

#include "ui/container.h"

namespace rt::clock {
class RepeatingTimer;
}

namespace rt {

enum : Integer { Main = 0, Child = 1, Popup = 2, Response = 3 };        // WindowType
enum : Integer { Normal = 0, Minimized = 1, Maximized = 2 };           // WindowState

class Window : public Visual, public Container {
public:
    explicit Window(std::string className);
    ~Window() override;
    ObjectType TypeOf() const override { return ObjectType::Window; }

    Prop<String> Title;
    Prop<Integer> WindowType{Main};
    Prop<Boolean> TitleBar{true};
    Prop<Boolean> ControlMenu{true};
    Prop<Boolean> MinBox;
    Prop<Boolean> MaxBox;
    Prop<Boolean> Resizable;
    Prop<Boolean> Border{true};
    Prop<Integer> WindowState{Normal};

    // Events.
    virtual void create() {}
    virtual void destroy() {}
    virtual Long open() { return 0; }
    virtual Long close() { return 0; }
    virtual Long timer() { return 0; }
    virtual Long clicked(ULong flags, Integer xpos, Integer ypos) { return 0; }

    // Starts (seconds > 0) or stops (0) the window's timer.
    Integer Timer(Double seconds);

    // Runtime side.
    Integer openWindow(Window* parent, std::function<void()> forget);
    // The close sequence: `close`, then `destroy` and the controls in
    // creation order; the object itself goes once the current event is done.
    Integer closeWindow(bool raiseClose);
    bool isClosing() const { return closing_; }
    Visual& containerVisual() override { return *this; }
    bool showsSurface() const override { return true; }
    static std::vector<Window*> openWindows();

protected:
    void applyGeometry() override;
    void applyLook() override;
    void styleChanged() override;
    bool standardEvent(QEvent* e) override;

private:
    void applyFrame();
    ULong designedStyle() const;

    std::unique_ptr<clock::RepeatingTimer> timer_;
    bool closing_ = false;
    bool opened_ = false;
    std::function<void()> forget_;
};

// Opens a window of class W through its window variable: a window that is
// open already comes to the top. 1 on success, -1 on failure.
template <class W>
Integer Open(W*& var, Window* parent = nullptr)
{
    if (IsValid(var) && !var->isClosing()) {
        var->SetPosition(ToTop);
        return 1;
    }
    var = new W();
    W** where = &var;
    W* self = var;
    return var->openWindow(parent, [where, self] {
        if (*where == self)
            *where = nullptr;
    });
}

// As Open, with a parameter for the window's `open` in `message`.
template <class W>
Integer OpenWithParm(W*& var, const String& parm, Window* parent = nullptr)
{
    message.StringParm = parm;
    return Open(var, parent);
}
template <class W>
Integer OpenWithParm(W*& var, Double parm, Window* parent = nullptr)
{
    message.DoubleParm = parm;
    return Open(var, parent);
}
template <class W>
Integer OpenWithParm(W*& var, Long parm, Window* parent = nullptr)
{
    message.LongParm = parm;
    return Open(var, parent);
}

// Closes a window: its `close` event, then its destruction.
Integer Close(Window* window);
// Ends the application at once, without close events.
void Halt();
// What Halt does after the windows are gone (tests replace it).
void setHaltHandler(std::function<void()> handler);

} // namespace rt
