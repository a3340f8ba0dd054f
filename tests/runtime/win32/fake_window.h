#pragma once
// A window for the stand-ins' tests: a plain widget, a white surface, style
// words and a region, registered for a handle while it lives.
#include <QImage>
#include <QWidget>

#include "win32/window_target.h"

namespace testing_support {

class FakeWindow : public rt::win32::WindowTarget {
public:
    FakeWindow(int width, int height)
    {
        widget_.resize(width, height);
        surface_ = QImage(width, height, QImage::Format_RGB32);
        surface_.fill(Qt::white);
        hwnd = rt::win32::registerWindow(this);
    }
    ~FakeWindow() override { rt::win32::unregisterWindow(hwnd); }

    rt::Object* owner() override { return nullptr; }
    QWidget* widget() override { return &widget_; }
    QImage& surface() override { return surface_; }
    void showSurface() override { ++shown; }
    rt::ULong styleWord() const override { return style; }
    void setStyleWord(rt::ULong s) override { style = s; }
    rt::ULong exStyleWord() const override { return exStyle; }
    void setExStyleWord(rt::ULong s) override { exStyle = s; }
    void setWindowRegion(const std::optional<QRegion>& r) override { region = r; }
    std::optional<QRegion> windowRegion() const override { return region; }

    // The surface pixel as 0x00BBGGRR.
    rt::ULong pixel(int x, int y) const
    {
        QRgb c = surface_.pixel(x, y);
        return rt::ULong(qRed(c)) | (rt::ULong(qGreen(c)) << 8) | (rt::ULong(qBlue(c)) << 16);
    }

    rt::ULong hwnd = 0;
    int shown = 0;
    rt::ULong style = 0x00CF0000; // an overlapped window with caption and frame
    rt::ULong exStyle = 0;
    std::optional<QRegion> region;

private:
    QWidget widget_;
    QImage surface_;
};

} // namespace testing_support
