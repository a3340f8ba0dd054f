// Regions from pixel spans and their combination.
#include <gtest/gtest.h>

#include "gdi/gdi.h"

using namespace rt;
using namespace rt::win32;

TEST(Regions, StartWindowShapeIsTheRoundedRectangleUnitedWithThreeEllipses)
{
    HRGN e1 = CreateEllipticRgn(30, 20, 80, 75);
    HRGN e2 = CreateEllipticRgn(55, 10, 125, 80);
    HRGN e3 = CreateEllipticRgn(80, 0, 200, 120);
    // Right and bottom edges are exclusive, so column 326 and row 231 lie outside. The 15 x 15
    // rounding cuts the corner pixels (0,30) and (1,31), but (0,37) and (7,30) are inside.
    HRGN shape = CreateRoundRectRgn(0, 30, 326, 231, 15, 15);
    // The destination may also be a source. The union is no longer one rectangle, so the result
    // type is COMPLEXREGION.
    EXPECT_EQ(CombineRgn(shape, e1, shape, RGN_OR), COMPLEXREGION);
    CombineRgn(shape, e2, shape, RGN_OR);
    CombineRgn(shape, e3, shape, RGN_OR);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {163, 130, true},  {325, 100, true},  {326, 100, false}, {100, 230, true},  {100, 231, false},
        {0, 30, false},    {1, 31, false},    {0, 37, true},     {7, 30, true},     {325, 230, false},
        {318, 230, true},  {5, 5, false},     {140, 1, true},    {140, 0, true},    {200, 10, false},
        {40, 29, true},    {20, 25, false},   {90, 11, true},    {250, 20, false},  {199, 60, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtInRegion(shape, c.x, c.y), c.inside) << c.x << "," << c.y;
    RECT box;
    // The top of 0 comes from e3, while the left, right and bottom come from the rounded
    // rectangle.
    EXPECT_EQ(GetRgnBox(shape, box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 326);
    EXPECT_EQ(box.bottom, 231);
    for (HRGN r : {e1, e2, e3, shape})
        EXPECT_TRUE(DeleteObject(r));
}

TEST(Regions, EllipseIsSymmetricAndKeepsInsideItsBox)
{
    HRGN e = CreateEllipticRgn(100, 100, 400, 400);
    EXPECT_TRUE(PtInRegion(e, 250, 250));
    EXPECT_TRUE(PtInRegion(e, 100, 250));
    EXPECT_TRUE(PtInRegion(e, 399, 249));
    EXPECT_FALSE(PtInRegion(e, 400, 250));
    // (101,101) lies inside the bounding box but outside the ellipse's curve.
    EXPECT_FALSE(PtInRegion(e, 101, 101));
    // Columns 100..399 mirror about 249.5, so x pairs with 499 - x, for example 110 with 389.
    // ASSERT stops the loop at the first mismatch.
    for (int y = 100; y < 400; ++y)
        for (int x : {110, 150, 200})
            ASSERT_EQ(PtInRegion(e, x, y), PtInRegion(e, 499 - x, y)) << x << "," << y;
    // Intersection with a rectangle, as the test window cuts itself.
    HRGN r = CreateRectRgn(200, 200, 400, 350);
    EXPECT_EQ(CombineRgn(r, e, r, RGN_AND), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(r, 250, 250));
    EXPECT_FALSE(PtInRegion(r, 199, 250));
    EXPECT_FALSE(PtInRegion(r, 250, 350));
    // The point is inside the rectangle, but its distance from the centre (250,250) is about 173,
    // which is more than the radius of 150.
    EXPECT_FALSE(PtInRegion(r, 395, 345)); // outside the circle
    DeleteObject(e);
    DeleteObject(r);
}

TEST(Regions, CombineModesAndResultTypes)
{
    // a spans x 0..10 and b spans 5..15, so they overlap in 5..10. d is only a destination and is
    // overwritten by each call.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 15, 10), d = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(d, 5, 5));
    EXPECT_FALSE(PtInRegion(d, 4, 5));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(d, 14, 9));
    // XOR leaves the two strips 0..5 and 10..15, which cannot be one rectangle, so the result is
    // COMPLEXREGION.
    EXPECT_EQ(CombineRgn(d, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(d, 7, 5));
    EXPECT_EQ(CombineRgn(d, a, b, RGN_DIFF), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(d, 4, 5));
    EXPECT_FALSE(PtInRegion(d, 5, 5));
    // Subtracting a region from itself leaves nothing, so the result is NULLREGION.
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    // RGN_COPY reads only the first source, so the second may be 0.
    EXPECT_EQ(CombineRgn(d, b, 0, RGN_COPY), SIMPLEREGION);
    // 9 is not a combine mode, so the call returns REGION_ERROR.
    EXPECT_EQ(CombineRgn(d, a, b, 9), REGION_ERROR);
    // Negative coordinates travel as they are.
    HRGN n = CreateRectRgn(636, -19, 660, 496);
    RECT box;
    GetRgnBox(n, box);
    EXPECT_EQ(box.top, -19);
    for (HRGN r : {a, b, d, n})
        DeleteObject(r);
}
