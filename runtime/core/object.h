#pragma once
// The object model: every window, control, user object and service is an
// Object with a class name, an ancestor name, a parent and named events.
// Events are virtual functions of the classes; the name table below lets the
// program trigger or post an event by its name, as its code does.
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/types.h"

namespace rt {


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

    // A number given to no other object of the run, before or after: what
    // tells this object from a later one that has the same address.
    std::uint64_t serial() const { return serial_; }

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
    std::uint64_t serial_;
    std::string className_;
    std::string ancestorName_;
    Object* parent_ = nullptr;
    std::map<std::string, EventHandler> events_; // lower-case names
    Long lastResult_ = 0;
};

// True while the object exists (a null or destroyed object is not valid).
bool IsValid(const Object* object);

// A reference to an object that is kept for later (a posted event, a timer,
// a callback): it finds the object only while that very object exists, never
// one made later at the same address.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const Object* object) : object_(object), serial_(object ? object->serial() : 0) {}
    // The object, or nullptr once it is gone.
    Object* get() const;
    template <class T>
    T* as() const
    {
        return static_cast<T*>(get());
    }
    bool alive() const { return get() != nullptr; }

private:
    const Object* object_ = nullptr;
    std::uint64_t serial_ = 0;
};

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
