// Circles, pies and Bezier chains on the surface: exact pixel sets of small figures, dashes
// stepped once per group of eight pixels, fills across dash gaps, the pie's box, chains and
// their closing segment, and dashes running on across the pieces of a curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "skin/render/ds_buffer_dc.h"

namespace {

using CurvePixels = std::set<std::pair<int, int>>;
constexpr std::uint32_t kCurvePen = 0xFF0000FF, kCurveBack = 0xFF00FF00, kCurveBrush = 0xFFFF0000;

struct CurveCanvas {
    int w, h;
    std::vector<std::uint32_t> px;
    CDSBufferDC dc;
    CurveCanvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), 0) {
        dc.AttachBuffer(h, w, px.data());
        dc.m_clrPen = kCurvePen;
        dc.m_clrBk = kCurveBack;
        dc.m_clrFill = kCurveBrush;
    }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    CurvePixels In(std::uint32_t colour) const {
        CurvePixels out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) == colour) out.insert({x, y});
        return out;
    }
    CurvePixels Written() const {
        CurvePixels out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) != 0) out.insert({x, y});
        return out;
    }
};

TEST(BufferSurfaceCirclesTest, SmallCirclesSetExactlyTheirPixels) {
    struct Case {
        const char* name;
        int cx, cy, r, odd;
        CurvePixels want;
    };
    const Case cases[] = {
        {"radius 0: the centre alone", 5, 5, 0, 1, {{5, 5}}},
        {"odd radius 1: the four axis pixels", 5, 5, 1, 1, {{5, 6}, {5, 4}, {6, 5}, {4, 5}}},
        {"even radius 2: eight pixels, right and bottom halves pulled in",
         10,
         10,
         2,
         0,
         {{9, 8}, {10, 8}, {8, 9}, {11, 9}, {8, 10}, {11, 10}, {9, 11}, {10, 11}}},
        {"odd radius 3 ends on the diagonal",
         10,
         10,
         3,
         1,
         {{10, 13},
          {10, 7},
          {13, 10},
          {7, 10},
          {9, 7},
          {11, 7},
          {7, 9},
          {7, 11},
          {13, 9},
          {13, 11},
          {9, 13},
          {11, 13},
          {8, 8},
          {8, 12},
          {12, 8},
          {12, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveCanvas k(24, 24);
        k.dc.CircleDevice(c.cx, c.cy, c.r, c.odd);
        EXPECT_EQ(k.In(kCurvePen), c.want);
        EXPECT_EQ(k.Written(), c.want);
    }
    CurveCanvas none(8, 8);
    none.dc.CircleDevice(4, 4, -1, 1);
    none.dc.Release();
    none.dc.CircleDevice(4, 4, 2, 1);
    EXPECT_TRUE(none.Written().empty());
}

TEST(BufferSurfaceCirclesTest, DashStepsOncePerGroupOfEight) {
    // Dash 8, 2 with a transparent background: the groups of steps 8-9 and 18-19 stay
    // unpainted; with an opaque background they come out in the background colour.
    for (int bkMode : {1, 2}) {
        SCOPED_TRACE(bkMode);
        CurveCanvas k(80, 80);
        k.dc.SetPenStyle(1);
        k.dc.m_nBkMode = bkMode;
        k.dc.CircleDevice(40, 40, 30, 0);
        // Group of step s (x = s - 1): its upper-left-octant pixel (cx - x, cy - y).
        // Replay the decision variable to find y for each x.
        int x = 0, y = 30, d = 3 - 60;
        std::vector<std::pair<int, int>> groups;
        while (x < y) {
            groups.push_back({x, y});
            int ny = d > 0 ? y - 1 : y;
            d += d <= 0 ? 4 * x + 6 : 4 * x + 10 - 4 * y;
            ++x;
            y = ny;
        }
        for (std::size_t i = 1; i < groups.size(); ++i) {
            const int step = static_cast<int>(i) + 1;
            const bool gap = step % 10 == 8 || step % 10 == 9;
            const auto [gx, gy] = groups[i];
            if (gx == gy) continue;
            const std::uint32_t want = !gap ? kCurvePen : bkMode == 2 ? kCurveBack : 0u;
            EXPECT_EQ(k.at(40 - gx, 40 - gy), want) << "step " << step;
        }
    }
}

TEST(BufferSurfaceCirclesTest, NullPenLeavesOnlyTheAxisPixelsOfAnOddCircle) {
    CurveCanvas even(20, 20), odd(20, 20);
    even.dc.SetPenStyle(5);
    odd.dc.SetPenStyle(5);
    even.dc.CircleDevice(10, 10, 6, 0);
    odd.dc.CircleDevice(10, 10, 6, 1);
    EXPECT_TRUE(even.Written().empty());
    EXPECT_EQ(odd.Written(), (CurvePixels{{10, 16}, {10, 4}, {16, 10}, {4, 10}}));
}

TEST(BufferSurfaceCirclesTest, FilledCircleFillsRowsEvenUnderDashGaps) {
    CurveCanvas k(40, 40);
    k.dc.SetPenStyle(5);  // every group falls in a gap
    k.dc.m_nFillStyle = 2;
    k.dc.CircleDevice(20, 20, 10, 1);
    EXPECT_EQ(k.at(20, 20), kCurveBrush);
    EXPECT_EQ(k.at(20, 12), kCurveBrush);
    EXPECT_EQ(k.at(13, 20), kCurveBrush);
    EXPECT_EQ(k.at(5, 5), 0u);
    // Left and right halves mirror each other around the centre column.
    for (int y = 10; y <= 30; ++y)
        for (int dx = 1; dx <= 10; ++dx)
            EXPECT_EQ(k.at(20 - dx, y) == kCurveBrush, k.at(20 + dx, y) == kCurveBrush)
                << dx << "," << y;
}

TEST(BufferSurfaceCirclesTest, RejectsCirclesThatCannotTouchTheClip) {
    // A hollow circle around an inside centre reaching past all four corners draws nothing,
    // even with a radius near the int range (64-bit tests).
    for (int r : {50, 2000000000}) {
        CurveCanvas k(20, 20);
        k.dc.CircleDevice(10, 10, r, 1);
        EXPECT_TRUE(k.Written().empty()) << r;
    }
    CurveCanvas outside(20, 20);
    outside.dc.m_nFillStyle = 2;
    outside.dc.CircleDevice(100, 100, 10, 1);
    EXPECT_TRUE(outside.Written().empty());
    // A filled circle whose span rows lie wholly left of the clip leaves no stray pixel on the
    // clip's edge.
    CurveCanvas edge(20, 20);
    const RECT clip{10, 0, 20, 20};
    edge.dc.SetClipRect(&clip);
    edge.dc.m_nFillStyle = 2;
    edge.dc.CircleDevice(4, 10, 6, 1);
    for (int y = 0; y < 20; ++y)
        if (y != 10) {
            EXPECT_NE(edge.at(10, y), kCurveBrush) << y;
        }
}

TEST(BufferSurfaceCirclesTest, LogicalCircleScalesTheDiameter) {
    CurveCanvas a(40, 40), b(40, 40);
    a.dc.SetScale(1.5f);
    a.dc.Circle(10, 10, 3, 0);  // diameter 9: radius 4, odd, centre (15, 15)
    b.dc.CircleDevice(15, 15, 4, 1);
    EXPECT_EQ(a.px, b.px);
    CurveCanvas c(40, 40);
    c.dc.SetScale(1.5f);
    c.dc.Circle(DSPointF{10.2f, 9.8f}, 3, 0);
    EXPECT_EQ(c.px, b.px);
}

TEST(BufferSurfaceCirclesTest, PieByAnglesDrawsTwoRadiiAndTheArcInsideItsBox) {
    CurveCanvas k(60, 60);
    const int cx = 30, cy = 30;
    k.dc.PieByAngles(cx, cy, 10, 0.0f, 1.570796325f);
    CurveCanvas ring(60, 60);
    ring.dc.CircleDevice(cx, cy, 10, 1);
    const CurvePixels written = k.Written();
    for (int x = cx; x < cx + 10; ++x) EXPECT_TRUE(written.count({x, cy})) << x;
    for (int y = cy - 10; y < cy; ++y) EXPECT_TRUE(written.count({cx, y})) << y;
    // The ring's pixels strictly inside the box (0..10 by -10..0 widened by pen width + 1)
    // are drawn, those outside are not; the four axis pixels are drawn whatever the box, and
    // the ring's closing diagonal step (x = y = 7 at radius 10) has no counterpart in a pie.
    const CurvePixels axis{{cx, cy + 10}, {cx, cy - 10}, {cx + 10, cy}, {cx - 10, cy}};
    for (const auto& [x, y] : ring.Written()) {
        const bool inBox = x >= cx - 1 && x <= cx + 11 && y <= cy + 1;
        const bool diagonal = std::abs(x - cx) == 7 && std::abs(y - cy) == 7;
        const bool want = axis.count({x, y}) || (inBox && !diagonal);
        EXPECT_EQ(written.count({x, y}) == 1, want) << x << "," << y;
    }
}

TEST(BufferSurfaceCirclesTest, PieByPointsTakesItsRadiusFromTheFirstPoint) {
    CurveCanvas a(40, 40), b(40, 40);
    a.dc.PieByPoints(POINT{20, 20}, POINT{25, 20}, POINT{20, 15});
    b.dc.PieByAngles(20, 20, 5, 0.0f, 1.570796325f);
    EXPECT_EQ(a.px, b.px);
    EXPECT_TRUE(a.Written().count({24, 20}));
}

TEST(BufferSurfaceBezierTest, CollinearSegmentIsOneLine) {
    CurveCanvas k(16, 16);
    const POINT row[] = {{0, 5}, {3, 5}, {6, 5}, {9, 5}};
    k.dc.PolyBezierDevice(row, 4);
    CurvePixels want;
    for (int x = 0; x < 9; ++x) want.insert({x, 5});
    EXPECT_EQ(k.Written(), want);
}

TEST(BufferSurfaceBezierTest, ChainsDrawFullSegmentsAndCloseOnThreeLeftOver) {
    const POINT p[] = {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {8, 6}, {8, 10}};
    CurveCanvas five(16, 16), six(16, 16), three(16, 16);
    five.dc.PolyBezierDevice(p, 5);
    six.dc.PolyBezierDevice(p, 6);
    three.dc.PolyBezierDevice(p, 3);
    EXPECT_EQ(five.Written().size(), 6u);                       // 0-3 only
    EXPECT_TRUE(six.Written().size() > five.Written().size());  // and 3, 4, 5, 0
    EXPECT_TRUE(six.Written().count({8, 6}));
    EXPECT_TRUE(three.Written().empty());
}

TEST(BufferSurfaceBezierTest, VerticalChordIsFlatWithinHalfAPixel) {
    CurveCanvas near(32, 40), far(32, 40);
    const DSPointF close[] = {{10, 2}, {10.4f, 12}, {10.4f, 22}, {10, 32}};
    const DSPointF wide[] = {{10, 2}, {20, 12}, {20, 22}, {10, 32}};
    near.dc.PolyBezierDevice(close, 4);
    far.dc.PolyBezierDevice(wide, 4);
    CurvePixels column;
    for (int y = 2; y < 32; ++y) column.insert({10, y});
    EXPECT_EQ(near.Written(), column);
    int maxX = 0;
    for (const auto& [x, y] : far.Written()) maxX = std::max(maxX, x);
    EXPECT_GE(maxX, 16);  // halved: the curve bulges out towards the control points
}

TEST(BufferSurfaceBezierTest, DashesRunOnAcrossThePiecesOfACurve) {
    // A curve halved into many pieces: count the drawn pixels along it. With the dash state
    // restarting at every piece, each short piece would start a drawn run and no gap would
    // ever show.
    CurveCanvas k(200, 200);
    k.dc.SetPenStyle(1);  // 8 on, 2 off
    const DSPointF arc[] = {{10, 190}, {10, 10}, {190, 10}, {190, 190}};
    k.dc.PolyBezierDevice(arc, 4);
    CurveCanvas solid(200, 200);
    solid.dc.PolyBezierDevice(arc, 4);
    const std::size_t dashed = k.In(kCurvePen).size(), full = solid.In(kCurvePen).size();
    EXPECT_GT(full, 100u);
    EXPECT_LT(dashed, full * 92 / 100);
    EXPECT_GT(dashed, full * 70 / 100);
}

TEST(BufferSurfaceBezierTest, IdentityMatrixDrawsWhatTheFormWithoutOneDraws) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const POINT flat[] = {{3, 7}, {300, 7}, {600, 7}, {999, 7}};
    CurveCanvas a(1000, 10), b(1000, 10);
    a.dc.PolyBezierDevice(flat, 4, identity);
    b.dc.PolyBezierDevice(flat, 4);
    EXPECT_EQ(a.px, b.px);
    // The matrix form of int points without the surface transform ignores origin and scale.
    CurveCanvas c(1000, 10);
    c.dc.SetOrigin(5, 1);
    c.dc.SetScale(2);
    c.dc.PolyBezierDevice(flat, 4, nullptr);
    EXPECT_EQ(c.px, b.px);
    // The transforming form does not.
    CurveCanvas d(1000, 10);
    d.dc.SetOrigin(0, 1);
    d.dc.PolyBezier(flat, 4);
    EXPECT_NE(d.px, b.px);
}

TEST(BufferSurfaceBezierTest, HostilePointsEndAndDrawNothingOutsideTheBuffer) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DSPointF bad[][4] = {
        {{0, 0}, {inf, 0}, {5, 5}, {9, 9}},
        {{0, 0}, {nan, 3}, {5, 5}, {9, 9}},
        {{1e30f, -1e30f}, {-1e30f, 1e30f}, {3e29f, 1e30f}, {1e30f, 1e30f}},
    };
    for (const auto& points : bad) {
        CurveCanvas k(16, 16);
        k.dc.PolyBezierDevice(points, 4);
        const float projective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.000001f};
        k.dc.PolyBezierDevice(points, 4, projective);
        SUCCEED();  // ended, and ASan saw nothing written outside the buffer
    }
}

}  // namespace
