#pragma once
// Horizontal and vertical scroll bars. The bar does not move by itself: a
// click raises the event (`lineup`, `pagedown`, `moved` ...) and the handler
// sets `Position`; a click that no handler answers leaves the bar as it was.
#include "ui/dragobject.h"

namespace rt {

class ScrollBar : public DragObject {
public:
    Prop<Integer> MinPosition{0};
    Prop<Integer> MaxPosition{100};
    Prop<Integer> Position{0};
    Prop<Boolean> StdWidth{true};
    Prop<Boolean> StdHeight{true};

    virtual Long moved(Integer scrollpos) { return 0; }

protected:
    ScrollBar(std::string name, std::string ancestor, bool vertical);
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    // The arrow and page events, in the bar's own names.
    virtual Long lineBack() = 0;
    virtual Long lineForward() = 0;
    virtual Long pageBack() = 0;
    virtual Long pageForward() = 0;

private:
    bool vertical_;
};

class VScrollBar : public ScrollBar {
public:
    explicit VScrollBar(std::string name = "vscrollbar");
    ObjectType TypeOf() const override { return ObjectType::VScrollBar; }
    virtual Long lineup() { return 0; }
    virtual Long linedown() { return 0; }
    virtual Long pageup() { return 0; }
    virtual Long pagedown() { return 0; }

protected:
    Long lineBack() override { return lineup(); }
    Long lineForward() override { return linedown(); }
    Long pageBack() override { return pageup(); }
    Long pageForward() override { return pagedown(); }
};

class HScrollBar : public ScrollBar {
public:
    explicit HScrollBar(std::string name = "hscrollbar");
    ObjectType TypeOf() const override { return ObjectType::HScrollBar; }
    virtual Long lineleft() { return 0; }
    virtual Long lineright() { return 0; }
    virtual Long pageleft() { return 0; }
    virtual Long pageright() { return 0; }

protected:
    Long lineBack() override { return lineleft(); }
    Long lineForward() override { return lineright(); }
    Long pageBack() override { return pageleft(); }
    Long pageForward() override { return pageright(); }
};

} // namespace rt
