#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "rollup/rollup.h"

TEST(RollupTest, StateCodesMapToDisplayStates) {
    struct Case {
        std::int32_t code;
        std::int32_t shown;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3},  {5, 5},   {0, 0},       {4, 0},
                          {6, 0}, {7, 0}, {-1, 0}, {100, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZqSrcDataToShowStat(c.code, 0), c.shown) << c.code;
        // The reserved argument changes nothing.
        EXPECT_EQ(ZqSrcDataToShowStat(c.code, 9), c.shown) << c.code;
    }
}

TEST(RollupTest, StoredStatesComeBackUnchanged) {
    for (std::int32_t stored : {0, 1, 2, 3, 4, 5, 17, -3, INT_MAX, INT_MIN})
        EXPECT_EQ(ZqSaveDataToSrcStat(stored), stored);
}

TEST(RollupTest, StoredStatesShowAsTheirCodesDo) {
    for (std::int32_t stored : {0, 1, 2, 3, 4, 5, 6, -1, INT_MAX, INT_MIN})
        EXPECT_EQ(ZqSaveDataToShowStat(stored), ZqSrcDataToShowStat(stored, 0)) << stored;
    EXPECT_EQ(ZqSaveDataToShowStat(3), 3);
    EXPECT_EQ(ZqSaveDataToShowStat(4), kRollupShowWhite);
}
