/*
 * Checks region handles from three sides: how they combine, which points the shapes hold, and how
 * they limit drawing on a DC. Results are probed with PtInRegion and GetRgnBox and by the
 * complexity that the combining calls return. Rectangles are half-open, so (0,0)-(10,10) holds
 * pixel (9,9) but not (10,10). CombineRgn writes into a region that must already exist, which is
 * why empty ones are created first, and the tests delete the handles they create.
 */
#include <vector>

#include "gfx_test_util.h"

using tarvex::gfx::testing::Canvas;

namespace {

// One mode applied to a and b: the complexity CombineRgn must return, the bounding box, and sample
// points that must lie in or out of the result.
struct CombineCase {
    int mode;
    int complexity;
    RECT box;
    std::vector<POINT> inside;
    std::vector<POINT> outside;
};

}  // namespace

TEST(RegionTest, CombineModesOnOverlappingRectangles) {
    // a = (0,0)-(10,10), b = (5,5)-(15,15)
    const CombineCase cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {{5, 5}, {9, 9}}, {{4, 4}, {10, 10}, {12, 12}}},
        {RGN_OR,
         COMPLEXREGION,
         {0, 0, 15, 15},
         {{0, 0}, {14, 14}, {7, 7}},
         {{14, 0}, {0, 14}, {15, 15}}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {{0, 0}, {14, 14}}, {{7, 7}, {14, 0}}},
        {RGN_DIFF,
         COMPLEXREGION,
         {0, 0, 10, 10},
         {{0, 0}, {9, 4}, {4, 9}},
         {{5, 5}, {9, 9}, {12, 12}}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {{0, 0}, {9, 9}}, {{10, 10}}},
    };
    // The two share (5,5)-(10,10). XOR removes that square yet keeps the box at (0,0)-(15,15),
    // because the outer corners remain; DIFF leaves an L shape, whose box is still the whole of a.
    // RGN_COPY takes a and ignores b.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
    for (const CombineCase& c : cases) {
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.complexity) << c.mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(box, c.box) << c.mode;
        for (POINT p : c.inside)
            EXPECT_TRUE(PtInRegion(d, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        for (POINT p : c.outside)
            EXPECT_FALSE(PtInRegion(d, p.x, p.y)) << c.mode << " " << p.x << "," << p.y;
        DeleteObject(d);
    }
    // An unknown mode must be refused with ERROR.
    EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(RegionTest, CombineAgreesWithItsOperandsPixelByPixel) {
    // Empty sides, rectangles holding or clear of the other side and shapes of several bands:
    // each pair in each mode, every pixel of the result against the two operands'.
    const auto make = [](std::vector<RECT> parts) {
        // Builds a shape as the union of its parts, with r as both source and destination; an
        // empty list leaves the empty region. The caller owns the handle.
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& p : parts) {
            HRGN q = CreateRectRgnIndirect(&p);
            CombineRgn(r, r, q, RGN_OR);
            DeleteObject(q);
        }
        return r;
    };
    const std::vector<HRGN> shapes = {
        make({}),
        make({{0, 0, 20, 20}}),
        make({{4, 4, 12, 12}}),
        make({{4, 4, 20, 12}}),
        make({{14, 14, 18, 18}}),
        make({{2, 2, 10, 6}, {2, 10, 10, 14}}),
        make({{0, 0, 20, 4}, {0, 4, 4, 16}, {16, 4, 20, 16}, {0, 16, 20, 20}}),
        make({{5, 5, 8, 8}, {9, 5, 11, 8}}),
    };
    const int modes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF};
    // Ordered pairs, because RGN_DIFF depends on the order, and each shape also meets itself,
    // where XOR and DIFF must come out empty.
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = 0; j < shapes.size(); ++j)
            for (int mode : modes) {
                HRGN d = CreateRectRgn(0, 0, 0, 0);
                const int kind = CombineRgn(d, shapes[i], shapes[j], mode);
                int pixels = 0;
                // The shapes lie within 0 to 20, so the scan goes past them on every side and
                // would notice pixels added outside.
                for (int y = -1; y <= 21; ++y)
                    for (int x = -1; x <= 21; ++x) {
                        const bool a = PtInRegion(shapes[i], x, y), b = PtInRegion(shapes[j], x, y);
                        const bool want = mode == RGN_AND   ? a && b
                                          : mode == RGN_OR  ? a || b
                                          : mode == RGN_XOR ? a != b
                                                            : a && !b;
                        ASSERT_EQ(PtInRegion(d, x, y) != FALSE, want)
                            << i << " " << j << " mode " << mode << " at " << x << "," << y;
                        pixels += want;
                    }
                // NULLREGION must be returned exactly when no pixel is left, so a wrong return
                // value is caught even if the pixels are right.
                EXPECT_EQ(kind == NULLREGION, pixels == 0) << i << " " << j << " mode " << mode;
                RECT box;
                GetRgnBox(d, &box);
                // A simple region fills its bounding box, so the box's area must equal the pixel
                // count: the full square AND (4,4)-(12,12) gives 8 by 8, or 64.
                if (kind == SIMPLEREGION) {
                    EXPECT_EQ((box.right - box.left) * (box.bottom - box.top), pixels)
                        << i << " " << j << " mode " << mode;
                }
                DeleteObject(d);
            }
    for (HRGN r : shapes) DeleteObject(r);
}

TEST(RegionTest, UnionOfHalvesEqualsTheWholeAndIsOneRectangle) {
    HRGN left = CreateRectRgn(0, 0, 5, 10), right = CreateRectRgn(5, 0, 10, 10),
         top = CreateRectRgn(0, 0, 10, 4), bottom = CreateRectRgn(0, 4, 10, 10),
         whole = CreateRectRgn(0, 0, 10, 10);
    HRGN u1 = CreateRectRgn(0, 0, 0, 0), u2 = CreateRectRgn(0, 0, 0, 0);
    // The halves must be merged, side by side here and one above the other in the next line; a
    // result left in two pieces would not be SIMPLEREGION.
    EXPECT_EQ(CombineRgn(u1, left, right, RGN_OR), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(u2, top, bottom, RGN_OR), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(u1, whole));
    EXPECT_TRUE(EqualRgn(u2, whole));
    // With a null buffer the call returns the size needed, here the header and a single rectangle,
    // which confirms the merge.
    EXPECT_EQ(GetRegionData(u1, 0, nullptr), sizeof(RGNDATAHEADER) + sizeof(RECT));
    EXPECT_EQ(CombineRgn(u1, u1, whole, RGN_DIFF), NULLREGION);
    for (HRGN r : {left, right, top, bottom, whole, u1, u2}) DeleteObject(r);
}

TEST(RegionTest, ShapesContainTheirCentreAndNotTheirCorners) {
    HRGN e = CreateEllipticRgn(0, 0, 20, 10);
    // The last two arguments are the full width and height of the corner ellipse, so the corners
    // have a radius of 5.
    HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 10, 10);
    POINT tri[] = {{0, 0}, {20, 0}, {0, 20}};
    HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
    for (HRGN r : {e, rr}) {
        EXPECT_TRUE(PtInRegion(r, 10, 5));
        EXPECT_FALSE(PtInRegion(r, 0, 0));
        EXPECT_FALSE(PtInRegion(r, 19, 0));
    }
    RECT box;
    GetRgnBox(e, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 10);
    // The middle of the left side lies on the straight part between the rounded corners, so column
    // 0 belongs to the region there.
    EXPECT_TRUE(PtInRegion(rr, 0, 10));
    EXPECT_TRUE(PtInRegion(t, 2, 2));
    EXPECT_FALSE(PtInRegion(t, 15, 15));
    // The triangle's slanted side is the line x + y = 20, and the probe's nearest corner has the
    // sum 30. Moving the triangle by (10, 10) shifts the line to x + y = 40, so the probe then
    // overlaps it; RectInRegion needs only a partial overlap.
    RECT probe{15, 15, 30, 30};
    EXPECT_FALSE(RectInRegion(t, &probe));
    OffsetRgn(t, 10, 10);
    EXPECT_TRUE(RectInRegion(t, &probe));
    for (HRGN r : {e, rr, t}) DeleteObject(r);
}

// The outline winds twice round the centre: an even number of crossings leaves it out under
// ALTERNATE, a count other than zero keeps it in under WINDING. The tip at (10, 3) is wound round
// once and is inside under ALTERNATE too.
TEST(RegionTest, FillModeDecidesTheCentreOfAStar) {
    POINT star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE);
    HRGN wind = CreatePolygonRgn(star, 5, WINDING);
    EXPECT_FALSE(PtInRegion(alt, 10, 10));
    EXPECT_TRUE(PtInRegion(wind, 10, 10));
    EXPECT_TRUE(PtInRegion(alt, 10, 3));
    DeleteObject(alt);
    DeleteObject(wind);
}

TEST(RegionTest, ClipRegionLimitsDrawingAndCombinesWithClipRects) {
    Canvas c(20, 20, 0);
    HRGN rgn = CreateEllipticRgn(0, 0, 20, 20);
    EXPECT_EQ(SelectClipRgn(c.dc, rgn), COMPLEXREGION);
    DeleteObject(rgn);  // the DC keeps its own copy
    // Cuts a hole out of the ellipse already selected, so the fill below must miss both the
    // corners and the middle.
    ExcludeClipRect(c.dc, 8, 8, 12, 12);
    RECT all{0, 0, 20, 20};
    FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(c.At(10, 2), 0x00FFFFFFu);
    EXPECT_EQ(c.At(0, 0), 0u);
    EXPECT_EQ(c.At(19, 19), 0u);
    EXPECT_EQ(c.At(10, 10), 0u);
    // GetPixel obeys the clip and reports CLR_INVALID outside it, although the canvas memory at
    // that place reads as 0.
    EXPECT_EQ(GetPixel(c.dc, 10, 10), CLR_INVALID);
    EXPECT_FALSE(PtVisible(c.dc, 0, 0));
    // Clip rectangles are logical: the viewport origin moves them.
    SetViewportOrgEx(c.dc, 5, 0, nullptr);
    // A null region removes the clip, so the next rectangle is not cut by the ellipse or its hole.
    SelectClipRgn(c.dc, nullptr);
    IntersectClipRect(c.dc, 0, 0, 2, 20);
    RECT box;
    EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 2, 20}));
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // Returns 1 when the DC has a clip region, which is copied into an existing handle.
    EXPECT_EQ(GetClipRgn(c.dc, copy), 1);
    GetRgnBox(copy, &box);
    EXPECT_EQ(box, (RECT{5, 0, 7, 20}));  // device coordinates
    // Regions are taken in device coordinates, unlike clip rectangles: (0,0)-(6,3) meets the clip
    // (5,0)-(7,20) in (5,0)-(6,3), which GetClipBox reports, less the origin of 5, as (0,0)-(1,3).
    HRGN extra = CreateRectRgn(0, 0, 6, 3);
    EXPECT_EQ(ExtSelectClipRgn(c.dc, extra, RGN_AND), SIMPLEREGION);
    GetClipBox(c.dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 1, 3}));
    DeleteObject(extra);
    DeleteObject(copy);
}
