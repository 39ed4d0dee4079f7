#include "skin/render/ds_buffer_dc.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "skin/image/alpha_table.h"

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

}  // namespace
