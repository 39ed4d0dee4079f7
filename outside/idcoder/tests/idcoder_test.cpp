#include "idcoder/idcoder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The codes are part of what the servers store: they must never change.
TEST(IdCoderTest, CodesAreTheFnv1aHashOfTheIdBytes) {
    struct Case {
        const char* id;
        std::uint32_t code;
    };
    const Case cases[] = {
        {"", 0x811C9DC5u},
        {"a", 0xE40C292Cu},
        {"foobar", 0xBF9CF968u},
        {"1", 0x340CA71Cu},
    };
    for (const Case& c : cases) EXPECT_EQ(GetTaskIDCode(c.id), c.code) << c.id;
    EXPECT_EQ(GetTaskIDCode(nullptr), kTaskIDCodeOfEmpty);
}

TEST(IdCoderTest, IdsThatDifferInCaseOrABlankGetDifferentCodes) {
    const char* ids[] = {"1.SD.1.SubMonitor.Ping_1",  "1.SD.1.SubMonitor.ping_1",
                         "1.SD.1.SubMonitor.Ping_1 ", " 1.SD.1.SubMonitor.Ping_1",
                         "1.SD.1.SubMonitor.Ping_10", "1.SD.10.SubMonitor.Ping_1",
                         "1.SD.1.SubMonitor.Ping_2"};
    std::set<std::uint32_t> codes;
    for (const char* id : ids) codes.insert(GetTaskIDCode(id));
    EXPECT_EQ(codes.size(), std::size(ids));
}

TEST(IdCoderTest, BytesAboveAsciiAreHashedAsUnsigned) {
    // 0xE4 ^ basis, times the prime: a signed char would give another code.
    const std::string high("\xE4");
    EXPECT_EQ(GetTaskIDCode(high.c_str()), (kTaskIDCodeOfEmpty ^ 0xE4u) * 0x01000193u);
}

}  // namespace
