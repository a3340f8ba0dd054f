#include "ui/pointer_pixels.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include "gdi/scale.h"

namespace rt::ui {

void PointerPixels::install()
{
    static PointerPixels* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new PointerPixels;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool PointerPixels::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    // Only the window's own event: the widgets' events are made from it.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window)
        return false;
    const qreal ratio = window->devicePixelRatio();
    if (ratio == 1.0)
        return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->points().size() != 1)
        return false;
    const QPointF at = me->position();
    const QPointF snapped(win32::gdi::logicalPixelAt(at.x(), ratio), win32::gdi::logicalPixelAt(at.y(), ratio));
    if (snapped == at)
        return false;
    // The event's point takes the new place; the global position moves with
    // it, so that mapping it back to a widget gives the same pixel.
    QMouseEvent moved(me->type(), snapped, snapped, me->globalPosition() + (snapped - at), me->button(),
                      me->buttons(), me->modifiers(), me->pointingDevice());
    moved.setTimestamp(me->timestamp());
    me->point(0) = moved.point(0);
    return false;
}

} // namespace rt::ui
