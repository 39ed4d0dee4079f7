#include "foundation/containers/checksum.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ChecksumTest, ChecksumSumsWordsThenTrailingBytes) {
    struct Case {
        std::vector<unsigned char> bytes;
        unsigned int sum;
    } cases[] = {
        {{}, 0u},
        {{1, 0, 0, 0}, 1u},
        {{1, 0, 0, 0, 2}, 3u},
        {{0, 0, 0, 0, 2, 5}, 7u},
        {{0xFF, 0xFF, 0xFF, 0xFF, 1}, 0u},  // wraps
        {{0, 1, 0, 0}, 256u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::Checksum(c.bytes.data(), static_cast<unsigned>(c.bytes.size())), ~c.sum);
}
