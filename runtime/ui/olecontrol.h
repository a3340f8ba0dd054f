#pragma once
// A control that hosts a named component (the help page's browser and
// others). Components register a factory under their name; the control
// makes one when its `ClassName` of component is set and reaches it through
// `Object()`.
#include <functional>
#include <memory>

#include "ui/dragobject.h"

namespace rt {

// What a hosted component offers: its widget and its automation methods.
class OleComponent {
public:
    virtual ~OleComponent() = default;
    virtual QWidget* createWidget(QWidget* parent) = 0;
    // Automation methods the program calls; a component without one fails
    // the call as a runtime error.
    virtual Long Navigate(const String& address);
    // A property read by name at run time; a component without it fails the
    // read as a runtime error.
    virtual String GetProperty(const String& name);
};

using OleFactory = std::function<std::unique_ptr<OleComponent>()>;
// Registers a component factory under a name (a class name or a CLSID
// text; names are compared without regard to case).
void registerOleComponent(const String& name, OleFactory factory);

class OleControl : public DragObject {
public:
    explicit OleControl(std::string name = "olecontrol");
    ObjectType TypeOf() const override { return ObjectType::OleControl; }

    // The name of the hosted component, as registered.
    Prop<String> ComponentName;

    // The hosted component; a runtime error when there is none.
    OleComponent& Object();

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void afterAttach() override;

private:
    void load();
    std::unique_ptr<OleComponent> component_;
    QWidget* inner_ = nullptr;
};

} // namespace rt
