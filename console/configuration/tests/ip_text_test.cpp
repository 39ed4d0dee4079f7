// Dotted-decimal addresses read strictly into host-order numbers and written back.
#include "console/configuration/ip_text.h"

#include <gtest/gtest.h>

namespace ip_text_test {

TEST(IpTextTest, OnlyFourDecimalFieldsOfAtMost255AreAnAddress) {
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t address;
    } cases[] = {
        {"10.1.2.3", true, 0x0A010203},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"192.168.001.010", true, 0xC0A8010A},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.4 ", false, 0},
        {"1.2.3.-4", false, 0},
        {"+1.2.3.4", false, 0},
        {"1.2.3.0004", false, 0},
        {"", false, 0},
        {"a.b.c.d", false, 0},
        {"1.2.3.4\n", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t address = 0x12345678;
        EXPECT_EQ(ParseIpText(c.text, address), c.valid) << c.text;
        EXPECT_EQ(address, c.valid ? c.address : 0x12345678u) << c.text;
        if (c.valid) {
            std::uint32_t again = 0;
            ASSERT_TRUE(ParseIpText(FormatIpText(address), again));
            EXPECT_EQ(again, address);
        }
    }
    EXPECT_EQ(FormatIpText(0xC0A8010A), "192.168.1.10");
}

}  // namespace ip_text_test
