#pragma once
// Single-line and multi-line edits. `Text` follows the user's typing; the
// program's assignments raise no events. `modified` runs when the user
// confirms a change (Enter or leaving the control).
#include "ui/dragobject.h"

namespace rt {

class SingleLineEdit : public DragObject {
public:
    explicit SingleLineEdit(std::string name = "singlelineedit");
    ObjectType TypeOf() const override { return ObjectType::SingleLineEdit; }

    Prop<Boolean> AutoHScroll{true}; // off: input is limited to the visible width
    Prop<Boolean> DisplayOnly;
    Prop<Boolean> Password;
    Prop<Integer> Limit{0};

    virtual Long modified() { return 0; }

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
};

// Text crosses as CR LF line ends both ways. A text is handed to the widget
// once, when the program assigns it; what the user types is read back only
// when the program reads `Text`.
class MultiLineEdit : public DragObject {
public:
    explicit MultiLineEdit(std::string name = "multilineedit");
    ObjectType TypeOf() const override { return ObjectType::MultiLineEdit; }

    Prop<Boolean> AutoHScroll;  // on: lines do not wrap
    Prop<Boolean> AutoVScroll{true};
    Prop<Boolean> HScrollBar;
    Prop<Boolean> VScrollBar;
    Prop<Boolean> DisplayOnly;
    Prop<Integer> Limit{0};

    virtual Long modified() { return 0; }
    void destruct() override;

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    bool standardEvent(QEvent* e) override;

private:
    bool textPending_ = true; // the program's Text is not yet in the widget
};

} // namespace rt
