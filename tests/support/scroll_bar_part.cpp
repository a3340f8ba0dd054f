/*
 * Rebuilds a slider style option from the bar's current range, steps and position, and asks the
 * bar's style where the requested part lies.
 */
#include "support/scroll_bar_part.h"

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace testsupport {

QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // The horizontal state flag accompanies the orientation, so styles that read either one agree.
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

} // namespace testsupport
