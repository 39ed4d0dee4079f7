#include "foundation/http/byte_ranges.h"

#include <gtest/gtest.h>

#include <string>

TEST(ByteRangesTest, ParseRangeReadsPairsOpenEndsAndSuffixesAndStopsAtAMalformedPiece) {
    struct Case {
        const char* value;
        int result;
        std::vector<vorn::ByteRange> ranges;
    } cases[] = {
        {"bytes=0-499,500-,-200", 1, {{0, 499}, {500, -1}, {-1, 200}}},
        {"bytes=0-499", 1, {{0, 499}}},
        {"bytes", 110, {}},
        {"bytes=-0", 110, {}},
        {"bytes=5", 110, {}},
        {"bytes=", 110, {}},
        {"bytes=abc-", 1, {{0, -1}}},
        {"bytes=1-2,x", 110, {{1, 2}}},
    };
    for (const Case& c : cases) {
        std::string unit;
        vorn::ByteRangeList ranges;
        EXPECT_EQ(vorn::ParseRange(c.value, &unit, &ranges), c.result) << c.value;
        EXPECT_EQ(std::vector<vorn::ByteRange>(ranges.begin(), ranges.end()), c.ranges) << c.value;
        if (c.result == 1) {
            EXPECT_EQ(unit, "bytes");
        }
    }
}
