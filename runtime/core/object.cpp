/*
 * Keeps a registry from each live Object's address to its serial, which ObjectRef::get and IsValid
 * consult to tell a destroyed object from a live one. Event names are lower-cased both when bound
 * and when looked up, so names match whatever their case. Triggered and posted handlers both run
 * through runHandler, which turns an exception into an entry in the error log and a line on
 * standard error. Posted calls go into one FIFO that a zero-delay timer drains on the
 * application's event loop; without an application they wait for an explicit drain.
 */
#include "core/object.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <deque>
#include <iostream>
#include <unordered_map>

namespace rt {

namespace {

// The live objects with their serials.
std::unordered_map<const Object*, std::uint64_t>& liveObjects()
{
    static std::unordered_map<const Object*, std::uint64_t> live;
    return live;
}

std::uint64_t nextSerial()
{
    // Pre-incremented from 0, so the first serial is 1 and no object gets 0, the serial an empty
    // ObjectRef holds.
    static std::uint64_t last = 0;
    return ++last;
}

std::string lower(std::string s)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::vector<RuntimeErrorRecord>& errorLog()
{
    static std::vector<RuntimeErrorRecord> log;
    return log;
}

std::deque<std::function<void()>>& queue()
{
    static std::deque<std::function<void()>> q;
    return q;
}

bool drainScheduled = false;

void scheduleDrain()
{
    // One pending drain covers every post made before it runs; without an application nothing is
    // scheduled.
    if (drainScheduled || !QCoreApplication::instance())
        return;
    drainScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        // Cleared before draining so that a post made during the drain can schedule another pass;
        // drain's loop runs such calls anyway, so that pass may find the queue empty.
        drainScheduled = false;
        PostedQueue::drain();
    });
}

} // namespace

Object::Object(std::string className, std::string ancestorName, Object* parent)
    : serial_(nextSerial()), className_(lower(std::move(className))), ancestorName_(lower(std::move(ancestorName))), parent_(parent)
{
    // An object made at a freed address enters with a new serial, so an ObjectRef still holding
    // the old serial no longer matches.
    liveObjects()[this] = serial_;
}

Object::~Object()
{
    liveObjects().erase(this);
}

void Object::bindEvent(const std::string& name, EventHandler handler)
{
    events_[lower(name)] = std::move(handler);
}

bool Object::hasEvent(const std::string& name) const
{
    return events_.count(lower(name)) != 0;
}

Integer Object::TriggerEvent(const std::string& name)
{
    auto it = events_.find(lower(name));
    if (it == events_.end())
        return -1;
    // The handler may destroy this object (a button that closes its
    // window): it runs from a copy, and its result is kept only by an object
    // that is still there.
    const std::string key = it->first;
    const std::function<Long()> handler = it->second;
    ObjectRef self(this);
    const Long result = runHandler(this, key, handler);
    if (self.get())
        lastResult_ = result;
    // Also 1 when the handler threw; the result is then runHandler's default of 0.
    return 1;
}

Boolean Object::PostEvent(const std::string& name)
{
    if (!hasEvent(name))
        return false;
    ObjectRef self(this);
    std::string key = lower(name);
    // The call holds an ObjectRef and the lower-cased name, so an object destroyed before the
    // drain is skipped.
    PostedQueue::post([self, key] {
        if (Object* o = self.get())
            o->TriggerEvent(key);
    });
    return true;
}

Object* ObjectRef::get() const
{
    if (!object_)
        return nullptr;
    auto it = liveObjects().find(object_);
    return it != liveObjects().end() && it->second == serial_ ? const_cast<Object*>(object_) : nullptr;
}

bool IsValid(const Object* object)
{
    // Checks the address alone, without the serial that ObjectRef::get compares.
    return object && liveObjects().count(object) != 0;
}

Long runHandler(const Object* object, const std::string& event, const std::function<Long()>& body, Long onError)
{
    std::string who = IsValid(object) ? object->ClassName() : std::string("(no object)");
    try {
        return body();
    } catch (const RuntimeError& e) {
        errorLog().push_back({who, event, e.what()});
        std::cerr << "runtime error in " << who << "." << event << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        errorLog().push_back({who, event, e.what()});
        std::cerr << "error in " << who << "." << event << ": " << e.what() << "\n";
    }
    return onError;
}

const std::vector<RuntimeErrorRecord>& runtimeErrors() { return errorLog(); }
void clearRuntimeErrors() { errorLog().clear(); }

void PostedQueue::post(std::function<void()> call)
{
    queue().push_back(std::move(call));
    scheduleDrain();
}

void PostedQueue::drain()
{
    while (!queue().empty()) {
        // Moved out and popped before it runs, so a call that posts more only appends, and this
        // loop runs those too.
        auto call = std::move(queue().front());
        queue().pop_front();
        runHandler(nullptr, "posted", [&] { call(); return Long(0); });
    }
}

bool PostedQueue::empty() { return queue().empty(); }

Boolean Yield()
{
    if (!QCoreApplication::instance())
        return false;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Read before processEvents, which may drain the queue, so queued calls count as pending even
    // once they have run.
    const bool posted = !PostedQueue::empty();
    const bool processed = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
    return posted || processed;
}

} // namespace rt
