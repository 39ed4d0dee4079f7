// The clippers decide what a blit or fill touches: each case gives the geometry in and either
// the cut geometry out or a refusal.
#include "skin/engine/clip_rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using namespace skin::engine;

// Origin and size, while RECT holds edges with right and bottom exclusive: RECT{3, 0, 10, 8} is 7
// wide and 8 high. The defaulted comparison lets a whole rectangle be checked at once.
struct Rect4 {
    int x, y, w, h;
    bool operator==(const Rect4&) const = default;
};

// An empty clip option is passed to the clipper as a null pointer, meaning no clip. The out fields
// matter only when drawn is true.
struct BlitCase {
    const char* name;
    Rect4 dst;
    int sx, sy;
    std::optional<RECT> clip;
    bool drawn;
    Rect4 outDst;
    int outSx, outSy;
};

// Cutting the left or top moves the source start by the same amount. A blit at x = 1, 4 wide, with
// the clip starting at 3 loses two columns: x = 3, width 2, sx = 2. The other way round, sx = -2
// moves x from 2 to 4 and leaves sx at 0. In the huge case 5 + INT_MAX does not fit in an int, yet
// the width must come out as 10 - 5 = 5.
TEST(ClipRectTest, BlitRectCutsSourceAndDestinationInStep) {
    // Destination 10 x 8, source 6 x 5.
    const BlitCase cases[] = {
        {"inside", {2, 1, 3, 2}, 1, 1, std::nullopt, true, {2, 1, 3, 2}, 1, 1},
        {"left of the clip moves the source",
         {1, 1, 4, 2},
         0,
         0,
         RECT{3, 0, 10, 8},
         true,
         {3, 1, 2, 2},
         2,
         0},
        {"above the image moves the source",
         {2, -2, 3, 4},
         0,
         0,
         std::nullopt,
         true,
         {2, 0, 3, 2},
         0,
         2},
        {"negative source moves the destination",
         {2, 2, 4, 3},
         -2,
         -1,
         std::nullopt,
         true,
         {4, 3, 2, 2},
         0,
         0},
        {"cut to the source's size", {0, 0, 9, 9}, 3, 2, std::nullopt, true, {0, 0, 3, 3}, 3, 2},
        {"cut to the clip's right and bottom",
         {0, 0, 6, 5},
         0,
         0,
         RECT{0, 0, 4, 3},
         true,
         {0, 0, 4, 3},
         0,
         0},
        {"starts at the image's right edge", {10, 0, 2, 2}, 0, 0, std::nullopt, false, {}, 0, 0},
        {"starts at the clip's right edge", {4, 0, 2, 2}, 0, 0, RECT{0, 0, 4, 8}, false, {}, 0, 0},
        {"source start past the source", {0, 0, 2, 2}, 6, 0, std::nullopt, false, {}, 0, 0},
        {"ends before the clip", {0, 0, 2, 2}, 0, 0, RECT{2, 0, 10, 8}, false, {}, 0, 0},
        {"empty clip", {0, 0, 2, 2}, 0, 0, RECT{5, 5, 5, 9}, false, {}, 0, 0},
        {"zero width", {0, 0, 0, 2}, 0, 0, std::nullopt, false, {}, 0, 0},
        {"negative source beyond the width", {0, 0, 3, 3}, -3, 0, std::nullopt, false, {}, 0, 0},
        {"huge size does not wrap",
         {5, 5, INT_MAX, INT_MAX},
         0,
         0,
         std::nullopt,
         true,
         {5, 5, 5, 3},
         0,
         0},
        {"far left does not wrap", {INT_MIN, 0, INT_MAX, 2}, 0, 0, std::nullopt, false, {}, 0, 0},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rect4 r = c.dst;
        // The clipper changes the rectangle and the source start in place, so it works on copies.
        // The -1 values reveal a size that was never written.
        int sx = c.sx, sy = c.sy, outW = -1, outH = -1;
        const RECT* clip = c.clip ? &*c.clip : nullptr;
        const int got = ClipBlitRect(r.x, r.y, r.w, r.h, 10, 8, sx, sy, outW, outH, 6, 5, clip);
        ASSERT_EQ(got, c.drawn ? 1 : 0);
        // After a refusal only the return value is checked; the contents of the arguments are left
        // open.
        if (!c.drawn) continue;
        EXPECT_EQ(r, c.outDst);
        EXPECT_EQ(sx, c.outSx);
        EXPECT_EQ(sy, c.outSy);
        // The separate size outputs must agree with the size cut in place.
        EXPECT_EQ(outW, r.w);
        EXPECT_EQ(outH, r.h);
    }
}

struct FillCase {
    const char* name;
    Rect4 in;
    std::optional<RECT> clip;
    bool drawn;
    Rect4 out;
};

// Right and bottom edges are exclusive, so a fill of columns 0 and 1 against a clip starting at 2
// touches nothing and is refused. A clip may reach outside the image and is cut first: {-3, 1, 9,
// 3} on a 4 x 4 image leaves columns 0 to 3 of rows 1 and 2.
TEST(ClipRectTest, FillRectCutsToImageAndClip) {
    // Image 4 x 4.
    const FillCase cases[] = {
        {"larger than the image fills it", {-5, -5, 10, 10}, std::nullopt, true, {0, 0, 4, 4}},
        {"inside", {1, 1, 2, 2}, std::nullopt, true, {1, 1, 2, 2}},
        {"clip cut to the image", {0, 0, 4, 4}, RECT{-3, 1, 9, 3}, true, {0, 1, 4, 2}},
        {"right of the image", {4, 0, 1, 1}, std::nullopt, false, {}},
        {"below the clip", {0, 3, 1, 1}, RECT{0, 0, 4, 3}, false, {}},
        {"ends exactly at the clip's left", {0, 0, 2, 2}, RECT{2, 0, 4, 4}, false, {}},
        {"ends before the image", {-3, 0, 2, 2}, std::nullopt, false, {}},
        {"negative height", {0, 0, 2, -1}, std::nullopt, false, {}},
        {"huge size does not wrap", {1, 1, INT_MAX, INT_MAX}, std::nullopt, true, {1, 1, 3, 3}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rect4 r = c.in;
        const RECT* clip = c.clip ? &*c.clip : nullptr;
        // The assertion inside the loop ends the whole test at the first wrong verdict, since
        // comparing rectangles after that would tell nothing.
        ASSERT_EQ(ClipFillRect(r.x, r.y, r.w, r.h, 4, 4, clip), c.drawn ? 1 : 0);
        if (c.drawn) {
            EXPECT_EQ(r, c.out);
        }
    }
}

// minSpan is 1 in the bilinear cases and 0 in the box filter cases. srcX and srcY are the exact
// start in the source, while outSrc holds whole pixels; the two can differ.
struct ScaledCase {
    const char* name;
    Rect4 dst;
    Rect4 src;
    int minSpan;
    int pattern;
    std::optional<RECT> clip;
    bool drawn;
    Rect4 outDst;
    Rect4 outSrc;
    float srcX, srcY;
    int firstRow, rowInc;
};

// The expected values fit a scale of (dst - minSpan) / (src - minSpan), so 19 over 10 pixels gives
// 18 / 9 = 2 for bilinear. A left clip of 3 is then 1.5 source pixels: srcX keeps 1.5, while the
// whole-pixel start rounds to 2 and the width drops to 8. A right clip of 9 is 4.5, truncated to
// 4, which leaves 6. A one-pixel source would make the bilinear divisor 0, hence its refusal, but
// suits the box filter.
TEST(ClipRectTest, ScaledBlitRectCutsBothRectanglesByTheScale) {
    // Destination 20 x 20, source 10 x 10.
    const ScaledCase cases[] = {
        {"whole, bilinear",
         {0, 0, 19, 19},
         {0, 0, 10, 10},
         1,
         0,
         std::nullopt,
         true,
         {0, 0, 19, 19},
         {0, 0, 10, 10},
         0.0f,
         0.0f,
         0,
         1},
        {"left clip moves the source by the rounded scaled amount",
         {0, 0, 19, 19},
         {0, 0, 10, 10},
         1,
         0,
         RECT{3, 0, 20, 20},
         true,
         {3, 0, 16, 19},
         {2, 0, 8, 10},
         1.5f,
         0.0f,
         0,
         1},
        {"negative source moves the destination by ceil(-sx / scale)",
         {0, 0, 19, 19},
         {-3, 0, 10, 10},
         1,
         0,
         std::nullopt,
         true,
         {6, 0, 13, 19},
         {0, 0, 7, 10},
         0.0f,
         0.0f,
         0,
         1},
        {"right clip shortens the source by the truncated amount",
         {0, 0, 19, 19},
         {0, 0, 10, 10},
         1,
         0,
         RECT{0, 0, 10, 20},
         true,
         {0, 0, 10, 19},
         {0, 0, 6, 10},
         0.0f,
         0.0f,
         0,
         1},
        {"source overrun shortens the destination",
         {0, 0, 19, 19},
         {4, 0, 10, 10},
         1,
         0,
         std::nullopt,
         true,
         {0, 0, 11, 19},
         {4, 0, 6, 10},
         4.0f,
         0.0f,
         0,
         1},
        {"box filter scale",
         {0, 0, 5, 5},
         {0, 0, 10, 10},
         0,
         0,
         std::nullopt,
         true,
         {0, 0, 5, 5},
         {0, 0, 10, 10},
         0.0f,
         0.0f,
         0,
         1},
        {"odd rows from an even start",
         {0, 2, 19, 10},
         {0, 0, 10, 10},
         1,
         2,
         std::nullopt,
         true,
         {0, 3, 19, 10},
         {0, 0, 10, 10},
         0.0f,
         0.0f,
         1,
         2},
        {"even rows from an even start",
         {0, 2, 19, 10},
         {0, 0, 10, 10},
         1,
         1,
         std::nullopt,
         true,
         {0, 2, 19, 10},
         {0, 0, 10, 10},
         0.0f,
         0.0f,
         0,
         2},
        {"pattern step past the bottom",
         {0, 19, 4, 2},
         {0, 0, 10, 10},
         0,
         1,
         std::nullopt,
         false,
         {},
         {},
         0,
         0,
         0,
         0},
        {"bilinear refuses one-pixel sources",
         {0, 0, 19, 19},
         {0, 0, 1, 10},
         1,
         0,
         std::nullopt,
         false,
         {},
         {},
         0,
         0,
         0,
         0},
        {"box filter takes one-pixel sources",
         {0, 0, 4, 4},
         {0, 0, 1, 10},
         0,
         0,
         std::nullopt,
         true,
         {0, 0, 4, 4},
         {0, 0, 1, 10},
         0.0f,
         0.0f,
         0,
         1},
        {"quarter patterns are not offered",
         {0, 0, 19, 19},
         {0, 0, 10, 10},
         1,
         3,
         std::nullopt,
         false,
         {},
         {},
         0,
         0,
         0,
         0},
        {"starts right of the image",
         {20, 0, 4, 4},
         {0, 0, 10, 10},
         1,
         0,
         std::nullopt,
         false,
         {},
         {},
         0,
         0,
         0,
         0},
        {"source wholly left of zero",
         {0, 0, 4, 4},
         {-10, 0, 10, 10},
         1,
         0,
         std::nullopt,
         false,
         {},
         {},
         0,
         0,
         0,
         0},
    };
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rectangles are cut in place, so the case's own values stay intact for the
        // comparison.
        Rect4 d = c.dst, s = c.src;
        // The scales are outputs too; they are checked only through the positions and sizes
        // derived from them.
        float scaleX = -1, scaleY = -1, srcX = -1, srcY = -1;
        int rowStep = -1, firstRow = -1, rowInc = -1;
        const RECT* clip = c.clip ? &*c.clip : nullptr;
        const int got = ClipScaledBlitRect(d.x, d.y, d.w, d.h, 20, 20, s.x, s.y, s.w, s.h, 10, 10,
                                           c.minSpan, scaleX, scaleY, srcX, srcY, rowStep, firstRow,
                                           rowInc, c.pattern, clip);
        ASSERT_EQ(got, c.drawn ? 1 : 0);
        if (!c.drawn) continue;
        EXPECT_EQ(d, c.outDst);
        EXPECT_EQ(s, c.outSrc);
        EXPECT_FLOAT_EQ(srcX, c.srcX);
        EXPECT_FLOAT_EQ(srcY, c.srcY);
        // firstRow is the number of rows skipped to reach the pattern: odd rows from y = 2 start
        // at 3, so it is 1. The height stays 10 and srcY stays 0 in that case, so the skip is
        // reported here and not in the source position.
        EXPECT_EQ(firstRow, c.firstRow);
        EXPECT_EQ(rowInc, c.rowInc);
        // One row of the destination counts 20, so drawing every second row steps by 40.
        EXPECT_EQ(rowStep, 20 * c.rowInc);
    }
}

// advance is how many rows the start moves down, every is the distance between drawn rows.
struct PatternCase {
    int pattern, step, phase, dy;
    bool drawn;
    int advance, every;
};

// Pattern 0 draws each row, 1 the even rows and 2 the odd ones. Patterns 3, 4 and 6 draw one row
// in four: from dy = 5 they move to 8, 5 and 7, with remainders 0, 1 and 3. Pattern 7 takes step
// and phase from the caller: step 3 with phase 1 moves 5 to 7, since 7 % 3 = 1, and a phase above
// the step works the same way. A step of 0 is refused, as are patterns -1 and 8.
TEST(ClipRectTest, RowPatternMovesToTheFirstDrawnRow) {
    const PatternCase cases[] = {
        {0, 0, 0, 3, true, 0, 1},  {1, 0, 0, 2, true, 0, 2},
        {1, 0, 0, 3, true, 1, 2},  {2, 0, 0, 2, true, 1, 2},
        {2, 0, 0, 3, true, 0, 2},  {3, 0, 0, 5, true, 3, 4},
        {4, 0, 0, 5, true, 0, 4},  {6, 0, 0, 5, true, 2, 4},
        {7, 1, 1, 5, true, 0, 1},  {7, 3, 1, 5, true, 2, 3},
        {7, 3, 5, 5, true, 0, 3},  {7, 0, 0, 5, false, 0, 0},
        {8, 1, 1, 0, false, 0, 0}, {-1, 1, 1, 0, false, 0, 0},
        {1, 0, 0, 9, false, 0, 0},  // the next even row is at the bottom bound
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " step " << c.step
                                        << " phase " << c.phase << " dy " << c.dy);
        int dy = c.dy, sy = 1, dstStep = -1, srcStep = -1, rowInc = -1;
        // The pitches 7 and 5 differ so that swapping destination and source would show. Both
        // sides have 10 rows as their bound.
        const int got = ApplyRowPattern(dy, dstStep, 7, 10, sy, srcStep, 5, 10, rowInc, c.pattern,
                                        c.step, c.phase);
        ASSERT_EQ(got, c.drawn ? 1 : 0);
        if (!c.drawn) continue;
        EXPECT_EQ(dy, c.dy + c.advance);
        // The source advances by as many rows as the destination, because this blit does not
        // scale.
        EXPECT_EQ(sy, 1 + c.advance);
        EXPECT_EQ(rowInc, c.every);
        EXPECT_EQ(dstStep, 7 * c.every);
        EXPECT_EQ(srcStep, 5 * c.every);
    }
}

}  // namespace
