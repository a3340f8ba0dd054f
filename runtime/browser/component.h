#pragma once
// Components that an embedded (OLE) control can host, found by their class
// name or class id, and the late-bound calls the program makes on them
// through the control's automation object.
#include <string>
#include <vector>

#include "core/types.h"

class QWidget;

namespace rt::browser {

// The component's widget, made a child of `parent`; nullptr for a class the
// runtime does not provide. Names and class ids match without regard to
// case; braces around a class id are optional. Known: the web browser
// ("Shell.Explorer.2", "Shell.Explorer", {8856F961-340A-11D0-A96B-00C04FD705A2}).
QWidget* createComponent(const std::string& classOrClsid, QWidget* parent);

// A late-bound call, object.method(args), on a component that
// createComponent made. Method names match without regard to case. The
// browser knows Navigate(address), GoBack, GoForward, Refresh, Stop and the
// properties LocationURL and LocationName; a property's value is the result,
// a method's result is empty. An unknown name, a wrong number of arguments
// or a widget that is no component raise a RuntimeError.
String invokeComponent(QWidget* component, const std::string& method, const std::vector<String>& args = {});

} // namespace rt::browser
