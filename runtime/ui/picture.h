#pragma once
// Picture control: a picture file (or program resource), a stock picture of
// the runtime ("ScriptYes!") or picture bytes, stretched to the control
// unless `OriginalSize`, with border styles.
#include <QPixmap>

#include "ui/dragobject.h"

namespace rt {

class Picture : public DragObject {
public:
    explicit Picture(std::string name = "picture");
    ObjectType TypeOf() const override { return ObjectType::Picture; }

    Prop<String> PictureName;
    Prop<Boolean> OriginalSize;
    Prop<Boolean> Invert;

    // Shows the picture held in `bytes` (JPEG, BMP, ICO, ...): 1, or -1 when
    // the bytes are no picture (the control is then empty).
    Integer SetPicture(const Blob& bytes);

    virtual Long doubleclicked() { return 0; }

    void paintPicture(QPainter& p);

protected:
    QWidget* makeWidget(QWidget* parent) override;
    bool standardEvent(QEvent* e) override;

private:
    Long pxToUnitsW(int px) const;
    Long pxToUnitsH(int px) const;
    QPixmap pixmap_;
};

} // namespace rt
