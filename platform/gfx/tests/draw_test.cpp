/*
 * Draws lines, shapes, brushes and regions onto small in-memory canvases and compares the
 * resulting pixels with exact values. A test builds a Canvas, selects pens or brushes into its dc,
 * calls GDI functions, then reads back through At, Count and Changed. PenScope keeps a pen
 * selected for a block and cleans up when the block ends. Pixels are 0xAARRGGBB while RGB() puts
 * red in the lowest byte, so RGB(255, 0, 0) is looked for as 0x00FF0000.
 */
#include "gfx_test_util.h"

using tarvex::gfx::testing::Canvas;

namespace {

// Must equal the fill that Canvas uses when no colour is passed, since tests compare untouched
// pixels with it. Its top byte is 0xFF, so a pixel drawn with alpha 0 can't be mistaken for
// background.
constexpr std::uint32_t kBack = 0xFF102030;

// Declare it after the canvas it draws on: locals are destroyed in reverse order, so the pen is
// deselected while the DC still exists. Don't copy it, as both copies would delete the same pen.
struct PenScope {
    PenScope(HDC dc, int style, int width, COLORREF c) : dc(dc), pen(CreatePen(style, width, c)) {
        old = SelectObject(dc, pen);
    }
    ~PenScope() {
        // Deselect first: a pen deleted while still selected is only released once something else
        // takes its place.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    HDC dc;
    HPEN pen;
    HGDIOBJ old;
};

}  // namespace

TEST(DrawTest, LinesLeaveOutTheirEndPointAndWriteColourWithAlphaZero) {
    Canvas c(30, 30);
    PenScope p(c.dc, PS_SOLID, 1, RGB(255, 0, 0));
    MoveToEx(c.dc, 10, 5, nullptr);
    LineTo(c.dc, 20, 5);
    // Starts at (20, 5), the end point the first line left out, so the corner is painted once and
    // the total is 10 + 10 = 20 pixels.
    LineTo(c.dc, 20, 15);
    for (int x = 10; x < 20; ++x) EXPECT_EQ(c.At(x, 5), 0x00FF0000u) << x;
    for (int y = 5; y < 15; ++y) EXPECT_EQ(c.At(20, y), 0x00FF0000u) << y;
    EXPECT_EQ(c.At(20, 15), kBack);
    EXPECT_EQ(c.At(9, 5), kBack);
    EXPECT_EQ(c.Count(0x00FF0000u), 20);
    POINT pos;
    // The current position moves to the end point even though that pixel isn't painted; this is
    // what lets successive LineTo calls join up.
    GetCurrentPositionEx(c.dc, &pos);
    EXPECT_EQ(pos.x, 20);
    EXPECT_EQ(pos.y, 15);
    // A diagonal line steps one pixel on both axes each time.
    MoveToEx(c.dc, 0, 20, nullptr);
    LineTo(c.dc, 5, 25);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.At(i, 20 + i), 0x00FF0000u);
}

TEST(DrawTest, RasterOperationsOfPens) {
    Canvas c(10, 1, 0x00F0F0F0);
    PenScope p(c.dc, PS_SOLID, 1, RGB(0xFF, 0x00, 0x0F));
    SetROP2(c.dc, R2_XORPEN);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 5, 0);
    // F0 ^ FF = 0F, F0 ^ 00 = F0 and F0 ^ 0F = FF, so the pixel becomes 0x000FF0FF.
    EXPECT_EQ(c.At(0, 0), 0x00F0F0F0u ^ 0x00FF000Fu);
    // The same line again cancels the first one, because XOR with the same value twice gives back
    // the start.
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 5, 0);
    EXPECT_EQ(c.At(0, 0), 0x00F0F0F0u);
    SetROP2(c.dc, R2_NOT);
    MoveToEx(c.dc, 5, 0, nullptr);
    LineTo(c.dc, 10, 0);
    // R2_NOT flips all 32 bits, alpha included: 0x00F0F0F0 becomes 0xFF0F0F0F. InvertRect, tested
    // further down, leaves the alpha byte alone.
    EXPECT_EQ(c.At(7, 0), ~0x00F0F0F0u);
    // 0 is not a raster operation; the call reports failure by returning 0 instead of the previous
    // mode.
    EXPECT_EQ(SetROP2(c.dc, 0), 0);
}

TEST(DrawTest, DottedPenHonoursBackgroundMode) {
    Canvas c(12, 2, 0);
    PenScope p(c.dc, PS_DOT, 1, RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    MoveToEx(c.dc, 0, 0, nullptr);
    LineTo(c.dc, 12, 0);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(0, 0, 255));
    MoveToEx(c.dc, 0, 1, nullptr);
    LineTo(c.dc, 12, 1);
    for (int x = 0; x < 12; ++x) {
        // The dot pattern is three pixels on, three off, counted from the line's start: x = 0..2
        // and 6..8 take the pen colour. The gaps keep the canvas in row 0 (transparent) and take
        // the blue background colour in row 1 (opaque).
        bool on = (x % 6) < 3;
        EXPECT_EQ(c.At(x, 0), on ? 0x00FFFFFFu : 0u) << x;
        EXPECT_EQ(c.At(x, 1), on ? 0x00FFFFFFu : 0x000000FFu) << x;
    }
}

TEST(DrawTest, WidePenCoversItsWidth) {
    Canvas c(40, 20, 0);
    PenScope p(c.dc, PS_SOLID, 5, RGB(255, 255, 255));
    MoveToEx(c.dc, 5, 10, nullptr);
    LineTo(c.dc, 35, 10);
    // Changed gives a half-open box. Width 5 centred on y = 10 covers rows 8..12, so bottom is 13.
    // The ends reach two pixels past the end points as well: 5 - 2 = 3 on the left and 35 + 2 = 37
    // on the right, so right is 38.
    RECT box = c.Changed(0);
    EXPECT_EQ(box.top, 8);
    EXPECT_EQ(box.bottom, 13);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.right, 38);
}

TEST(DrawTest, RectangleFramesWithPenAndFillsWithBrush) {
    Canvas c(10, 10, 0);
    PenScope p(c.dc, PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ ob = SelectObject(c.dc, b);
    // Right and bottom are exclusive, so this covers 4 x 3 = 12 pixels: 10 of frame and 2 of fill,
    // at (2, 2) and (3, 2).
    Rectangle(c.dc, 1, 1, 5, 4);
    EXPECT_EQ(c.Count(0x00FF0000u), 10);
    EXPECT_EQ(c.Count(0x0000FF00u), 2);
    EXPECT_EQ(c.At(2, 2), 0x0000FF00u);
    EXPECT_EQ(c.Changed(0), (RECT{1, 1, 5, 4}));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 5, 5, 9, 9);
    EXPECT_EQ(c.Count(0x0000FF00u), 2 + 9);  // 3x3 without a pen
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, ob);
    DeleteObject(b);
}

TEST(DrawTest, EllipseAndRoundRectStayInsideTheirBoxAndAreSymmetric) {
    // Shape 0 is the ellipse and shape 1 the rounded rectangle; both share a box, so the same
    // expectations serve for both.
    for (int shape = 0; shape < 2; ++shape) {
        Canvas c(40, 30, 0);
        HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ ob = SelectObject(c.dc, b);
        PenScope p(c.dc, PS_SOLID, 1, RGB(255, 255, 255));
        if (shape == 0)
            Ellipse(c.dc, 5, 5, 35, 25);
        else
            RoundRect(c.dc, 5, 5, 35, 25, 12, 12);
        EXPECT_EQ(c.Changed(0), (RECT{5, 5, 35, 25})) << shape;
        EXPECT_EQ(c.At(20, 15), 0x000000FFu);
        EXPECT_EQ(c.At(5, 5), 0u);
        EXPECT_EQ(c.At(5, 15), 0x00FFFFFFu);
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 35; ++x) {
                // The box spans columns 5..34 and rows 5..24, so mirrored positions add up to 39
                // across and 29 down.
                EXPECT_EQ(c.At(x, y), c.At(39 - x, y)) << shape << " " << x << "," << y;
                EXPECT_EQ(c.At(x, y), c.At(x, 29 - y)) << shape << " " << x << "," << y;
            }
        SelectObject(c.dc, ob);
        DeleteObject(b);
    }
}

TEST(DrawTest, FillFrameInvertAndFocusRectangles) {
    Canvas c(10, 10, 0);
    RECT r{1, 1, 6, 6};
    // A system colour index plus one may stand in for a brush handle. The rectangle is 5 x 5,
    // hence the 25 white pixels.
    EXPECT_TRUE(
        FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1))));
    EXPECT_EQ(c.At(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(c.Count(0x00FFFFFFu), 25);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FrameRect(c.dc, &r, red);
    // The frame is one pixel thick and lies inside the rectangle: 25 - 3 x 3 = 16.
    EXPECT_EQ(c.Count(0x00FF0000u), 16);
    DeleteObject(red);
    Canvas d(10, 10, 0x12345678);
    RECT f{0, 0, 10, 10};
    // The focus rectangle XORs alternate border pixels, so (0, 0) flips and (1, 0) doesn't.
    // Drawing it a second time must erase it completely, which the count of 100 checks.
    DrawFocusRect(d.dc, &f);
    EXPECT_EQ(d.At(0, 0), 0x12345678u ^ 0x00FFFFFFu);
    EXPECT_EQ(d.At(1, 0), 0x12345678u);
    EXPECT_EQ(d.At(5, 5), 0x12345678u);
    DrawFocusRect(d.dc, &f);
    EXPECT_EQ(d.Count(0x12345678u), 100);
    InvertRect(d.dc, &r);
    EXPECT_EQ(d.At(3, 3), 0x12345678u ^ 0x00FFFFFFu);
}

TEST(DrawTest, PolygonFillsItsInsideAndPixelCallsRespectBounds) {
    Canvas c(20, 20, 0);
    POINT tri[] = {{0, 0}, {19, 0}, {0, 19}};
    // Without a pen there is no outline, so the checks below see only what the fill does.
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    Polygon(c.dc, tri, 3);
    // The slanted side runs along x + y = 19: (2, 2) lies inside it, while (18, 18) is far
    // outside.
    EXPECT_EQ(c.At(2, 2), 0x00FFFFFFu);
    EXPECT_EQ(c.At(18, 18), 0u);
    EXPECT_EQ(SetPixel(c.dc, 19, 19, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(c.At(19, 19), 0x00010203u);
    EXPECT_EQ(GetPixel(c.dc, 19, 19), RGB(1, 2, 3));
    EXPECT_EQ(SetPixel(c.dc, 20, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc, -1, 0), CLR_INVALID);
}

TEST(DrawTest, HatchBrushLeavesGapsInTransparentMode) {
    Canvas c(8, 8, 0x11111111);
    HBRUSH h = CreateHatchBrush(HS_HORIZONTAL, RGB(255, 255, 255));
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 8, 8};
    FillRect(c.dc, &r, h);
    // The 8 x 8 pattern has one solid row, so 8 pixels are painted and the other 56 keep the
    // canvas colour, alpha included.
    EXPECT_EQ(c.Count(0x00FFFFFFu), 8);
    EXPECT_EQ(c.Count(0x11111111u), 56);
    DeleteObject(h);
}

TEST(DrawTest, PatternBrushTilesFromTheBrushOrigin) {
    Canvas pat(2, 1, 0);
    pat.At(0, 0) = 0x00AA0000;
    pat.At(1, 0) = 0x0000BB00;
    HBRUSH b = CreatePatternBrush(pat.bitmap);
    ASSERT_NE(b, nullptr);
    Canvas c(6, 2, 0);
    RECT r{0, 0, 6, 2};
    FillRect(c.dc, &r, b);
    // The 2 x 1 pattern repeats in both directions: row 1 looks like row 0, and x = 3 takes
    // pattern column 3 % 2 = 1.
    EXPECT_EQ(c.At(0, 1), 0x00AA0000u);
    EXPECT_EQ(c.At(3, 0), 0x0000BB00u);
    // Moving the origin to 1 shifts the tiling right by one pixel, so x = 0 now shows pattern
    // column 1.
    SetBrushOrgEx(c.dc, 1, 0, nullptr);
    FillRect(c.dc, &r, b);
    EXPECT_EQ(c.At(0, 0), 0x0000BB00u);
    DeleteObject(b);
}

TEST(DrawTest, PieFillsItsQuarterAndArcOnlyStrokes) {
    Canvas c(40, 40, 0);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    // Counter-clockwise from the right to the top: the upper-right quarter.
    Pie(c.dc, 0, 0, 40, 40, 40, 20, 20, 0);
    // Relative to the centre (20, 20) this point is 8 right and 8 up, about 11 pixels out and well
    // inside the radius of 20. The next two points lie in other quarters.
    EXPECT_EQ(c.At(28, 12), 0x00FFFFFFu);
    EXPECT_EQ(c.At(12, 28), 0u);
    EXPECT_EQ(c.At(12, 12), 0u);
    // The background is opaque black so that black pen pixels, written as 0, can be told from it.
    Canvas a(40, 40, 0xFF000000);
    Arc(a.dc, 0, 0, 40, 40, 40, 20, 20, 0);
    EXPECT_EQ(a.At(28, 12), 0xFF000000u);
    EXPECT_GT(a.Count(0), 20);  // black pen pixels, alpha 0
    RECT box = a.Changed(0xFF000000);
    // The arc runs from the right of the circle to its top, so it stays right of and above the
    // centre; two pixels of slack allow for rounding.
    EXPECT_GE(box.left, 18);
    EXPECT_LE(box.bottom, 22);
}

TEST(DrawTest, HugeCoordinatesDrawOnlyWhatIsVisible) {
    Canvas c(20, 20, 0);
    // Twice this value, the width of the boxes below, still fits a 32-bit int, but products of
    // such coordinates don't.
    const int big = 1000000000;
    HPEN wide = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(c.dc, wide);
    MoveToEx(c.dc, -big, 10, nullptr);
    LineTo(c.dc, big, 10);
    SelectObject(c.dc, old);
    DeleteObject(wide);
    EXPECT_EQ(c.At(0, 10), 0x00FFFFFFu);
    EXPECT_EQ(c.At(19, 10), 0x00FFFFFFu);
    MoveToEx(c.dc, -big, -big, nullptr);
    LineTo(c.dc, big, big);
    EXPECT_EQ(c.At(7, 7), 0u);
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    Ellipse(c.dc, -big, -big, big, big);
    EXPECT_EQ(c.At(5, 5), 0x00FFFFFFu);
    // The next calls have no pixel check; what matters is that they return at all with coordinates
    // this large.
    RoundRect(c.dc, -big, -big, big, big, big, big);
    Arc(c.dc, -big, -big, big, big, 0, 0, 5, 5);
    POINT far[] = {{-big, -big}, {big, -big}, {0, big}};
    Polygon(c.dc, far, 3);
    HRGN huge = CreateEllipticRgn(0, 0, big, big);
    ASSERT_NE(huge, nullptr);
    // The ellipse has its centre and radius at 500000000. A point just below the middle of its top
    // is inside, while one near the corner of its box is not.
    EXPECT_TRUE(PtInRegion(huge, big / 2, 30000));
    EXPECT_FALSE(PtInRegion(huge, 30000, 30000));
    EXPECT_TRUE(FrameRgn(c.dc, huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), big, big));
    DeleteObject(huge);
}

TEST(DrawTest, FrameRgnPaintsABorderOfTheGivenSize) {
    Canvas c(12, 12, 0);
    HRGN r = CreateRectRgn(1, 1, 11, 11);
    HRGN hole = CreateRectRgn(5, 5, 7, 7);
    CombineRgn(r, r, hole, RGN_DIFF);
    // A pixel is border when a step of 2 sideways or 1 up or down leaves the region. From (3, 5),
    // two to the right is x = 5, in the hole, so it is painted; from (3, 2) no such step leaves.
    ASSERT_TRUE(FrameRgn(c.dc, r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 2, 1));
    EXPECT_EQ(c.At(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(c.At(2, 1), 0x00FFFFFFu);
    EXPECT_EQ(c.At(3, 2), 0u);  // inside, beyond the 2-pixel sides and the 1-pixel top
    EXPECT_EQ(c.At(2, 5), 0x00FFFFFFu);
    EXPECT_EQ(c.At(3, 5), 0x00FFFFFFu);  // next to the hole: also border
    EXPECT_EQ(c.At(4, 5), 0x00FFFFFFu);
    EXPECT_EQ(c.At(5, 5), 0u);           // the hole itself
    EXPECT_EQ(c.At(6, 4), 0x00FFFFFFu);  // above the hole by one row
    EXPECT_EQ(c.At(6, 3), 0u);
    DeleteObject(r);
    DeleteObject(hole);
}

// A rectangular clip takes shorter paths than a clip of several parts; both must draw the same
// pixels. The second canvas's clip is the same rectangle plus a far corner nothing reaches.
TEST(DrawTest, ShapesDrawTheSameUnderARectangularClipAsUnderAClipOfSeveralParts) {
    // Has to release what it creates and depend only on the DC passed in, since it runs once per
    // canvas and both runs must be identical.
    const auto draw = [](HDC dc) {
        HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
        HGDIOBJ oldBrush = SelectObject(dc, red);
        // Triangles pointing every way, some cut by the clip's sides.
        const POINT triangles[][3] = {{{10, 10}, {30, 14}, {12, 28}},
                                      {{-5, 40}, {15, 35}, {8, 60}},
                                      {{70, 2}, {90, 12}, {65, 20}},
                                      {{40, 75}, {55, 95}, {35, 88}}};
        {
            PenScope pen(dc, PS_SOLID, 1, RGB(0, 0, 200));
            for (const auto& t : triangles) Polygon(dc, t, 3);
        }
        // A self-crossing star in both fill modes, without a pen.
        const POINT star[] = {{50, 30}, {60, 60}, {35, 42}, {65, 42}, {40, 60}};
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        // The two modes differ in the star's middle, which ALTERNATE leaves empty and WINDING
        // fills.
        SetPolyFillMode(dc, ALTERNATE);
        Polygon(dc, star, 5);
        POINT moved[5];
        for (int i = 0; i < 5; ++i) moved[i] = POINT{star[i].x + 20, star[i].y + 25};
        SetPolyFillMode(dc, WINDING);
        Polygon(dc, moved, 5);
        SelectObject(dc, oldPen);
        // Thin lines, solid and dashed, crossing the clip's border.
        {
            PenScope pen(dc, PS_SOLID, 1, RGB(0, 150, 0));
            MoveToEx(dc, -10, 5, nullptr);
            LineTo(dc, 95, 70);
        }
        {
            PenScope pen(dc, PS_DASH, 1, RGB(0, 150, 150));
            MoveToEx(dc, 88, -3, nullptr);
            LineTo(dc, 3, 97);
        }
        // A framed rectangle and a filled region over the clip's edge.
        {
            PenScope pen(dc, PS_SOLID, 1, RGB(0, 0, 0));
            Rectangle(dc, 60, 60, 110, 90);
        }
        HRGN oval = CreateEllipticRgn(-8, 70, 25, 105);
        FillRgn(dc, oval, red);
        DeleteObject(oval);
        SelectObject(dc, oldBrush);
        DeleteObject(red);
    };
    Canvas plain(100, 100, kBack), parts(100, 100, kBack);
    HRGN rect = CreateRectRgn(5, 5, 90, 92);
    HRGN several = CreateRectRgn(5, 5, 90, 92);
    HRGN corner = CreateRectRgn(97, 97, 99, 99);
    CombineRgn(several, several, corner, RGN_OR);
    // The returned kinds prove that the two canvases really have different sorts of clip;
    // otherwise the comparison would say nothing.
    ASSERT_EQ(SelectClipRgn(plain.dc, rect), SIMPLEREGION);
    ASSERT_EQ(SelectClipRgn(parts.dc, several), COMPLEXREGION);
    draw(plain.dc);
    draw(parts.dc);
    // Differences are counted first, so a mismatch gives one number rather than thousands of
    // messages.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) differing += plain.At(x, y) != parts.At(x, y);
    EXPECT_EQ(differing, 0);
    // Something was drawn, and nothing outside the rectangle.
    EXPECT_LT(plain.Count(kBack), 100 * 100 - 1000);
    const RECT changed = plain.Changed(kBack);
    EXPECT_GE(changed.left, 5);
    EXPECT_GE(changed.top, 5);
    EXPECT_LE(changed.right, 90);
    EXPECT_LE(changed.bottom, 92);
    DeleteObject(rect);
    DeleteObject(several);
    DeleteObject(corner);
}
