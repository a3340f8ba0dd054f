/*
 * Draws the shape controls (rounded rectangle, rectangle, oval, line) in a private widget that
 * ignores the mouse, takes no focus and is lowered behind the other controls. Changes to the line
 * and fill properties repaint through applyText. paintShape sets the pen and brush, shrinks the
 * widget's rectangle so the outline stays inside it, and hands the result to each subclass's
 * drawShape. Line instead derives X, Y, Width and Height from its end points and gives its widget
 * that box widened by the pen, then draws relative to the widened origin.
 */
#include "ui/shapes.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "core/colors.h"
#include "ui/units.h"

namespace rt {

namespace {
class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // Clicks pass through to whatever lies beneath the shape.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintShape(p);
    }

private:
    Shape* owner_;
};
} // namespace

Shape::Shape(std::string name, std::string ancestor) : DragObject(std::move(name), std::move(ancestor))
{
    auto look = [this] { applyText(); };
    LineColor.onChange(look);
    LineThickness.onChange(look);
    FillColor.onChange(look);
    FillPattern.onChange(look);
    LineStyle.onChange(look);
}

QWidget* Shape::makeWidget(QWidget* parent)
{
    auto* w = new ShapeWidget(this, parent);
    w->lower(); // behind the controls
    return w;
}

void Shape::applyText()
{
    if (widget())
        widget()->update();
}

int Shape::penWidth() const
{
    // With LineStyle 5 the width is 0 and paintShape uses no pen. Otherwise it is the thickness in
    // pixels, at least 1, so a thin outline never vanishes.
    return LineStyle == 5 ? 0 : std::max(1, ui::unitsToPx(LineThickness, true));
}

void Shape::paintShape(QPainter& p)
{
    int pw = penWidth();
    if (pw > 0)
        p.setPen(QPen(resolveColor(LineColor), pw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        p.setPen(Qt::NoPen);
    // An aliased pen of odd width covers the pixels right of and below its
    // line at scale 1, but lies centred on it when scaled: half a logical
    // pixel puts it back on the same logical pixels, the last column and row
    // of the shape included.
    if (pw % 2 == 1 && p.device()->devicePixelRatioF() != 1.0)
        p.translate(0.5, 0.5);
    QColor fill = resolveColor(FillColor);
    // A fill colour with alpha 0 gets no brush, so the inside stays unpainted.
    p.setBrush(fill.alpha() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // The outline lies inside the shape's rectangle.
    QRect r = widget()->rect();
    int in = pw / 2;
    // An even pen shrinks every side by half its width. An odd pen shrinks the right and bottom
    // one pixel more; e.g. pw 3 turns (0,0) 100×50 into (1,1) 97×47. With pw 0 nothing shrinks.
    r.adjust(in, in, -in - (pw > 0 ? pw % 2 == 0 ? 0 : 1 : 0), -in - (pw > 0 ? pw % 2 == 0 ? 0 : 1 : 0));
    drawShape(p, r);
}

RoundRectangle::RoundRectangle(std::string name) : Shape(std::move(name), "roundrectangle")
{
    CornerWidth.onChange([this] { applyText(); });
    CornerHeight.onChange([this] { applyText(); });
}

void RoundRectangle::drawShape(QPainter& p, const QRect& r)
{
    // The corner sizes are converted to pixels and halved to give the x and y radii; e.g. a
    // CornerWidth of 20 px gives a 10 px radius.
    p.drawRoundedRect(r, ui::unitsToPx(CornerWidth, true) / 2.0, ui::unitsToPx(CornerHeight, false) / 2.0);
}

Rectangle::Rectangle(std::string name) : Shape(std::move(name), "rectangle") {}

void Rectangle::drawShape(QPainter& p, const QRect& r)
{
    p.drawRect(r);
}

Oval::Oval(std::string name) : Shape(std::move(name), "oval") {}

void Oval::drawShape(QPainter& p, const QRect& r)
{
    p.drawEllipse(r);
}

Line::Line(std::string name) : Shape(std::move(name), "line")
{
    auto geometry = [this] { applyGeometry(); };
    BeginX.onChange(geometry);
    BeginY.onChange(geometry);
    EndX.onChange(geometry);
    EndY.onChange(geometry);
}

void Line::applyGeometry()
{
    // The widget spans the line's bounding box, widened by the pen.
    X.assignQuiet(std::min(BeginX(), EndX()));
    Y.assignQuiet(std::min(BeginY(), EndY()));
    // Adding 1 keeps a straight line from having zero size; e.g. BeginX 10 and EndX 10 give Width
    // 1.
    Width.assignQuiet(std::abs(EndX() - BeginX()) + 1);
    Height.assignQuiet(std::abs(EndY() - BeginY()) + 1);
    // The properties are updated even without a widget, so a line set before its widget exists
    // already has its box.
    if (!widget())
        return;
    int pw = std::max(1, penWidth());
    inGeometryUpdate_ = true;
    // The widget extends pw pixels past the box on each side so that a thick stroke at the box's
    // edge is not clipped; e.g. X at 0 px, Width 100 px and pw 3 give x -3 and width 106.
    widget()->setGeometry(ui::unitsToPx(X, true) - pw, ui::unitsToPx(Y, false) - pw,
                          ui::unitsToPx(Width, true) + 2 * pw, ui::unitsToPx(Height, false) + 2 * pw);
    inGeometryUpdate_ = false;
}

void Line::drawShape(QPainter& p, const QRect&)
{
    // This is the same margin as applyGeometry, at least 1 even when penWidth is 0, so the origin
    // matches the widget's top left.
    int pw = std::max(1, penWidth());
    QPoint origin(ui::unitsToPx(X, true) - pw, ui::unitsToPx(Y, false) - pw);
    QPoint a(ui::unitsToPx(BeginX, true), ui::unitsToPx(BeginY, false));
    QPoint b(ui::unitsToPx(EndX, true), ui::unitsToPx(EndY, false));
    // Both ends are shifted into widget coordinates; e.g. BeginX and X at 10 px with pw 2 give
    // origin 8, so the line starts at x 2. The rectangle paintShape computed is not used.
    p.drawLine(a - origin, b - origin);
}

} // namespace rt
