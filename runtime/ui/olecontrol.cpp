#include "ui/olecontrol.h"

#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <map>

namespace rt {

namespace {
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::map<std::string, OleFactory>& factories()
{
    static std::map<std::string, OleFactory> f;
    return f;
}
} // namespace

Long OleComponent::Navigate(const String&)
{
    throw RuntimeError("Error calling external object function navigate");
}

void registerOleComponent(const String& name, OleFactory factory)
{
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
    if (!component_)
        load();
    else if (!inner_ && (inner_ = component_->createWidget(widget())))
        widget()->layout()->addWidget(inner_);
}

void OleControl::load()
{
    if (inner_) {
        delete inner_;
        inner_ = nullptr;
    }
    component_.reset();
    auto f = factories().find(lower(ComponentName));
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
    if (!inner_ && widget()) {
        inner_ = component_->createWidget(widget());
        if (inner_)
            widget()->layout()->addWidget(inner_);
    }
    return *component_;
}

} // namespace rt
