/*
 * Builds the scroll bars on QScrollBar while the program's Position alone decides where the bar
 * sits. Changes to MinPosition, MaxPosition or Position reach the widget through applyText. A user
 * action becomes the matching line, page or moved event. The bar is put back to Position both
 * before and after that handler, so it moves only when a handler assigns Position. VScrollBar and
 * HScrollBar map the shared back and forward hooks to their own event names.
 */
#include "ui/scrollbar.h"

#include <QScrollBar>

namespace rt {

ScrollBar::ScrollBar(std::string name, std::string ancestor, bool vertical)
    : DragObject(std::move(name), std::move(ancestor)), vertical_(vertical)
{
    auto look = [this] { applyText(); };
    MinPosition.onChange(look);
    MaxPosition.onChange(look);
    Position.onChange(look);
}

QWidget* ScrollBar::makeWidget(QWidget* parent)
{
    auto* s = new QScrollBar(vertical_ ? Qt::Vertical : Qt::Horizontal, parent);
    // With no focus the bar takes no keys, so its events come from the mouse.
    s->setFocusPolicy(Qt::NoFocus);
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [this, s](int action) {
        // Qt has computed where the bar would go; it stays where the
        // program put it unless a handler sets Position.
        int wanted = s->sliderPosition();
        // Resetting before the handler runs means a handler that reads the bar sees its old place,
        // not Qt's proposed one.
        s->setSliderPosition(Position);
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            raise(vertical_ ? "lineup" : "lineleft", [this] { return lineBack(); });
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            raise(vertical_ ? "linedown" : "lineright", [this] { return lineForward(); });
            break;
        case QAbstractSlider::SliderPageStepSub:
            raise(vertical_ ? "pageup" : "pageleft", [this] { return pageBack(); });
            break;
        case QAbstractSlider::SliderPageStepAdd:
            raise(vertical_ ? "pagedown" : "pageright", [this] { return pageForward(); });
            break;
        // For a drag the event gets the place Qt computed; e.g. Position 10 dragged to 40 raises
        // moved(40), and the bar stays at 10 unless the handler sets Position to 40.
        case QAbstractSlider::SliderMove: {
            Integer pos = Integer(wanted);
            raise("moved", [this, pos] { return moved(pos); });
            break;
        }
        default: break;
        }
        // If the handler assigned Position, applyText has already moved the bar and this keeps it
        // there; otherwise the bar goes back to where it was.
        s->setSliderPosition(Position);
    });
    return s;
}

void ScrollBar::applyText()
{
    auto* s = static_cast<QScrollBar*>(widget());
    if (!s)
        return;
    // Blocking signals keeps the program's own assignment from emitting the slider's change
    // signals.
    const QSignalBlocker block(s);
    s->setRange(MinPosition, MaxPosition);
    s->setValue(Position);
}

VScrollBar::VScrollBar(std::string name) : ScrollBar(std::move(name), "vscrollbar", true)
{
    bindEvent("lineup", [this] { return lineup(); });
    bindEvent("linedown", [this] { return linedown(); });
}

HScrollBar::HScrollBar(std::string name) : ScrollBar(std::move(name), "hscrollbar", false)
{
    bindEvent("lineleft", [this] { return lineleft(); });
    bindEvent("lineright", [this] { return lineright(); });
}

} // namespace rt
