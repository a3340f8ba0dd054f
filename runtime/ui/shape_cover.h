#pragma once
// The shape of a window cut from its rectangle by a region. The window's mask
// takes the input outside the region away everywhere, and on X11 the pixels
// too; where the window system keeps the pixels of a masked window (Wayland,
// a window's own rendering), the top-level window is translucent and a cover
// above all of its controls clears whatever was painted outside the region.
#include <QRegion>
#include <QWidget>

#include <optional>

namespace rt::ui {

class ShapeCover : public QWidget {
public:
    // Cuts `widget` to `region`, or gives it its rectangle back (nullopt).
    static void apply(QWidget* widget, const std::optional<QRegion>& region);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    explicit ShapeCover(QWidget* window);
    // The window's child that paints last.
    QWidget* topChild() const;
    QRegion region_;
};

} // namespace rt::ui
