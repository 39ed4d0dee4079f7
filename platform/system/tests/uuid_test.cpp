/*
 * Checks the lower-case and braced upper-case text forms of an id, first on a fixed GUID and then
 * on newly created ones, whose shape matches_form verifies.
 */
#include "platform/uuid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

// Letters must have the case asked for, while digits pass either way: with upper false, 'a' passes
// and 'A' fails.
bool matches_form(const std::string& s, bool upper) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(s[i])) ||
                   (std::isalpha(static_cast<unsigned char>(s[i])) &&
                    (std::isupper(static_cast<unsigned char>(s[i])) != 0) != upper)) {
            return false;
        }
    }
    return true;
}

TEST(UuidTest, KnownIdFormatsInBothForms) {
    GUID g{0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
    EXPECT_EQ(tarvex::uuid_to_string(g), "6b29fc40-ca47-1067-b31d-00dd010662da");
    EXPECT_EQ(tarvex::guid_to_braced_string(g), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
}

TEST(UuidTest, NewIdsAreRandomVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string s = tarvex::create_uuid_string();
        EXPECT_TRUE(matches_form(s, false)) << s;
        // Position 14 opens the third group and holds the version digit.
        EXPECT_EQ(s[14], '4') << s;
        // Position 19 opens the fourth group, whose top two bits are 10, which leaves 8, 9, a or
        // b.
        EXPECT_NE(std::string("89ab").find(s[19]), std::string::npos) << s;
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 200u);
    std::string braced = tarvex::create_guid_text();
    ASSERT_EQ(braced.size(), 38u);
    EXPECT_EQ(braced.front(), '{');
    EXPECT_EQ(braced.back(), '}');
    // Dropping the two braces leaves 38 - 2 = 36 characters to check.
    EXPECT_TRUE(matches_form(braced.substr(1, 36), true)) << braced;
}

}  // namespace
