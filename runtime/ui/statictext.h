#pragma once
// Static text: a label with alignment, border, colours (transparent
// background allowed) and vertical text for "@" faces.
#include "ui/dragobject.h"

namespace rt {

class StaticText : public DragObject {
public:
    explicit StaticText(std::string name = "statictext");
    ObjectType TypeOf() const override { return ObjectType::StaticText; }
    virtual Long doubleclicked() { return 0; }

    // Runtime side: draws the label (its widget paints with this).
    void paintLabel(QPainter& p);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    void applyText() override;
    bool standardEvent(QEvent* e) override;
};

namespace ui {
// Draws a border of the given style around `r` (used by labels and pictures).
void drawBorder(QPainter& p, const QRect& r, bool border, Integer style);
// Draws text in `r` with the alignment codes; "@" faces run top to bottom.
void drawControlText(QPainter& p, const QRect& r, const String& text, const QFont& font, const QColor& color,
                     Integer alignment, bool vertical, bool mnemonic);
}

} // namespace rt
