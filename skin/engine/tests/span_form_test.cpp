/*
 * Checks how an element count splits into whole 16- or 32-byte blocks plus a tail of leftover
 * bytes, first against a table of worked counts and then by turning each count from 0 to 299 into
 * its form and back.
 */
#include "skin/engine/span_form.h"

#include <gtest/gtest.h>

namespace {

using skin::engine::SpanForm;

// A count and its three expected forms. 67 pixels are 16 blocks of 4 with 3 left over, a tail of
// 12 bytes; 67 bytes are 4 blocks of 16 and 3; in eights, 67 pixels are 8 blocks and again 12
// bytes.
struct SpanCase {
    int n;
    SpanForm pixels;
    SpanForm bytes;
    SpanForm oct;
};

// Small counts live wholly in the tail; a whole block has no tail.
constexpr SpanCase kSpanCases[] = {
    {0, {0, 0}, {0, 0}, {0, 0}},          {1, {0, 4}, {0, 1}, {0, 4}},
    {2, {0, 8}, {0, 2}, {0, 8}},          {3, {0, 12}, {0, 3}, {0, 12}},
    {4, {1, 0}, {0, 4}, {0, 16}},         {7, {1, 12}, {0, 7}, {0, 28}},
    {8, {2, 0}, {0, 8}, {1, 0}},          {15, {3, 12}, {0, 15}, {1, 28}},
    {16, {4, 0}, {1, 0}, {2, 0}},         {67, {16, 12}, {4, 3}, {8, 12}},
    {1920, {480, 0}, {120, 0}, {240, 0}},
};

TEST(SpanFormTest, CountsSplitIntoBlocksAndTailBits) {
    for (const SpanCase& c : kSpanCases) {
        SCOPED_TRACE(c.n);
        const SpanForm p = skin::engine::PixelSpan(c.n);
        const SpanForm b = skin::engine::ByteSpan(c.n);
        const SpanForm o = skin::engine::OctSpan(c.n);
        EXPECT_EQ(p.blocks, c.pixels.blocks);
        EXPECT_EQ(p.tail, c.pixels.tail);
        EXPECT_EQ(b.blocks, c.bytes.blocks);
        EXPECT_EQ(b.tail, c.bytes.tail);
        EXPECT_EQ(o.blocks, c.oct.blocks);
        EXPECT_EQ(o.tail, c.oct.tail);
    }
}

TEST(SpanFormTest, EveryCountComesBackFromItsForm) {
    for (int n = 0; n < 300; ++n) {
        EXPECT_EQ(skin::engine::PixelsIn(skin::engine::PixelSpan(n)), n);
        EXPECT_EQ(skin::engine::BytesIn(skin::engine::ByteSpan(n)), n);
        EXPECT_EQ(skin::engine::PixelsInOct(skin::engine::OctSpan(n)), n);
        // Pixel kernels never see the byte-sized tail bits.
        EXPECT_EQ(skin::engine::PixelSpan(n).tail & 3, 0);
    }
}

}  // namespace
