#include "ui/shape_cover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

namespace rt::ui {

namespace {
// X11 cuts the pixels of a window along its mask itself.
bool maskCutsPixels()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

void ShapeCover::apply(QWidget* widget, const std::optional<QRegion>& region)
{
    if (region)
        widget->setMask(*region);
    else
        widget->clearMask();
    ShapeCover* cover = nullptr;
    for (QObject* child : widget->children())
        if (auto* c = dynamic_cast<ShapeCover*>(child))
            cover = c;
    if (!region || !widget->isWindow() || maskCutsPixels()) {
        delete cover;
        return;
    }
    // The window's surface carries alpha, and the window no longer claims to
    // cover its rectangle (an opaque window has its surface shown whole);
    // its own paint still fills the rectangle, and the cover clears the rest.
    if (!widget->testAttribute(Qt::WA_TranslucentBackground)) {
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    if (!cover)
        cover = new ShapeCover(widget);
    cover->region_ = *region;
    cover->update();
}

ShapeCover::ShapeCover(QWidget* window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
}

bool ShapeCover::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parent()) {
        switch (e->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        case QEvent::UpdateRequest:
            // Controls made or raised later stack above the cover: it goes
            // back to the top before the window paints.
            if (topChild() != this)
                raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

QWidget* ShapeCover::topChild() const
{
    const QObjectList& siblings = parent()->children();
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if ((*it)->isWidgetType())
            return static_cast<QWidget*>(*it);
    return nullptr;
}

void ShapeCover::paintEvent(QPaintEvent* e)
{
    const QRegion outside = e->region() - region_;
    if (outside.isEmpty())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& r : outside)
        p.fillRect(r, Qt::transparent);
}

} // namespace rt::ui
