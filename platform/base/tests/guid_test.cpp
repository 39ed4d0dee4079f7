/*
 * Checks GUID creation and the conversions between the binary structure and its text forms. Text
 * from UuidToStringA is allocated for the caller and goes back through RpcStringFreeA, while
 * StringFromGUID2 fills a buffer the caller supplies.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

TEST(GuidTest, NewGuidsAreRandomVersionFour) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        UUID u;
        ASSERT_EQ(UuidCreate(&u), RPC_S_OK);
        EXPECT_EQ(u.Data3 >> 12, 4);         // version 4
        // The top two bits of this byte must be binary 10; the other six are free.
        EXPECT_EQ(u.Data4[0] & 0xC0, 0x80);  // RFC 4122 variant
        RPC_CSTR text = nullptr;
        ASSERT_EQ(UuidToStringA(&u, &text), RPC_S_OK);
        seen.insert(reinterpret_cast<char*>(text));
        RpcStringFreeA(&text);
        // Freeing also clears the caller's pointer, which is why its address is passed.
        EXPECT_EQ(text, nullptr);
    }
    // A repeated GUID would collapse in the set and leave fewer than 50 entries.
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(CoCreateGuid(nullptr), static_cast<HRESULT>(0x80004003u));  // E_POINTER
}

TEST(GuidTest, TextFormsAndParsing) {
    UUID u;
    std::string text = "0123abcd-4567-89ef-0a1b-2c3d4e5f6a7b";
    ASSERT_EQ(UuidFromStringA(reinterpret_cast<RPC_CSTR>(text.data()), &u), RPC_S_OK);
    EXPECT_EQ(u.Data1, 0x0123abcdu);
    EXPECT_EQ(u.Data2, 0x4567);
    EXPECT_EQ(u.Data3, 0x89ef);
    EXPECT_EQ(u.Data4[0], 0x0a);
    EXPECT_EQ(u.Data4[7], 0x7b);

    RPC_CSTR back = nullptr;
    ASSERT_EQ(UuidToStringA(&u, &back), RPC_S_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(back), text.c_str());
    RpcStringFreeA(&back);

    WCHAR wide[39];
    // The text is 38 characters with braces and dashes, and the size must also cover the NUL: 38
    // fails with 0, and 39 succeeds and returns 39.
    EXPECT_EQ(StringFromGUID2(u, wide, 38), 0);
    ASSERT_EQ(StringFromGUID2(u, wide, 39), 39);
    EXPECT_EQ(std::u16string(wide), u"{0123ABCD-4567-89EF-0A1B-2C3D4E5F6A7B}");

    std::string upper = "0123ABCD-4567-89EF-0A1B-2C3D4E5F6A7B";
    UUID v;
    ASSERT_EQ(UuidFromStringA(reinterpret_cast<RPC_CSTR>(upper.data()), &v), RPC_S_OK);
    // Hex digits are accepted in either case, so both spellings give the same value.
    EXPECT_TRUE(u == v);

    // Bad inputs in order: empty, one digit short, one digit long, a wrong separator, and a letter
    // that is not hex.
    const char* bad[] = {
        "", "0123abcd-4567-89ef-0a1b-2c3d4e5f6a7", "0123abcd-4567-89ef-0a1b-2c3d4e5f6a7bb",
        "0123abcd_4567-89ef-0a1b-2c3d4e5f6a7b", "0123abcg-4567-89ef-0a1b-2c3d4e5f6a7b"};
    for (const char* b : bad) {
        std::string s = b;
        EXPECT_EQ(UuidFromStringA(reinterpret_cast<RPC_CSTR>(s.data()), &v),
                  RPC_S_INVALID_STRING_UUID)
            << b;
    }
    EXPECT_EQ(UuidFromStringA(nullptr, &v), RPC_S_INVALID_STRING_UUID);
}
