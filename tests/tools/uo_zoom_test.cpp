// The pie test object: constructed while the blob test window is open it
// draws the whole ellipse into that window; with none open it does nothing.
#include "support/shots.h"
#include "tools/uo_zoom.h"
#include "tools/w_test_blob.h"
#include "tools_fixture.h"

using namespace rt;

namespace {

struct w_zoomhost : Window {
    uo_zoom* uo_1 = nullptr;
    w_zoomhost() : Window("w_zoomhost")
    {
        Width = 800;
        Height = 600;
    }
    void create() override { uo_1 = insert<uo_zoom>(100, 100, 233, 196); }
};
w_zoomhost* w_zoomhost_var = nullptr;

class Zoom : public ToolsTest {
protected:
    void TearDown() override
    {
        if (w_zoomhost_var)
            Close(w_zoomhost_var);
        if (w_test_blob)
            Close(w_test_blob);
        ToolsTest::TearDown();
    }
};

} // namespace

TEST_F(Zoom, DrawsTheWholeEllipseIntoTheOpenBlobWindow)
{
    ASSERT_EQ(Open(w_test_blob), 1);
    const QRgb face = w_test_blob->surface().pixel(100, 100);
    ASSERT_EQ(Open(w_zoomhost_var), 1);

    // The box runs from 10 to 90 units: pixels 2..19 across, 3..22 down.
    const QImage drawn = w_test_blob->surface().copy();
    drawn.scaled(drawn.size() * 4).save(testsupport::shotPath("uo_zoom_pie.png"));
    struct Case {
        int x, y;
        QRgb expected;
        const char* what;
    };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    for (const Case& c : {Case{11, 12, white, "the centre, in the brush"}, Case{2, 12, black, "the left end, in the pen"},
                          Case{11, 3, black, "the top, in the pen"}, Case{19, 12, black, "the right end"},
                          Case{3, 4, face, "the box's corner, outside the ellipse"}, Case{40, 12, face, "beside it"}})
        EXPECT_EQ(drawn.pixel(c.x, c.y) & 0xFFFFFF, c.expected & 0xFFFFFF) << c.what;
    EXPECT_TRUE(messages().empty());

    // The object itself stays an empty bordered rectangle.
    EXPECT_EQ(w_zoomhost_var->uo_1->Width.get(), 233);
}

TEST_F(Zoom, WithoutTheBlobWindowNothingIsDrawnAndNothingFails)
{
    ASSERT_EQ(Open(w_test_blob), 1);
    Close(w_test_blob);
    ASSERT_EQ(w_test_blob, nullptr);
    ASSERT_EQ(Open(w_zoomhost_var), 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(runtimeErrors().empty());
}
