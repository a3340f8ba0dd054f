// A native drop-down list whose program handles its paint message: the
// handler takes the edge from the native look with ValidateRect, gives the
// inside back with InvalidateRect and draws the edge itself.
#include <gtest/gtest.h>

#include "gdi/gdi.h"
#include "ui/ui.h"
#include "ui_support.h"
#include "win32/handles.h"
#include "win32/user32.h"

namespace {

using namespace rt::win32;

struct ddlb_edge_t : rt::DropDownListBox {
    int paints = 0;
    ddlb_edge_t() : rt::DropDownListBox("ddlb_edge")
    {
        bindUserEvent("ue_paint", rt::wm::PAINT, [this](const rt::MessageArgs&) {
            ++paints;
            RECT all;
            GetClientRect(Handle(), all);
            ValidateRect(Handle(), all);
            RECT inner{4, 4, all.right - 4, all.bottom - 4};
            InvalidateRect(Handle(), inner, true);
            HDC dc = GetDC(Handle());
            HBRUSH red = CreateSolidBrush(0x0000FF);
            FillRect(dc, all, red); // the native look keeps the inside
            DeleteObject(red);
            ReleaseDC(Handle(), dc);
            return rt::Long(0);
        });
    }
};

struct w_native : rt::Window {
    ddlb_edge_t* ddlb_edge = nullptr;
    rt::DropDownListBox* ddlb_plain = nullptr;
    w_native() : rt::Window("w_native")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        ddlb_edge = insert<ddlb_edge_t>(40, 40, 900, 400);
        ddlb_plain = insert<rt::DropDownListBox>(40, 500, 900, 400);
    }
};
w_native* w_native_var = nullptr;

TEST(PaintOverNative, TheHandlerOwnsWhatItValidatedAndTheNativeLookTheRest)
{
    rt::Open(w_native_var);
    w_native* w = w_native_var;
    ASSERT_TRUE(w->ddlb_edge->paintsOverNative());
    EXPECT_FALSE(w->ddlb_plain->paintsOverNative());
    QImage shot = w->ddlb_edge->widget()->grab().toImage();
    EXPECT_GE(w->ddlb_edge->paints, 1);
    const QColor red(255, 0, 0);
    EXPECT_EQ(shot.pixelColor(0, 0), red);
    EXPECT_EQ(shot.pixelColor(3, shot.height() / 2), red);
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1), red);
    // Inside, the native look shows, whatever the handler drew there.
    int native = 0;
    for (int y = 4; y < shot.height() - 4; ++y)
        for (int x = 4; x < shot.width() - 4; ++x)
            native += shot.pixelColor(x, y) != red;
    EXPECT_EQ(native, (shot.width() - 8) * (shot.height() - 8));
    // Outside a paint both requests work as before: no error, a repaint asked.
    RECT r{0, 0, 5, 5};
    EXPECT_TRUE(ValidateRect(w->ddlb_edge->Handle(), r));
    EXPECT_TRUE(InvalidateRect(w->ddlb_edge->Handle(), r, true));
    rt::Close(w);
    uitest::settle();
}

TEST(PaintOverNative, RepeatedPaintsLeaveNoDeviceContextsOrBrushes)
{
    rt::Open(w_native_var);
    w_native* w = w_native_var;
    w->ddlb_edge->widget()->grab();
    std::size_t dcs = liveHandleCount(HandleKind::DC), brushes = liveHandleCount(HandleKind::Brush);
    for (int i = 0; i < 5; ++i)
        w->ddlb_edge->widget()->grab();
    EXPECT_EQ(liveHandleCount(HandleKind::DC), dcs);
    EXPECT_EQ(liveHandleCount(HandleKind::Brush), brushes);
    rt::Close(w);
    uitest::settle();
}

} // namespace
