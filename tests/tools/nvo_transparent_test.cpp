// Transparent control images: the image shows the parent where the control
// shows the transparent colour and the control elsewhere, pixel by pixel;
// refusals; images on two parents; and every device context and bitmap
// made for an image freed.
#include <QImage>

#include <functional>

#include "gdi/gdi.h"
#include "support/shots.h"
#include "tools/nvo_transparent.h"
#include "tools_fixture.h"
#include "win32/handles.h"

using namespace rt;
namespace w32 = rt::win32;

namespace {

constexpr Long kMagenta = 0x00FF00FF; // RGB(255, 0, 255)

// Vertical stripes of blue and yellow, so that what shows through is plain.
void paintStripes(ULong hdc, int width, int height)
{
    w32::HBRUSH blue = w32::CreateSolidBrush(0x00C04000), yellow = w32::CreateSolidBrush(0x0000E0FF);
    for (int x = 0; x < width; x += 6) {
        w32::RECT r{x, 0, x + 6, height};
        w32::FillRect(hdc, r, (x / 6) % 2 ? yellow : blue);
    }
    w32::DeleteObject(blue);
    w32::DeleteObject(yellow);
}

struct uo_panel : UserObject {
    std::function<void(ULong)> painted;
    StaticText* st_inner = nullptr;
    uo_panel() : UserObject("uo_panel") {}
    void create() override
    {
        st_inner = insert<StaticText>(64, 40, 320, 80, "st_inner");
        st_inner->Text = "Inner";
        st_inner->BackColor = kMagenta;
        st_inner->TextColor = 0x00006000;
        st_inner->FaceName = "Arial";
        st_inner->TextSize = -14;
        st_inner->Weight = 700;
    }
    Long ue_paint(ULong hdc) override
    {
        paintStripes(hdc, 200, 200);
        if (painted)
            painted(hdc);
        return 0;
    }
};

struct w_transhost : Window {
    nvo_transparent* inv = nullptr; // the images to draw after each paint
    StaticText* st_1 = nullptr;
    StaticText* st_blank = nullptr;
    uo_panel* uo_1 = nullptr;
    w_transhost() : Window("w_transhost")
    {
        Width = 2000;
        Height = 1000;
    }
    void create() override
    {
        st_1 = insert<StaticText>(160, 80, 780, 160, "st_1");
        st_1->Text = "Transparent";
        st_1->BackColor = kMagenta;
        st_1->TextColor = 0x00000080;
        st_1->FaceName = "Arial";
        st_1->TextSize = -20;
        st_1->Weight = 700;
        st_blank = insert<StaticText>(160, 400, 320, 120, "st_blank");
        st_blank->BackColor = kMagenta;
        uo_1 = insert<uo_panel>(1000, 80, 800, 800);
    }
    Long ue_paint(ULong hdc) override
    {
        paintStripes(hdc, 2000, 1000);
        if (IsValid(inv))
            inv->TriggerEvent("ue_paint");
        return 0;
    }
};
w_transhost* w_transhost_var = nullptr;

// The device contexts and bitmaps alive among the handles issued between
// two markers.
int liveDcsAndBitmaps(ULong from, ULong to)
{
    int n = 0;
    for (ULong h = from + 4; h < to; h += 4)
        n += w32::isHandle(h, w32::HandleKind::DC) + w32::isHandle(h, w32::HandleKind::Bitmap);
    return n;
}

class Transparent : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        ASSERT_EQ(Open(w_transhost_var), 1);
        w = w_transhost_var;
        w->uo_1->painted = [this](ULong) {
            if (IsValid(inv.get()))
                inv->TriggerEvent("ue_paint");
        };
        w->inv = inv.get();
        w->widget()->grab(); // the parent's own pixels exist before the images are made
        w->uo_1->widget()->grab();
    }
    void TearDown() override
    {
        inv.reset();
        if (w_transhost_var)
            Close(w_transhost_var);
        ToolsTest::TearDown();
    }

    // What the image of `control` must look like: the control's pixels, and
    // the parent's where the control shows magenta.
    static QImage expectedImage(DragObject& control, Visual& parent)
    {
        QImage own = control.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage under = parent.surface().copy(control.widget()->geometry());
        QImage out = own;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                if ((own.pixel(x, y) & 0xFFFFFF) == 0xFF00FF)
                    out.setPixel(x, y, under.pixel(x, y));
        return out;
    }
    static int differences(const QImage& a, const QImage& b)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
        return n;
    }

    w_transhost* w = nullptr;
    std::unique_ptr<nvo_transparent> inv = std::make_unique<nvo_transparent>();
};

} // namespace

TEST_F(Transparent, TheTransparentColourShowsTheParentAndTheRestTheControl)
{
    const QImage expected = expectedImage(*w->st_1, *w);
    const QImage expectedInner = expectedImage(*w->uo_1->st_inner, *w->uo_1);
    ASSERT_GT(differences(expected, w->st_1->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32)), 1000);

    EXPECT_EQ(inv->of_createtransparent(w->st_1, kMagenta), 1);
    EXPECT_EQ(inv->of_createtransparent(w->uo_1->st_inner, kMagenta), 1);
    EXPECT_EQ(inv->upperbound(), 2);
    EXPECT_FALSE(w->st_1->widget()->isVisible());
    EXPECT_EQ(inv->entry(2).dest, w->uo_1);
    EXPECT_EQ(inv->entry(2).x, 14); // 64 units
    EXPECT_EQ(inv->entry(2).y, 10);

    // Drawn at once, each on its own parent at its control's place ...
    const QRect place = w->st_1->widget()->geometry();
    EXPECT_EQ(differences(w->surface().copy(place), expected), 0);
    EXPECT_EQ(differences(w->uo_1->surface().copy(w->uo_1->st_inner->widget()->geometry()), expectedInner), 0);

    // ... and again after the parents repainted.
    QImage shot = w->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shot.save(testsupport::shotPath("nvo_transparent.png"));
    EXPECT_EQ(differences(shot.copy(place), expected), 0);

    // A colour the control does not show: an opaque copy. A control all of
    // the colour: only the parent.
    nvo_transparent other;
    const QImage blankUnder = w->surface().copy(w->st_blank->widget()->geometry());
    EXPECT_EQ(other.of_createtransparent(w->st_blank, kMagenta), 1);
    EXPECT_EQ(differences(w->surface().copy(w->st_blank->widget()->geometry()), blankUnder), 0);
}

TEST_F(Transparent, RefusalsChangeNothingAndEveryScratchObjectIsFreed)
{
    EXPECT_EQ(inv->ue_paint(), 0); // nothing to draw yet
    // The first memory context makes the runtime's shared 1x1 bitmap, which
    // lives for the run: make it before counting.
    w32::DeleteDC(w32::CreateCompatibleDC(0));

    const ULong before = w32::CreateSolidBrush(0);
    EXPECT_EQ(inv->of_createtransparent(w->st_1, kMagenta), 1);
    const ULong after = w32::CreateSolidBrush(0);
    // Only the image's context and bitmap remain of what was made.
    EXPECT_EQ(liveDcsAndBitmaps(before, after), 2);
    EXPECT_TRUE(w32::isHandle(ULong(inv->entry(1).dc), w32::HandleKind::DC));
    EXPECT_TRUE(w32::isHandle(ULong(inv->entry(1).handle), w32::HandleKind::Bitmap));

    // The same control again: 0, no entry, nothing made.
    w->st_1->Show();
    EXPECT_EQ(inv->of_createtransparent(w->st_1, 0x00FFFFFF), 0);
    EXPECT_EQ(inv->upperbound(), 1);
    EXPECT_TRUE(w->st_1->Visible.get());

    // A control without a parent: -1, nothing made, still visible.
    StaticText orphan("st_orphan");
    const ULong mark = w32::CreateSolidBrush(0);
    EXPECT_EQ(inv->of_createtransparent(&orphan, kMagenta), -1);
    EXPECT_EQ(liveDcsAndBitmaps(mark, w32::CreateSolidBrush(0)), 0);
    EXPECT_TRUE(orphan.Visible.get());
    EXPECT_EQ(inv->upperbound(), 1);

    // Released once: drawing and releasing it again touch nothing.
    EXPECT_EQ(inv->of_release(1), 1);
    EXPECT_EQ(liveDcsAndBitmaps(before, after), 0);
    EXPECT_EQ(inv->of_release(1), 1);
    EXPECT_EQ(inv->of_draw(1), 1);
    EXPECT_EQ(inv->upperbound(), 1);

    // An image that does not exist is a runtime error.
    EXPECT_THROW(inv->of_draw(2), RuntimeError);
    EXPECT_THROW(inv->of_release(0), RuntimeError);

    // The destructor frees what is left.
    EXPECT_EQ(inv->of_createtransparent(w->uo_1->st_inner, kMagenta), 1);
    const ULong last = w32::CreateSolidBrush(0);
    inv.reset();
    EXPECT_EQ(liveDcsAndBitmaps(before, last), 0);
}
