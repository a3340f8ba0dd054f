/*
 * Paints the label itself: the widget is a plain widget whose paint event calls back into
 * paintLabel, which fills the background, draws the border and then the text through two ui
 * helpers other controls share. A text change only schedules a repaint, so the new text shows on
 * the next paint. Events go first through the drawn-click handling with the doubleclicked handler
 * and reach DragObject's handling only when that does not take them.
 */
#include "ui/statictext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "core/colors.h"
#include "core/fonts.h"

namespace rt {

namespace {
// The owner pointer is used on every paint, so the StaticText has to be alive for as long as this
// widget can paint.
class LabelWidget : public ui::PlainWidget {
public:
    LabelWidget(StaticText* owner, QWidget* parent) : ui::PlainWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintLabel(p);
    }

private:
    StaticText* owner_;
};
} // namespace

namespace ui {
// Border false with style 0 draws nothing; Border true with style 0 falls to the plain box, and a
// nonzero style draws even when Border is false.
void drawBorder(QPainter& p, const QRect& r, bool border, Integer style)
{
    if (!border && style == 0)
        return;
    QColor light = colorFromRef(sysColor(COLOR_BTNHIGHLIGHT)), shadow = colorFromRef(sysColor(COLOR_BTNSHADOW)),
           dark = colorFromRef(sysColor(COLOR_3DDKSHADOW));
    // QRect's right and bottom are inclusive and drawRect strokes one pixel past them, so
    // shrinking by one keeps the lines inside r.
    QRect o = r.adjusted(0, 0, -1, -1);
    auto bevel = [&](QRect q, QColor tl, QColor br) {
        p.setPen(tl);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(br);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    switch (style) {
    case 5: // lowered
        bevel(o, shadow, light);
        bevel(o.adjusted(1, 1, -1, -1), dark, colorFromRef(sysColor(COLOR_3DLIGHT)));
        break;
    case 6: // raised
        bevel(o, light, dark);
        bevel(o.adjusted(1, 1, -1, -1), colorFromRef(sysColor(COLOR_3DLIGHT)), shadow);
        break;
    // The box stops one pixel short of o, and the extra lines along o's bottom and right edges,
    // starting one pixel in, thicken those two sides into a shadow.
    case 1: // shadow box
        p.setPen(Qt::black);
        p.drawRect(o.adjusted(0, 0, -1, -1));
        p.drawLine(o.left() + 1, o.bottom(), o.right(), o.bottom());
        p.drawLine(o.right(), o.top() + 1, o.right(), o.bottom());
        break;
    default: // box
        p.setPen(Qt::black);
        p.drawRect(o);
        break;
    }
}

void drawControlText(QPainter& p, const QRect& r, const String& text, const QFont& font, const QColor& color,
                     Integer alignment, bool vertical, bool mnemonic)
{
    p.save();
    p.setFont(font);
    p.setPen(color);
    // Codes other than AlignRight and AlignCenter align left; the text is always top-aligned and
    // word-wrapped.
    int h = alignment == AlignRight ? Qt::AlignRight : alignment == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    int flags = h | Qt::AlignTop | Qt::TextWordWrap | (mnemonic ? Qt::TextShowMnemonic : 0);
    QString s = QString::fromStdString(text);
    if (vertical) {
        // Vertical faces: the text runs top to bottom, columns right to left.
        p.translate(r.right() + 1, r.top());
        // Rotating by 90 degrees turns the x axis downwards and the y axis leftwards, so the box
        // swaps width and height. Example: r at (10,5) sized 40x100 moves the origin to (50,5) and
        // draws into a 100x40 box whose wrapped lines stack leftwards.
        p.rotate(90);
        p.drawText(QRect(0, 0, r.height(), r.width()), flags, s);
    } else {
        p.drawText(r, flags, s);
    }
    p.restore();
}
} // namespace ui

StaticText::StaticText(std::string name) : DragObject(std::move(name), "statictext")
{
    bindEvent("doubleclicked", [this] { return doubleclicked(); });
}

QWidget* StaticText::makeWidget(QWidget* parent)
{
    return new LabelWidget(this, parent);
}

void StaticText::applyText()
{
    if (widget())
        widget()->update();
}

void StaticText::paintLabel(QPainter& p)
{
    QRect r = widget()->rect();
    QColor back = resolveColor(BackColor);
    if (back.alpha())
        p.fillRect(r, back);
    ui::drawBorder(p, r, Border, BorderStyle);
    // The two-pixel inset matches the two nested bevels of the lowered and raised styles.
    QRect inner = (Border || BorderStyle) ? r.adjusted(2, 2, -2, -2) : r;
    QColor fore = Enabled ? resolveColor(TextColor) : colorFromRef(sysColor(COLOR_GRAYTEXT));
    ui::drawControlText(p, inner, Text, font(), fore, Alignment, isVerticalFace(FaceName), true);
}

bool StaticText::standardEvent(QEvent* e)
{
    if (raiseDrawnClicks(e, [this] { return doubleclicked(); }))
        return false;
    return DragObject::standardEvent(e);
}

} // namespace rt
