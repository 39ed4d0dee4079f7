#include "skin/render/ds_buffer_dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "skin/engine/alpha_table.h"

namespace {

constexpr std::uint32_t kClear = 0x00000000;

struct Canvas {
    int w, h;
    std::vector<std::uint32_t> px;
    CDSBufferDC dc;
    Canvas(int w_, int h_, std::uint32_t fill = kClear) : w(w_), h(h_), px(w_ * h_, fill) {
        dc.AttachBuffer(h, w, px.data());
    }
    std::uint32_t at(int x, int y) const { return px[y * w + x]; }
    std::set<std::pair<int, int>> Written(std::uint32_t background = kClear) const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) != background) out.insert({x, y});
        return out;
    }
};

TEST(BufferDCTest, LinesLeaveOutTheirEndPoint) {
    Canvas c(32, 32);
    c.dc.m_clrPen = 0xFF112233;
    c.dc.MoveTo(POINT{10, 5});
    EXPECT_EQ(c.dc.LineTo(20, 5), 1);
    std::set<std::pair<int, int>> want;
    for (int x = 10; x < 20; ++x) want.insert({x, 5});
    EXPECT_EQ(c.Written(), want);
    c.dc.LineTo(20, 15);
    for (int y = 5; y < 15; ++y) want.insert({20, y});
    EXPECT_EQ(c.Written(), want);
    EXPECT_EQ(c.at(20, 15), kClear);
    // A line whose ends coincide draws its one pixel.
    c.dc.MoveTo(POINT{3, 3});
    c.dc.LineTo(3, 3);
    EXPECT_EQ(c.at(3, 3), 0xFF112233u);
}

// Level and upright solid lines drawn by copy take a quicker way into the pixels; it must write
// what the pixel rule writes (checked against the OR operation, which goes pixel by pixel and on a
// clear canvas gives the same colour), cut by the clip and the canvas wherever the line runs.
TEST(BufferDCTest, SolidAxisLinesWriteWhatThePixelRuleWrites) {
    struct Case {
        POINT from, to;
        RECT clip;
        std::vector<int> dash;
    } cases[] = {
        {{2, 5}, {20, 5}, {0, 0, 32, 32}, {}},
        {{20, 5}, {2, 5}, {0, 0, 32, 32}, {}},        // right to left
        {{7, 30}, {7, 1}, {0, 0, 32, 32}, {}},        // bottom to top
        {{-50, 9}, {90, 9}, {4, 0, 25, 32}, {}},      // through the clip, both ends outside
        {{12, -40}, {12, 60}, {0, 6, 32, 19}, {}},    // upright through the clip
        {{3, 40}, {29, 40}, {0, 0, 32, 32}, {}},      // below the canvas
        {{3, 3}, {3, 3}, {0, 0, 32, 32}, {}},         // one pixel
        {{1, 11}, {31, 11}, {0, 0, 32, 32}, {99}},    // a one-length pattern is solid
        {{1, 13}, {31, 13}, {0, 0, 32, 32}, {3, 2}},  // dashed: the pixel rule throughout
    };
    for (const Case& k : cases) {
        Canvas copy(32, 32), pixelwise(32, 32);
        for (Canvas* c : {&copy, &pixelwise}) {
            c->dc.m_clrPen = 0xFF3366CC;
            c->dc.m_nRop = c == &copy ? 13 : 15;
            c->dc.SetClipRect(&k.clip);
            c->dc.SetDashPattern(static_cast<int>(k.dash.size()), k.dash.data());
            c->dc.MoveTo(k.from);
            c->dc.LineTo(k.to.x, k.to.y);
        }
        EXPECT_EQ(copy.px, pixelwise.px)
            << k.from.x << "," << k.from.y << " to " << k.to.x << "," << k.to.y;
    }
}

TEST(BufferDCTest, SlopedLinesSplitCoverageBetweenTwoPixelsPerColumn) {
    Canvas c(16, 8);
    c.dc.m_clrPen = 0xFF0000FF;
    c.dc.MoveTo(POINT{0, 0});
    c.dc.LineTo(10, 3);
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        std::vector<std::uint32_t> alphas;
        double ideal = (x + 1) * 0.3;  // the error steps before each pixel
        int nearest = -1, best = -1;
        for (int y = 0; y < 8; ++y)
            if (c.at(x, y) != kClear) {
                EXPECT_EQ(c.at(x, y) & 0x00FFFFFF, 0x0000FFu);
                alphas.push_back(c.at(x, y) >> 24);
                if (int(c.at(x, y) >> 24) > best) best = int(c.at(x, y) >> 24), nearest = y;
            }
        ASSERT_EQ(alphas.size(), 2u);
        EXPECT_EQ(alphas[0] + alphas[1], 255u);
        EXPECT_LE(std::abs(nearest - ideal), 0.5);
    }
    for (int y = 0; y < 8; ++y) EXPECT_EQ(c.at(10, y), kClear);
}

TEST(BufferDCTest, DashPatternsRestartOnEveryLine) {
    struct Case {
        std::vector<int> pattern;
        int mode;
        std::vector<std::uint32_t> want;  // 8 pixels of row 0
    } cases[] = {
        {{2, 2}, 1, {0xFF0000AA, 0, 0, 0xFF0000AA, 0xFF0000AA, 0, 0, 0xFF0000AA}},
        {{2, 2},
         2,
         {0xFF0000AA, 0xFF00BB00, 0xFF00BB00, 0xFF0000AA, 0xFF0000AA, 0xFF00BB00, 0xFF00BB00,
          0xFF0000AA}},
        {{0, 1000}, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 1000}, 2, std::vector<std::uint32_t>(8, 0xFF00BB00)},
        {{8, 2},
         1,
         {0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0xFF0000AA, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.pattern[0] << "," << k.pattern[1] << " mode " << k.mode);
        Canvas c(10, 2);
        c.dc.SetDashPattern(static_cast<int>(k.pattern.size()), k.pattern.data());
        c.dc.m_clrPen = 0xFF0000AA;
        c.dc.m_clrBk = 0xFF00BB00;
        c.dc.m_nBkMode = k.mode;
        c.dc.MoveTo(POINT{0, 0});
        c.dc.LineTo(8, 0);
        std::vector<std::uint32_t> row(c.px.begin(), c.px.begin() + 8);
        EXPECT_EQ(row, k.want);
        // The next line starts its dashes afresh.
        c.dc.MoveTo(POINT{0, 1});
        c.dc.LineTo(8, 1);
        EXPECT_EQ(std::vector<std::uint32_t>(c.px.begin() + 10, c.px.begin() + 18), k.want);
    }
}

TEST(BufferDCTest, RasterOperationsCombinePenAndPixel) {
    const std::uint32_t P = 0x80F0F00F, D = 0x40FF00FF;
    struct Case {
        int rop;
        std::uint32_t want;
    } cases[] = {
        {1, 0xFF000000},
        {2, ~(P | D) | 0xFF000000},
        {3, (D & ~P) | 0xFF000000},
        {4, ~P | 0xFF000000},
        {5, (P & ~D) | 0xFF000000},
        {6, ~D | 0xFF000000},
        {7, (P ^ D) | 0xFF000000},
        {8, ~(P & D) | 0xFF000000},
        {9, (P & D) | 0xFF000000},
        {10, ~(P ^ D) | 0xFF000000},
        {11, D},
        {12, (D | ~P) | 0xFF000000},
        {13, P},
        {14, (P | ~D) | 0xFF000000},
        {15, (P | D) | 0xFF000000},
        {16, 0xFFFFFFFF},
        {0, D},
        {17, D},
    };
    for (const Case& k : cases) {
        Canvas c(2, 2, D);
        c.dc.m_nRop = k.rop;
        EXPECT_EQ(c.dc.SetPixelRop(1, 1, P), k.rop >= 1 && k.rop <= 16 ? 1 : 0) << k.rop;
        EXPECT_EQ(c.at(1, 1), k.want) << k.rop;
        EXPECT_EQ(c.dc.SetPixelRop(2, 1, P), 0);  // outside the clip
    }
}

TEST(BufferDCTest, RectanglesFrameTheOutermostPixelsAndFillInside) {
    Canvas c(6, 5);
    c.dc.m_clrPen = 0xFF0000FF;
    c.dc.m_nFillStyle = 2;
    c.dc.m_clrFill = 0xFF00FF00;
    c.dc.DrawRectTransformed(RECT{0, 0, 4, 3});
    int border = 0, inside = 0;
    for (std::uint32_t p : c.px) border += p == 0xFF0000FF, inside += p == 0xFF00FF00;
    EXPECT_EQ(border, 10);
    EXPECT_EQ(inside, 2);
    EXPECT_EQ(c.at(1, 1), 0xFF00FF00u);
    EXPECT_EQ(c.at(2, 1), 0xFF00FF00u);
    Canvas empty(6, 5);
    empty.dc.DrawRectTransformed(RECT{2, 0, 2, 4});
    EXPECT_TRUE(empty.Written().empty());
}

TEST(BufferDCTest, ClipRectanglesAreNormalisedAndFillsWriteTheValueAsItIs) {
    Canvas c(100, 100);
    RECT r{50, 40, 10, 0};
    c.dc.SetClipRect(&r);
    RECT got = c.dc.GetClipRect();
    EXPECT_EQ(std::vector<LONG>({got.left, got.top, got.right, got.bottom}),
              std::vector<LONG>({10, 0, 50, 40}));
    c.dc.FillRect(RECT{0, 0, 100, 100}, 0x00123456);  // alpha 0, not blended
    EXPECT_EQ(c.at(10, 0), 0x00123456u);
    EXPECT_EQ(c.at(49, 39), 0x00123456u);
    EXPECT_EQ(c.at(50, 39), kClear);
    EXPECT_EQ(c.at(9, 0), kClear);
    c.dc.Release();
    c.dc.FillRect(RECT{0, 0, 100, 100}, 0xFFFFFFFF);  // detached: nothing
    EXPECT_EQ(c.at(0, 50), kClear);
}

TEST(BufferDCTest, ThreeDFramesUseTwoColours) {
    Canvas c(5, 4);
    c.dc.Draw3dRect(RECT{0, 0, 5, 4}, 0xFF111111, 0xFF222222);
    EXPECT_EQ(c.at(0, 2), 0xFF111111u);
    EXPECT_EQ(c.at(0, 3), 0xFF222222u);  // the second colour ends past the corner
    EXPECT_EQ(c.at(3, 0), 0xFF111111u);
    EXPECT_EQ(c.at(4, 1), 0xFF222222u);
    EXPECT_EQ(c.at(1, 3), 0xFF222222u);
    EXPECT_EQ(c.at(2, 2), kClear);
    EXPECT_EQ(c.dc.m_clrPen, 0xFF000000u);  // restored
}

TEST(BufferDCTest, TextLeavesGlyphFreePixelsUntouched) {
    skin::BuildAlphaTable();
    const std::uint32_t back = 0xFFF0F2F0;
    Canvas c(120, 30, back);
    HFONT font = CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    c.dc.SelectFont(font);
    c.dc.m_clrText = 0xFF202020;
    c.dc.m_clrBk = back;
    RECT box{10, 5, 110, 25};
    RECT measure = box;
    EXPECT_GT(c.dc.DrawText("Tarvex", -1, &measure, DT_CALCRECT | DT_SINGLELINE, FALSE), 0);
    EXPECT_EQ(c.Written(back).size(), 0u);  // measuring draws nothing
    EXPECT_GT(c.dc.DrawText("Tarvex", -1, &box, DT_SINGLELINE | DT_LEFT | DT_VCENTER, FALSE), 0);
    auto written = c.Written(back);
    EXPECT_GT(written.size(), 20u);
    for (auto [x, y] : written) {
        EXPECT_TRUE(x >= 10 && x < 110 && y >= 5 && y < 25) << x << "," << y;
        EXPECT_EQ(c.at(x, y) >> 24, 0xFFu);
    }
    // The darkest pixel is about the text colour.
    std::uint32_t darkest = back;
    for (auto [x, y] : written)
        if ((c.at(x, y) & 255) < (darkest & 255)) darkest = c.at(x, y);
    EXPECT_LT(int(darkest & 255), 0x70);
    DeleteObject(font);
}

// Text whose box reaches past the buffer gives, on the part inside, the pixels the same text
// gives drawn whole on a larger buffer holding the same picture.
TEST(BufferDCTest, TextCutByTheBufferEdgeMatchesTheSameTextDrawnWhole) {
    skin::BuildAlphaTable();
    constexpr int kW = 90, kH = 24, kPad = 40;
    auto picture = [](int x, int y) {
        return 0xFF000000u | (static_cast<std::uint32_t>(x * 7) & 255) << 16 |
               (static_cast<std::uint32_t>(y * 11) & 255) << 8 |
               (static_cast<std::uint32_t>(x + y) & 255);
    };
    struct Case {
        const char* name;
        RECT box;
        int bkMode;
        BOOL fillFirst;
    } cases[] = {
        {"inside", {5, 2, 85, 22}, 1, FALSE},
        {"past the left", {-20, 2, 60, 22}, 1, FALSE},
        {"past the top", {5, -9, 85, 14}, 1, FALSE},
        {"past the right", {50, 2, 130, 22}, 1, FALSE},
        {"past the bottom", {5, 12, 85, 36}, 1, FALSE},
        {"opaque, past the left", {-20, 2, 60, 22}, 2, FALSE},
        {"filled first, past the top", {5, -9, 85, 14}, 1, TRUE},
    };
    HFONT font = CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas cut(kW, kH), whole(kW + 2 * kPad, kH + 2 * kPad);
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x) cut.px[y * cut.w + x] = picture(x, y);
        for (int y = 0; y < whole.h; ++y)
            for (int x = 0; x < whole.w; ++x)
                whole.px[y * whole.w + x] = picture(x - kPad, y - kPad);
        RECT shifted{k.box.left + kPad, k.box.top + kPad, k.box.right + kPad, k.box.bottom + kPad};
        for (auto [canvas, box] : {std::pair{&cut, k.box}, std::pair{&whole, shifted}}) {
            canvas->dc.SelectFont(font);
            canvas->dc.m_clrText = 0xFF202020;
            canvas->dc.m_clrBk = 0xFFF0F2F0;
            canvas->dc.m_nBkMode = k.bkMode;
            EXPECT_GT(canvas->dc.DrawText("Tarvex 0.1.2.3", -1, &box,
                                          DT_SINGLELINE | DT_LEFT | DT_VCENTER, k.fillFirst),
                      0);
        }
        int changed = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(cut.at(x, y), whole.at(x + kPad, y + kPad)) << x << "," << y;
                changed += cut.at(x, y) != picture(x, y);
            }
        EXPECT_GT(changed, 20);
    }
    DeleteObject(font);
}

TEST(BufferDCTest, EscapementPicksTheAngleClass) {
    struct Case {
        int escapement, angleClass;
    } cases[] = {{0, 0},    {450, 1},  {900, 2},  {1350, 3}, {1800, 4},
                 {2250, 5}, {2700, 6}, {3150, 7}, {-900, 6}, {4500, 2}};
    for (const Case& k : cases) {
        CDSBufferDC dc;
        HFONT font = CreateFont(-12, 0, k.escapement, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                "DejaVu Sans");
        dc.SelectFont(font);
        EXPECT_EQ(dc.GetTextAngleClass(), k.angleClass) << k.escapement;
        DeleteObject(font);
    }
}

TEST(BufferDCTest, ImagesAreComposedAndCutToTheClip) {
    skin::BuildAlphaTable();
    Canvas c(8, 8, 0xFF000000);
    std::vector<std::uint32_t> image(4 * 4, 0xFFFFFFFF);
    image[0] = 0x00FFFFFF;  // a clear pixel keeps what is under it
    RECT clip{0, 0, 6, 6};
    c.dc.SetClipRect(&clip);
    EXPECT_EQ(c.dc.DrawImageAt(4, 4, 4, 4, image.data(), 0, 0, 4, 4, 4, 4), 1);
    EXPECT_EQ(c.at(4, 4), 0xFF000000u);
    EXPECT_EQ(c.at(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(c.at(6, 6), 0xFF000000u);  // past the clip
    c.dc.SetOrigin(-2, -2);
    c.dc.DrawImageAt(4, 4, 4, 4, image.data(), 0, 0, 4, 4, 4, 4);  // lands at (2, 2)
    EXPECT_EQ(c.at(3, 3), 0xFFFFFFFFu);
}

TEST(BufferDCTest, DashStepsAnswerGapsByIndexParity) {
    const int pattern[] = {2, 2};
    int index = 0, remaining = 2;
    std::vector<int> gaps;
    for (int i = 0; i < 8; ++i)
        gaps.push_back(CDSBufferDC::AdvanceDash(pattern, 2, &index, &remaining));
    EXPECT_EQ(gaps, (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0}));
}

// The pixels a line of pen width w draws across a horizontal or vertical line: -(w / 2) ..
// (w - 1) / 2 around it.
TEST(BufferDCTest, WideAxisLinesAreBandsWithSquareEnds) {
    struct Case {
        int width;
        POINT from, to;
        RECT band;  // inclusive
    } cases[] = {
        {2, {4, 10}, {12, 10}, {4, 9, 11, 10}}, {3, {4, 10}, {12, 10}, {4, 9, 11, 11}},
        {4, {4, 10}, {12, 10}, {4, 8, 11, 11}}, {5, {12, 10}, {4, 10}, {5, 8, 12, 12}},
        {3, {10, 4}, {10, 12}, {9, 4, 11, 11}}, {4, {10, 12}, {10, 4}, {8, 5, 11, 12}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << k.width << " from " << k.from.x << ","
                                          << k.from.y << " to " << k.to.x << "," << k.to.y);
        Canvas c(24, 24);
        c.dc.m_nPenWidth = k.width;
        c.dc.m_clrPen = 0xFF112233;
        c.dc.MoveTo(k.from);
        c.dc.LineTo(k.to.x, k.to.y);
        std::set<std::pair<int, int>> want;
        for (int y = k.band.top; y <= k.band.bottom; ++y)
            for (int x = k.band.left; x <= k.band.right; ++x) want.insert({x, y});
        EXPECT_EQ(c.Written(), want);
    }
}

// Sloped wide lines: nothing beyond the lines through the first and last centre points square
// to the line, no hole inside the band, and every pixel written once (an XOR pen drawn over
// nothing leaves the same pixels as a copying one).
TEST(BufferDCTest, WideSlopedLinesEndSquareToTheLine) {
    struct Case {
        int width;
        int x0, y0, x1, y1;
    } cases[] = {
        {3, 10, 10, 40, 20}, {5, 10, 10, 40, 20}, {6, 40, 30, 12, 10}, {5, 10, 40, 20, 8},
        {4, 30, 8, 12, 40},  {7, 8, 8, 40, 40},   {9, 40, 12, 8, 30},  {5, 20, 20, 23, 21},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << k.width << " " << k.x0 << "," << k.y0
                                          << " -> " << k.x1 << "," << k.y1);
        Canvas copy(56, 56), xorred(56, 56);
        for (Canvas* c : {&copy, &xorred}) {
            c->dc.m_nPenWidth = k.width;
            c->dc.m_clrPen = 0xFF00FF00;
            c->dc.m_nRop = c == &copy ? 13 : 7;
            c->dc.MoveTo(POINT{k.x0, k.y0});
            c->dc.LineTo(k.x1, k.y1);
        }
        std::set<std::pair<int, int>> drawn = copy.Written();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(xorred.Written(), drawn);
        const double dx = k.x1 - k.x0, dy = k.y1 - k.y0, length = std::hypot(dx, dy);
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const double major = xMajor ? std::abs(dx) : std::abs(dy);
        // The last centre point: one major step short of the end point.
        const double ex = k.x0 + dx * (major - 1) / major, ey = k.y0 + dy * (major - 1) / major;
        const double cosine = major / length;
        // Generous to the one-pixel staircase of the centre line and the end.
        const double inside = (k.width / 2 - 0.5) * cosine - 0.75;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 56; ++x) {
                double along = ((x - k.x0) * dx + (y - k.y0) * dy) / length;
                double beyond = ((x - ex) * dx + (y - ey) * dy) / length;
                double across = std::abs((x - k.x0) * dy - (y - k.y0) * dx) / length;
                bool isDrawn = drawn.count({x, y}) > 0;
                if (isDrawn) {
                    // Centre points lie within half a pixel of the ideal line; the ends are cut
                    // exactly square through them.
                    EXPECT_GE(along, -0.5 * cosine - 1e-9) << x << "," << y;
                    EXPECT_LE(beyond, 0.5 * cosine + 1e-9) << x << "," << y;
                    EXPECT_LE(across, k.width / 2.0 + 1.0) << x << "," << y;
                } else if (along >= 0.5 && beyond <= -0.5 && across <= inside) {
                    ADD_FAILURE() << "hole at " << x << "," << y;
                }
            }
    }
}

TEST(BufferDCTest, WideDashesScaleWithThePen) {
    // Pattern 2, 2 with pen width 2 along a horizontal line: lengths 4, 4, the first dash one
    // pixel short as on thin lines.
    Canvas c(24, 6);
    c.dc.m_nPenWidth = 2;
    const int pattern[] = {2, 2};
    c.dc.SetDashPattern(2, pattern);
    c.dc.m_clrPen = 0xFF0000AA;
    c.dc.MoveTo(POINT{0, 3});
    c.dc.LineTo(16, 3);
    std::set<std::pair<int, int>> want;
    for (int x : {0, 1, 2, 7, 8, 9, 10, 15})
        for (int y : {2, 3}) want.insert({x, y});
    EXPECT_EQ(c.Written(), want);
}

TEST(BufferDCTest, WideLinesFarOutsideTheClipDrawOnlyTheirVisiblePart) {
    Canvas c(40, 30);
    c.dc.m_nPenWidth = 3;
    c.dc.m_clrPen = 0xFF0000AA;
    RECT clip{5, 5, 35, 25};
    c.dc.SetClipRect(&clip);
    // Two billion steps long; only the part near the clip is walked.
    c.dc.MoveTo(POINT{-1000000000, 15});
    c.dc.LineTo(1000000000, 15);
    c.dc.MoveTo(POINT{-1000000000, -500000000});
    c.dc.LineTo(1000000000, 500000000);  // through (0, 0) and (30, 15)
    std::set<std::pair<int, int>> drawn = c.Written();
    for (int x = 5; x < 35; ++x)
        for (int y = 14; y <= 16; ++y) EXPECT_TRUE(drawn.count({x, y})) << x << "," << y;
    for (auto [x, y] : drawn) {
        EXPECT_TRUE(x >= 5 && x < 35 && y >= 5 && y < 25) << x << "," << y;
        EXPECT_TRUE((y >= 14 && y <= 16) || std::abs(y - x / 2.0) <= 2) << x << "," << y;
    }
    EXPECT_TRUE(drawn.count({20, 10}));
}

// A wide frame: the four sides meet in square corners, every pixel is written once, and the
// fill starts inside the band, for odd and even pen widths.
TEST(BufferDCTest, WideFramesJoinSquareAndFillInsideTheBand) {
    for (int width : {2, 3, 4, 5}) {
        SCOPED_TRACE(width);
        const int below = width / 2, above = (width - 1) / 2;
        const RECT r{8, 6, 24, 20};
        const std::uint32_t pen = 0xFF00FF00, fill = 0xFF0000FF;
        Canvas copy(32, 28), xorred(32, 28);
        for (Canvas* c : {&copy, &xorred}) {
            c->dc.m_nPenWidth = width;
            c->dc.m_clrPen = pen;
            c->dc.m_nRop = c == &copy ? 13 : 7;
            c->dc.m_nFillStyle = 2;
            c->dc.m_clrFill = fill;
            c->dc.DrawRectTransformed(r);
        }
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 32; ++x) {
                bool inBand = x >= r.left - below && x <= r.right - 1 + above &&
                              y >= r.top - below && y <= r.bottom - 1 + above;
                bool inside = x > r.left + above && x < r.right - 1 - below && y > r.top + above &&
                              y < r.bottom - 1 - below;
                std::uint32_t want = inside ? fill : inBand ? pen : kClear;
                ASSERT_EQ(copy.at(x, y), want) << x << "," << y;
                // XOR over nothing: each pixel written once shows the colour itself.
                ASSERT_EQ(xorred.at(x, y), want == kClear ? kClear : (want | 0xFF000000))
                    << x << "," << y;
            }
    }
}

}  // namespace
