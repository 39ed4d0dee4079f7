// The surface's pens, fills, two-coloured frames, dirty rectangle and coordinate forms, checked
// pixel by pixel on small buffers.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "skin/render/ds_buffer_dc.h"

namespace {

using ShapePixels = std::set<std::pair<int, int>>;

struct ShapeSurface {
    int w, h;
    std::vector<std::uint32_t> px;
    CDSBufferDC dc;
    ShapeSurface(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), 0) {
        dc.AttachBuffer(h, w, px.data());
    }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    ShapePixels In(std::uint32_t colour) const {
        ShapePixels out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) == colour) out.insert({x, y});
        return out;
    }
};

TEST(BufferSurfaceShapesTest, PenStylesLoadStockPatternsOnlyWhenTheyChange) {
    CDSBufferDC dc;
    EXPECT_EQ(dc.SetPenStyle(0x13), 0);  // low four bits: dash-dot
    EXPECT_EQ(dc.GetPenStyle(), 3);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{8, 2, 2, 2}));
    const int user[] = {5, 1};
    EXPECT_EQ(dc.SetUserDashPattern(user, 2), 1);
    EXPECT_EQ(dc.GetPenStyle(), 7);
    EXPECT_EQ(dc.SetUserDashPattern(nullptr, 2), 0);
    EXPECT_EQ(dc.SetUserDashPattern(user, 0), 0);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{5, 1}));
    // Style 6 changes the style but keeps the pattern it finds.
    EXPECT_EQ(dc.SetPenStyle(6), 7);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{5, 1}));
    EXPECT_EQ(dc.SetPenStyle(6), 6);
    // The combined setter keeps three bits: 14 is style 6 again, nothing reloaded.
    dc.SetPen(14, 3, 0xFF00FF00);
    EXPECT_EQ(dc.GetPenStyle(), 6);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{5, 1}));
    EXPECT_EQ(dc.m_nPenWidth, 3);
    EXPECT_EQ(dc.m_clrPen, 0xFF00FF00u);
    dc.SetPen(2, 1, 0xFF000000);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{2, 2}));
    // Reselecting the current style reloads nothing, even over a user pattern.
    dc.SetUserDashPattern(user, 2);
    dc.SetPenStyle(3);
    EXPECT_EQ(dc.SetPenStyle(3), 3);
    EXPECT_EQ(dc.GetDashPattern(), (std::vector<int>{8, 2, 2, 2}));
}

TEST(BufferSurfaceShapesTest, FillsHonourTheClipOnlyWhereTheyShould) {
    const RECT clip{2, 2, 6, 6};
    struct Case {
        const char* name;
        void (*fill)(CDSBufferDC&);
        std::size_t written;
    };
    const Case cases[] = {
        {"Clear covers the whole buffer past the clip",
         [](CDSBufferDC& dc) { dc.Clear(0x80FF0000); }, 64},
        {"FillRectDevice stops at the clip",
         [](CDSBufferDC& dc) { dc.FillRectDevice(0, 0, 8, 8, 0x80FF0000); }, 16},
        {"FillBlock is cut to the buffer only",
         [](CDSBufferDC& dc) { dc.FillBlock(5, 5, 10, 10, 0x80FF0000); }, 9},
        {"an inverted device rectangle fills nothing",
         [](CDSBufferDC& dc) { dc.FillRectDevice(10, 10, 5, 20, 0x80FF0000); }, 0},
        {"the logical form moves by the origin",
         [](CDSBufferDC& dc) {
             dc.SetOrigin(1, 1);
             dc.FillRect(1, 1, 3, 3, 0x80FF0000);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeSurface s(8, 8);
        s.dc.SetClipRect(&clip);
        c.fill(s.dc);
        EXPECT_EQ(s.In(0x80FF0000).size(), c.written);  // the alpha byte is written unchanged
    }
    ShapeSurface detached(4, 4);
    detached.dc.Release();
    detached.dc.Clear(0xFFFFFFFF);
    detached.dc.FillBlock(0, 0, 4, 4, 0xFFFFFFFF);
    EXPECT_TRUE(detached.In(0xFFFFFFFF).empty());
}

TEST(BufferSurfaceShapesTest, ThinFrameTakesTopLeftAndBottomRightColours) {
    constexpr std::uint32_t T = 0xFF0000FF, B = 0xFFFF0000;
    ShapeSurface s(8, 6);
    s.dc.m_clrPen = 0xFF123456;
    s.dc.m_nPenWidth = 4;
    s.dc.Draw3dFrame(0, 0, 4, 3, B, T, 0, 1);
    EXPECT_EQ(s.In(T), (ShapePixels{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(s.In(B), (ShapePixels{{3, 0}, {3, 1}, {3, 2}, {0, 2}, {1, 2}, {2, 2}}));
    // Pen width and colour come back as they were.
    EXPECT_EQ(s.dc.m_nPenWidth, 4);
    EXPECT_EQ(s.dc.m_clrPen, 0xFF123456u);

    ShapeSurface swapped(8, 6);
    swapped.dc.Draw3dFrame(4, 3, 0, 0, B, T, 1, 1);  // corners reordered, colours swapped
    EXPECT_EQ(swapped.In(B), (ShapePixels{{0, 0}, {0, 1}, {1, 0}, {2, 0}}));

    ShapeSurface zeroed(8, 6);
    zeroed.dc.Clear(0xFFFFFFFF);
    zeroed.dc.Draw3dFrame(0, 0, 4, 3, B, T, 2, 1);
    EXPECT_EQ(zeroed.In(0).size(), 10u);  // both colours become the word 0
}

TEST(BufferSurfaceShapesTest, FrameTooSmallToBeHollowIsASolidTwoColouredBlock) {
    constexpr std::uint32_t T = 0xFF0000FF, B = 0xFFFF0000;
    ShapeSurface s(12, 12);
    // Width 4 (h = 2) on 3 x 3: inner left/top = start + 1, outer right = right + 1.
    s.dc.Draw3dFrame(4, 4, 7, 7, B, T, 0, 4);
    ShapePixels top, bottom;
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) (y < 5 || x < 5 ? top : bottom).insert({x, y});
    EXPECT_EQ(s.In(T), top);
    EXPECT_EQ(s.In(B), bottom);

    // A hollow thick frame leaves its middle untouched.
    ShapeSurface hollow(24, 24);
    hollow.dc.Draw3dFrame(4, 4, 20, 20, B, T, 0, 3);
    EXPECT_EQ(hollow.at(12, 12), 0u);
    EXPECT_EQ(hollow.at(12, 4), T);
    EXPECT_EQ(hollow.at(4, 12), T);
    EXPECT_EQ(hollow.at(19, 12), B);
    EXPECT_EQ(hollow.at(12, 19), B);
}

TEST(BufferSurfaceShapesTest, FloatRectangleFrameMatchesTheFloatForm) {
    ShapeSurface a(16, 16), b(16, 16);
    a.dc.DrawFrameF(1.4f, 2.6f, 10.5f, 9.49f, 0xFFFF0000, 0xFF00FF00, 0, 2);
    b.dc.DrawFrame(DSRectF{1.4f, 2.6f, 10.5f, 9.49f}, 0xFFFF0000, 0xFF00FF00, 0, 2);
    EXPECT_EQ(a.px, b.px);
    EXPECT_FALSE(a.In(0xFF00FF00).empty());
}

TEST(BufferSurfaceShapesTest, DirtyRectangleUnionsFromTheOriginWhenEmpty) {
    ShapeSurface s(100, 100);
    RECT r{};
    s.dc.AddDirtyRect(RECT{20, 30, 40, 50});
    s.dc.GetDirtyRect(&r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{0, 0, 40, 50}));
    const RECT set{-5, 10, 500, 20};
    s.dc.SetDirtyRect(&set);  // clamped to the clip
    s.dc.GetDirtyRect(&r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{0, 10, 100, 20}));
    s.dc.FillRectDevice(0, 0, 100, 100, 0xFF000000);  // drawing leaves it alone
    s.dc.GetDirtyRect(&r);
    EXPECT_EQ(r.bottom, 20);
    s.dc.Release();
    s.dc.GetDirtyRect(&r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{0, 0, 0, 0}));
}

TEST(BufferSurfaceShapesTest, CoordinateFormsRoundHalfAwayFromZero) {
    struct Case {
        float in;
        int out;
    };
    for (const Case& c : {Case{2.5f, 3}, Case{-2.5f, -3}, Case{2.49f, 2}, Case{-0.4f, 0},
                          Case{1e20f, INT_MAX}, Case{-1e20f, INT_MIN}})
        EXPECT_EQ(CDSBufferDC::RoundHalfAway(c.in), c.out) << c.in;

    ShapeSurface s(10, 10);
    s.dc.SetOrigin(3, 3);
    float x = 2.5f, y = -2.5f;
    s.dc.TransformPointF(&x, &y);
    EXPECT_FLOAT_EQ(x, 5.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // (2.5, -2.5) at the origin lands on (3, -3): outside, so nothing is set.
    s.dc.SetOrigin(0, 0);
    EXPECT_EQ(s.dc.SetPixelF(2.5f, -2.5f, 0xFFFFFFFF), 0);
    s.dc.SetOrigin(0, 5);
    EXPECT_EQ(s.dc.SetPixel(DSPointF{2.5f, -2.5f}, 0xFFFFFFFF), 1);
    EXPECT_EQ(s.at(3, 3), 0xFFFFFFFFu);  // (2.5, 2.5) rounds to (3, 3)
}

TEST(BufferSurfaceShapesTest, ClipTestsAndClamps) {
    ShapeSurface s(20, 20);
    const RECT clip{5, 5, 10, 10};
    s.dc.SetClipRect(&clip);
    EXPECT_EQ(s.dc.PtInClip(5, 5), 1);
    EXPECT_EQ(s.dc.PtInClip(10, 5), 0);
    EXPECT_EQ(s.dc.RectIntersectsClip(RECT{0, 0, 6, 6}), 1);
    EXPECT_EQ(s.dc.RectIntersectsClip(RECT{0, 0, 5, 5}), 0);
    EXPECT_EQ(s.dc.ClampX(100), 10);  // the far bound itself is allowed
    EXPECT_EQ(s.dc.ClampY(-3), 5);
}

TEST(BufferSurfaceShapesTest, LogicalLinesAndRectanglesGoThroughTheTransform) {
    ShapeSurface a(16, 16), b(16, 16);
    a.dc.SetOrigin(2, 3);
    a.dc.MoveTo(DSPointF{1, 1});
    a.dc.LineToLogical(8, 1);
    a.dc.Rectangle(POINT{0, 5}, POINT{6, 9});
    b.dc.MoveToDevice(3, 4);
    b.dc.LineTo(10, 4);
    b.dc.Rectangle(2, 8, 8, 12);
    EXPECT_EQ(a.px, b.px);
    EXPECT_FALSE(a.In(0xFF000000).empty());
}

}  // namespace
