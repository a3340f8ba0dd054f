/*
 * Keeps a process-wide table of component factories keyed by lowercased name, and lets each
 * OleControl create the component its ComponentName names. The component's widget goes into the
 * control's zero-margin layout once both exist. This happens in whichever runs first with both in
 * place: load on a name change, afterAttach when the control's widget appears, or Object() on
 * first use. Changing the name deletes the hosted widget and component before the new name is
 * looked up.
 */
#include "ui/olecontrol.h"

#include "browser/component.h"
#include "browser/system_components.h"

#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <map>

namespace rt {

namespace {
std::string lower(std::string s)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The runtime's own components (the web browser) as hosted components.
class BuiltInComponent : public OleComponent {
public:
    explicit BuiltInComponent(std::string name) : name_(std::move(name)) {}
    QWidget* createWidget(QWidget* parent) override
    {
        widget_ = browser::createComponent(name_, parent);
        return widget_;
    }
    Long Navigate(const String& address) override
    {
        // Before its widget exists the browser has nothing to navigate, so the call is refused as
        // an unsupported method.
        if (!widget_)
            return OleComponent::Navigate(address);
        browser::invokeComponent(widget_, "Navigate", {address});
        return 0;
    }

private:
    std::string name_;
    QWidget* widget_ = nullptr;
};

std::map<std::string, OleFactory>& factories()
{
    // Built once on first use. The browser is reachable under three names, and system components
    // added after it replace any entry with the same lowercased name.
    static std::map<std::string, OleFactory> f = [] {
        std::map<std::string, OleFactory> builtIn;
        for (const char* name : {"shell.explorer.2", "shell.explorer", "{8856f961-340a-11d0-a96b-00c04fd705a2}"})
            builtIn[name] = [name] { return std::make_unique<BuiltInComponent>(name); };
        for (auto& [name, factory] : browser::systemComponents())
            builtIn[lower(name)] = factory;
        return builtIn;
    }();
    return f;
}
} // namespace

Long OleComponent::Navigate(const String&)
{
    throw RuntimeError("Error calling external object function navigate");
}

String OleComponent::GetProperty(const String& name)
{
    throw RuntimeError("Error accessing external object property " + name);
}

void registerOleComponent(const String& name, OleFactory factory)
{
    // A later registration under the same name, in any case, replaces the earlier one.
    factories()[lower(name)] = std::move(factory);
}

OleControl::OleControl(std::string name) : DragObject(std::move(name), "olecontrol")
{
    ComponentName.onChange([this] { load(); });
}

QWidget* OleControl::makeWidget(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    return w;
}

void OleControl::afterAttach()
{
    // A component made before the widget existed gets its widget here instead.
    if (!component_)
        load();
    else if (!inner_ && (inner_ = component_->createWidget(widget())))
        widget()->layout()->addWidget(inner_);
}

void OleControl::load()
{
    // The hosted widget is deleted before the component that made it.
    if (inner_) {
        delete inner_;
        inner_ = nullptr;
    }
    component_.reset();
    auto f = factories().find(lower(ComponentName));
    // An unregistered name leaves the control without a component, so Object() raises a runtime
    // error.
    if (f == factories().end())
        return;
    component_ = f->second();
    if (component_ && widget()) {
        inner_ = component_->createWidget(widget());
        if (inner_)
            widget()->layout()->addWidget(inner_);
    }
}

OleComponent& OleControl::Object()
{
    if (!component_)
        throw RuntimeError("Object not connected: " + ClassName());
    // Creates the component's widget now if load ran before the control had a widget.
    if (!inner_ && widget()) {
        inner_ = component_->createWidget(widget());
        if (inner_)
            widget()->layout()->addWidget(inner_);
    }
    return *component_;
}

} // namespace rt
