#pragma once
// A window with one drawn button of each kind, as descendants that count
// their clicks and repaints and show their state, on a private drive D:
// for picture files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "controls/buttons/uo_gradientfillbutton.h"
#include "controls/buttons/uo_imflatbutton.h"
#include "core/numbers.h"
#include "runtime/os/os_fixture.h"
#include "runtime/ui/ui_support.h"

namespace buttontest {

// Reads the protected state of a drawn button class.
template <class Button>
struct spy : Button {
    explicit spy(const char* name) : Button(name) {}
    int clicks = 0;
    int paints = 0;
    rt::Long clicked() override
    {
        ++clicks;
        return 0;
    }
    void of_paint() override
    {
        ++paints;
        Button::of_paint();
    }
    bool captured() const { return this->ib_captured; }
    bool pushdown() const { return this->ib_pushdown; }
    rt::ULong normalpic() const { return this->h_normalpic; }
    rt::ULong movepic() const { return this->h_movepic; }
    rt::Integer picside() const { return this->ii_picsize; }
    // The face brushes as numbers, -1 for none.
    rt::Long facebrush() const { return this->ih_bkbmp ? rt::Long(this->ih_bkbmp.get()) : -1; }
    rt::Long tipwindow() const { return this->tooltip.hwndtt; }
};

struct cb_grad_t : spy<uo_gradientfillbutton> {
    cb_grad_t() : spy("cb_grad") {}
    rt::Long downbrush() const { return ih_downbkbmp ? rt::Long(ih_downbkbmp.get()) : -1; }
};
struct cb_flat_t : spy<uo_imflatbutton> {
    explicit cb_flat_t(const char* name) : spy(name) {}
    rt::Long tagtipwindow() const { return tool_tip.hwndtt; }
};

struct w_buttons : rt::Window {
    cb_grad_t* cb_grad = nullptr;
    cb_flat_t* cb_flat = nullptr;
    rt::SingleLineEdit* sle_1 = nullptr;
    w_buttons() : rt::Window("w_buttons")
    {
        Width = 1490;
        Height = 924;
        BackColor = rt::RGB(128, 128, 192);
    }
    void create() override
    {
        cb_grad = insert<cb_grad_t>(46, 40, 407, 124);
        cb_grad->Text = "Gradient";
        cb_grad->TabOrder = 10;
        cb_flat = insert<cb_flat_t>(46, 240, 407, 124, "cb_flat");
        cb_flat->Text = "Flat";
        cb_flat->Tag = "A flat button";
        cb_grad->Tag = "A gradient button";
        cb_flat->TabOrder = 20;
        sle_1 = insert<rt::SingleLineEdit>(46, 600, 400, 88);
        sle_1->TabOrder = 30;
    }
};
inline w_buttons* w_buttons_var = nullptr;

// Units of a pixel length across and down.
inline rt::Long ux(int px) { return rt::PixelsToUnits(px, rt::XPixelsToUnits); }
inline rt::Long uy(int px) { return rt::PixelsToUnits(px, rt::YPixelsToUnits); }

class ButtonTest : public OsTest {
protected:
    void SetUp() override
    {
        OsTest::SetUp();
        ASSERT_EQ(rt::Open(w_buttons_var), 1);
        w = w_buttons_var;
        QApplication::setActiveWindow(w->widget());
        grad = w->cb_grad;
        flat = w->cb_flat;
        uitest::settle();
    }
    void TearDown() override
    {
        if (rt::IsValid(w_buttons_var))
            rt::Close(w_buttons_var);
        uitest::settle();
        OsTest::TearDown();
    }

    // The button's pixels as its window shows them, after what is posted ran.
    static QImage shot(rt::CommandButton* b)
    {
        uitest::settle();
        return b->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QColor at(rt::CommandButton* b, int x, int y) { return shot(b).pixelColor(x, y); }

    // Writes a square icon file of one colour on drive D:; returns its Windows path.
    std::string writeIcon(const std::string& name, int side, QColor colour)
    {
        QImage img(side, side, QImage::Format_ARGB32);
        img.fill(colour);
        mkdir("ico");
        EXPECT_TRUE(img.save(QString::fromStdString(host("ico/" + name)), "ICO"));
        return "D:\\ico\\" + name;
    }

    // Moves the pointer over the button (or outside it) without a button held.
    static void hover(rt::CommandButton* b, QPoint at)
    {
        uitest::mouse(b->widget(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    }
    static void press(rt::CommandButton* b, QPoint at = {10, 10})
    {
        uitest::mouse(b->widget(), QEvent::MouseButtonPress, at);
    }
    static void release(rt::CommandButton* b, QPoint at = {10, 10})
    {
        uitest::mouse(b->widget(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    w_buttons* w = nullptr;
    cb_grad_t* grad = nullptr;
    cb_flat_t* flat = nullptr;
};

} // namespace buttontest
