#pragma once
// A property of a window or control: reads like a plain value
// (`st_1->Text = "x"`, `if (cb->Checked)`), and an assignment tells the
// owner so that the widget follows. The runtime updates a value without that
// notice (`assignQuiet`) when the user changed it on screen, or, where taking
// the value from the screen is costly (a large text), marks it stale and
// lets the read hook fetch it on the next read.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace rt {

template <class T>
class Prop {
public:
    explicit Prop(T initial = T{}) : value_(std::move(initial)) {}
    Prop(const Prop&) = delete;

    Prop& operator=(const T& v)
    {
        value_ = v;
        stale_ = false;
        if (changed_)
            changed_();
        return *this;
    }
    Prop& operator=(T&& v)
    {
        value_ = std::move(v);
        stale_ = false;
        if (changed_)
            changed_();
        return *this;
    }
    Prop& operator=(const Prop& other) { return *this = other.get(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U, T> && !std::is_same_v<std::decay_t<U>, T>
                                                && !std::is_same_v<std::decay_t<U>, Prop>>>
    Prop& operator=(U&& v) { return *this = T(std::forward<U>(v)); }

    operator const T&() const { return get(); }
    const T& operator()() const { return get(); }
    const T& get() const
    {
        if (stale_) {
            stale_ = false;
            if (read_)
                read_(value_);
        }
        return value_;
    }
    // Lists answer `Text(i)`: the property called with an entry number.
    T operator()(int index) const
    {
        if (!at_)
            throw std::out_of_range("property takes no index");
        return at_(index);
    }
    void setIndexed(std::function<T(int)> at) { at_ = std::move(at); }

    // Runtime side.
    void onChange(std::function<void()> f) { changed_ = std::move(f); }
    void assignQuiet(const T& v)
    {
        value_ = v;
        stale_ = false;
    }
    // The value changed on screen; `read` brings it up to date when it is
    // next read.
    void onRead(std::function<void(T&)> read) { read_ = std::move(read); }
    void markStale() { stale_ = true; }
    bool stale() const { return stale_; }

private:
    mutable T value_;
    mutable bool stale_ = false;
    std::function<void(T&)> read_;
    std::function<void()> changed_;
    std::function<T(int)> at_;
};

// Text properties join with text as the program's code does.
inline std::string operator+(const Prop<std::string>& a, const std::string& b) { return a.get() + b; }
inline std::string operator+(const std::string& a, const Prop<std::string>& b) { return a + b.get(); }
inline std::string operator+(const Prop<std::string>& a, const char* b) { return a.get() + b; }
inline std::string operator+(const char* a, const Prop<std::string>& b) { return a + b.get(); }
inline bool operator==(const Prop<std::string>& a, const char* b) { return a.get() == b; }

} // namespace rt
