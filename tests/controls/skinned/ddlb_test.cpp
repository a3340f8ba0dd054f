// The skinned drop-down list: its frame and arrow cell over the native list,
// the hover and press looks, the native selection, and its skin's life cycle.
#include "skinned_support.h"

#include <QComboBox>

#include "controls/skinned/uo_xpddlb.h"
#include "core/numbers.h"

namespace {

using rt::Integer;
using rt::Long;

// Records each event as a string, with the index and the control's text at the moment the event
// runs.
struct ddlb_url_t : uo_xpddlb {
    std::vector<std::string> events;
    ddlb_url_t() : uo_xpddlb("ddlb_url") {}
    Long selectionchanged(Integer index) override
    {
        events.push_back("selectionchanged " + std::to_string(index) + " " + Text.get());
        return 0;
    }
    Long modified() override
    {
        events.push_back("modified");
        return 0;
    }
};

struct w_ddlb : rt::Window {
    ddlb_url_t* ddlb_url = nullptr;
    w_ddlb() : rt::Window("w_ddlb")
    {
        Width = 1490;
        Height = 924;
    }
    void create() override
    {
        // 1824 / 2 is 912 units, which the construction test expects as the width in pixels of
        // ust_rect.
        ddlb_url = insert<ddlb_url_t>(160, 204, 1824 / 2, 632);
        ddlb_url->BorderStyle = 2;
        ddlb_url->Text = "";
    }
};
w_ddlb* w_ddlb_var = nullptr;

// Each test opens w_ddlb anew and loads the combo skin strip, 18 pixels high, whose arrow cells
// lie at x offsets 0, 17 and 34.
class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::Open(w_ddlb_var), 1);
        w = w_ddlb_var;
        dd = w->ddlb_url;
        skin = skintest::strip("RESOURCE_XP_Combo");
        ASSERT_EQ(skin.height(), 18);
    }
    void TearDown() override
    {
        if (rt::IsValid(w))
            rt::Close(w);
        uitest::settle();
    }
    // The arrow cell's x offset in the skin that the control shows, or -1.
    int arrowShown()
    {
        QImage img = skintest::shot(dd);
        int width = int(dd->ust_rect.right), height = int(dd->ust_rect.bottom);
        int top = rt::to::Integer((height - 18) * 0.5);
        // The rightmost column and the bottom row lie under the frame.
        int first = std::max(top, 1), last = std::min(top + 18, height - 1);
        for (int offset : {0, 17, 34})
            if (skintest::sameBlock(img, width - 19, first, skin, offset, first - top, 18, last - first))
                return offset;
        return -1;
    }
    w_ddlb* w = nullptr;
    uo_xpddlb* dd = nullptr;
    QImage skin;
};

TEST_F(DropDownTest, ConstructionSetsTheLoweredBorderAndLoadsTheSkin)
{
    EXPECT_EQ(dd->BorderStyle.get(), rt::StyleLowered);
    // The skin's background DC already exists once the control is constructed.
    EXPECT_TRUE(rt::win32::isHandle(rt::ULong(dd->il_bkdc), rt::win32::HandleKind::DC));
    EXPECT_TRUE(dd->AllowEdit.get());
    EXPECT_FALSE(dd->Sorted.get());
    EXPECT_GT(dd->ust_rect.bottom, 18);
    EXPECT_EQ(dd->ust_rect.right, rt::UnitsToPixels(1824 / 2, rt::XUnitsToPixels));
}

TEST_F(DropDownTest, FrameAndArrowAreDrawnOverTheNativeList)
{
    QImage img = skintest::shot(dd);
    // The frame colour fills every pixel of all four edges.
    const QRgb frame = qRgb(127, 157, 185);
    const int w = img.width(), h = img.height();
    EXPECT_EQ(skintest::countColour(img, QRect(0, 0, w, 1), frame), w);
    EXPECT_EQ(skintest::countColour(img, QRect(0, h - 1, w, 1), frame), w);
    EXPECT_EQ(skintest::countColour(img, QRect(0, 0, 1, h), frame), h);
    EXPECT_EQ(skintest::countColour(img, QRect(w - 1, 0, 1, h), frame), h);
    EXPECT_EQ(arrowShown(), 0);
    // The native list paints only inside: no frame colour there.
    EXPECT_EQ(skintest::countColour(img, QRect(2, 2, w - 22, h - 4), frame), 0);
}

TEST_F(DropDownTest, PointerAndButtonChooseTheArrowLook)
{
    using rt::win32::GetCapture;
    // below is the control's pixel height in units less one, the point the "leave at the bottom"
    // step moves to.
    const Integer width = Integer(dd->Width.get());
    const Integer below = Integer(rt::PixelsToUnits(dd->ust_rect.bottom, rt::YPixelsToUnits) - 1);
    // The steps run in order, each starting from the state the one before left. A button flag of
    // exactly 1 pushes the arrow without capture (look 17), while 5 behaves like no button and
    // shows the hover look 34.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool captured, pushdown, capture;
        int look;
    } steps[] = {
        {"enter with no button", [&] { dd->ue_mousemove(0, 20, 20); }, true, false, true, 34},
        {"move inside", [&] { dd->ue_mousemove(0, 40, 30); }, true, false, true, 34},
        {"leave at the bottom", [&] { dd->ue_mousemove(0, 20, below); }, false, false, false, 0},
        {"enter with only the left button", [&] { dd->ue_mousemove(1, 20, 20); }, true, true, false, 17},
        {"leave at the right", [&] { dd->ue_mousemove(1, width, 20); }, false, false, false, 0},
        {"enter with the left button and Shift", [&] { dd->ue_mousemove(5, 20, 20); }, true, false, true, 34},
        {"press", [&] { dd->ue_lbuttondown(1, 20, 20); }, true, true, false, 17},
        {"release over the control", [&] { dd->ue_lbuttonup(0, 20, 20); }, false, false, false, 0},
        {"next move brings the hover back", [&] { dd->ue_mousemove(0, 20, 20); }, true, false, true, 34},
        {"leave at the left", [&] { dd->ue_mousemove(0, -1, 20); }, false, false, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(dd->ib_captured, s.captured);
        EXPECT_EQ(dd->ib_pushdown, s.pushdown);
        EXPECT_EQ(GetCapture() == dd->Handle(), s.capture);
        EXPECT_EQ(arrowShown(), s.look);
    }
}

TEST_F(DropDownTest, TheNativeListKeepsItsItemsSelectionAndEvents)
{
    dd->InsertItem("D:\\covers", 1);
    dd->InsertItem("C:\\music", 1);
    EXPECT_EQ(dd->TotalItems(), 2);
    EXPECT_EQ(dd->ItemText(1), "C:\\music"); // unsorted: the order of insertion
    auto* combo = static_cast<QComboBox*>(dd->widget());
    // Setting the index and emitting activated stands in for a user's pick; the event gets 2, the
    // one-based position of the item at index 1.
    combo->setCurrentIndex(1);
    Q_EMIT combo->activated(1);
    ASSERT_EQ(w->ddlb_url->events.size(), 2u);
    EXPECT_EQ(w->ddlb_url->events[0], "selectionchanged 2 D:\\covers");
    EXPECT_EQ(w->ddlb_url->events[1], "modified");
    // Text goes into the editable native list, and the arrow keeps its plain look.
    dd->Text = "E:\\typed";
    EXPECT_EQ(combo->currentText(), "E:\\typed");
    EXPECT_EQ(arrowShown(), 0);
}

TEST_F(DropDownTest, WithoutTheSkinTheFrameStillShows)
{
    // With a resource name that is not found, the skin is rebuilt without cells: the frame still
    // shows, but no arrow cell matches.
    dd->resbmp = "RESOURCE_MISSING";
    dd->of_destroyrc();
    dd->of_init_draw();
    QImage img = skintest::shot(dd);
    EXPECT_EQ(img.pixel(0, 0), qRgb(127, 157, 185));
    EXPECT_EQ(arrowShown(), -1);
}

TEST(DropDownResources, SkinIsRebuiltOnResizeAndReleasedOnceAtTheEnd)
{
    // The first round also makes the runtime's stock objects, which stay.
    std::array<std::size_t, 4> before{};
    // Round 0 is left out of the baseline; later rounds must return the handle counts to it.
    for (int round = 0; round < 4; ++round) {
        if (round == 1)
            before = skintest::gdiHandles();
        ASSERT_EQ(rt::Open(w_ddlb_var), 1);
        uo_xpddlb* dd = w_ddlb_var->ddlb_url;
        Long first = dd->il_bkdc;
        for (int i = 1; i <= 3; ++i) {
            dd->Resize(900 + 100 * i, 632);
            skintest::shot(dd);
        }
        // Each resize replaces the background DC, and the one made at construction is freed.
        EXPECT_NE(dd->il_bkdc, first);
        EXPECT_FALSE(rt::win32::isHandle(rt::ULong(first), rt::win32::HandleKind::DC));
        // The last resize gives 900 + 300 = 1200 units.
        EXPECT_EQ(dd->ust_rect.right, rt::UnitsToPixels(1200, rt::XUnitsToPixels));
        rt::win32::HDC last = rt::ULong(dd->il_bkdc);
        // The destructor frees the DC and marks il_bkdc with -1.
        dd->destructor();
        EXPECT_EQ(dd->il_bkdc, -1);
        EXPECT_FALSE(rt::win32::isHandle(last, rt::win32::HandleKind::DC));
        dd->of_destroyrc(); // a second release does nothing
        rt::Close(w_ddlb_var);
        uitest::settle();
    }
    EXPECT_EQ(skintest::gdiHandles(), before);
}

} // namespace
