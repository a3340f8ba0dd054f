/*
 * Shows a picture control's image: the pixmap comes from PictureName when it changes, from bytes
 * through SetPicture, or is loaded when the widget is made if still missing. A private widget
 * paints it by calling back into paintPicture. With OriginalSize the pixmap is drawn unscaled at
 * the corner; otherwise it is stretched over the widget's rectangle. The border is drawn last,
 * over the picture.
 */
#include "ui/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "ui/pictures.h"
#include "ui/statictext.h"

namespace rt {

namespace {
class PictureWidget : public ui::PlainWidget {
public:
    PictureWidget(Picture* owner, QWidget* parent) : ui::PlainWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_->paintPicture(p);
    }

private:
    Picture* owner_;
};
} // namespace

Picture::Picture(std::string name) : DragObject(std::move(name), "picture")
{
    PictureName.onChange([this] {
        pixmap_ = ui::loadPicture(PictureName);
        // The resize needs both OriginalSize and a loaded picture, so a failed load keeps the
        // control's current size.
        if (OriginalSize && !pixmap_.isNull())
            Resize(pxToUnitsW(pixmap_.width()), pxToUnitsH(pixmap_.height()));
        applyLook();
    });
    OriginalSize.onChange([this] { applyLook(); });
    bindEvent("doubleclicked", [this] { return doubleclicked(); });
}

Long Picture::pxToUnitsW(int px) const { return pixelsX(px); }
Long Picture::pxToUnitsH(int px) const { return pixelsY(px); }

QWidget* Picture::makeWidget(QWidget* parent)
{
    // A name whose change handler never ran leaves pixmap_ null; loading it here gives the first
    // paint its picture, and an empty name is skipped.
    if (pixmap_.isNull() && !PictureName.get().empty())
        pixmap_ = ui::loadPicture(PictureName);
    return new PictureWidget(this, parent);
}

Integer Picture::SetPicture(const Blob& bytes)
{
    pixmap_ = ui::pictureFromBytes(bytes);
    applyLook();
    return pixmap_.isNull() ? -1 : 1;
}

void Picture::paintPicture(QPainter& p)
{
    QRect r = widget()->rect();
    if (!pixmap_.isNull()) {
        if (OriginalSize)
            p.drawPixmap(0, 0, pixmap_);
        else
            p.drawPixmap(r, pixmap_);
        // RasterOp_NotDestination ignores the black fill and inverts every pixel of r, including
        // any area an unscaled, smaller pixmap left uncovered.
        if (Invert)
            p.setCompositionMode(QPainter::RasterOp_NotDestination), p.fillRect(r, Qt::black);
    }
    ui::drawBorder(p, r, Border, BorderStyle);
}

bool Picture::standardEvent(QEvent* e)
{
    if (raiseDrawnClicks(e, [this] { return doubleclicked(); }))
        return false;
    return DragObject::standardEvent(e);
}

} // namespace rt
