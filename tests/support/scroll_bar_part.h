#pragma once
// Where a part of a scroll bar (an arrow, the track, the handle) lies, in
// the bar's own pixels, as its style draws it, so that a test can press it.
#include <QRect>
#include <QStyle>

class QScrollBar;

namespace testsupport {

QRect scrollBarPart(const QScrollBar* bar, QStyle::SubControl part);

} // namespace testsupport
