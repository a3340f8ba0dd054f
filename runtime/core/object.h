#pragma once
// The object model: every window, control, user object and service is an
// Object with a class name, an ancestor name, a parent and named events.
// Events are virtual functions of the classes; the name table below lets the
// program trigger or post an event by its name, as its code does.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/types.h"

namespace rt {

// A failed call, a call on an invalid object, a bad conversion: it ends the
// running handler and nothing else (see runHandler).
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

// What TypeOf answers.
enum class ObjectType {
    NonVisualObject, Application, Window, UserObject, Tab, CommandButton, StaticText,
    SingleLineEdit, MultiLineEdit, ListBox, PictureListBox, DropDownListBox, Picture,
    GroupBox, CheckBox, RadioButton, HScrollBar, VScrollBar, RoundRectangle, Rectangle,
    Line, Oval, TreeView, ListView, OleControl, ReportControl, ReportStore, Transaction,
    Message, Environment
};

class Object {
public:
    Object(std::string className, std::string ancestorName = {}, Object* parent = nullptr);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& ClassName() const { return className_; }
    const std::string& AncestorName() const { return ancestorName_; }
    virtual ObjectType TypeOf() const { return ObjectType::NonVisualObject; }

    Object* GetParent() const { return parent_; }
    void setParentObject(Object* parent) { parent_ = parent; }

    // Named events: a class binds each of its events (and user events) to a
    // member; TriggerEvent runs it at once, PostEvent after the current event.
    using EventHandler = std::function<Long()>;
    void bindEvent(const std::string& name, EventHandler handler);
    bool hasEvent(const std::string& name) const;
    // Runs the event now; 1 when it ran, -1 when the object has no such event.
    Integer TriggerEvent(const std::string& name);
    // Queues the event; it runs once the current event has finished.
    Boolean PostEvent(const std::string& name);
    // The value the last triggered handler returned.
    Long lastEventResult() const { return lastResult_; }

private:
    std::string className_;
    std::string ancestorName_;
    Object* parent_ = nullptr;
    std::map<std::string, EventHandler> events_; // lower-case names
    Long lastResult_ = 0;
};

// True while the object exists (a null or destroyed object is not valid).
bool IsValid(const Object* object);

// Throws RuntimeError unless the object is valid: the check every call on an
// object reference makes.
template <class T>
T* checked(T* object, const char* what = "object")
{
    if (!IsValid(object))
        throw RuntimeError(std::string("Null object reference: ") + what);
    return object;
}

// Runs one event handler. A RuntimeError (or any other exception) ends that
// handler, is reported, and the caller goes on; the result is then `onError`.
Long runHandler(const Object* object, const std::string& event, const std::function<Long()>& body,
                Long onError = 0);

// The last runtime error reported, and a count; tests read these.
struct RuntimeErrorRecord {
    std::string object;
    std::string event;
    std::string message;
};
const std::vector<RuntimeErrorRecord>& runtimeErrors();
void clearRuntimeErrors();

// The posted-event queue: one FIFO for posted events and posted calls.
// With a Qt event loop it drains itself after the current event; tests and
// code without a loop can drain it explicitly.
class PostedQueue {
public:
    static void post(std::function<void()> call);
    // Runs what is queued, including what those calls post, in order.
    static void drain();
    static bool empty();
};

// Lets the event loop run once: processes the events that are pending
// (posted events and calls included) and returns true when there was one.
// Code that runs long calls it until it returns false so that the windows
// stay responsive and other events (a Stop button) can run in between.
Boolean Yield();

} // namespace rt
