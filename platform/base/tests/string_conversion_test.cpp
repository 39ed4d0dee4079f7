/*
 * Covers the CW2A and CA2W converters between wide and code-page text. They use the process page
 * unless a page is named, and they report an unusable page by throwing CAtlException.
 */
#include "platform/string_conversion.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringConversionTest, ConvertsThroughTheNamedOrThreadPage) {
    UINT saved = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    // The converter is a temporary that lives until the end of the full expression, so the pointer
    // is used inside the check and not stored.
    EXPECT_STREQ(static_cast<LPCSTR>(CW2A(u"\u4f60\u597d")), "\xc4\xe3\xba\xc3");
    EXPECT_STREQ(static_cast<LPCSTR>(CW2A(u"\u4f60\u597d", CP_UTF8)), "\xe4\xbd\xa0\xe5\xa5\xbd");
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(CA2W("\xc4\xe3\xba\xc3"))), u"\u4f60\u597d");
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(CA2W("\xe4\xbd\xa0", CP_UTF8))), u"\u4f60");
    // Characters the page cannot hold become '?', which is not a failure.
    EXPECT_STREQ(static_cast<LPCSTR>(CW2A(u"a\u0e01")), "a?");
    tarvex::set_ansi_code_page(saved);
}

TEST(StringConversionTest, NullEmptyAndFailure) {
    // Null stays null and does not become an empty string, so callers can still tell the two
    // apart.
    EXPECT_EQ(static_cast<LPCSTR>(CW2A(nullptr)), nullptr);
    EXPECT_EQ(static_cast<LPCWSTR>(CA2W(nullptr)), nullptr);
    EXPECT_STREQ(static_cast<LPCSTR>(CW2A(u"")), "");
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(CA2W(""))), u"");
    EXPECT_STREQ(static_cast<LPCSTR>(CW2A(u"ab\0cd")), "ab");  // up to the first NUL
    // Written as try and catch, not EXPECT_THROW, because the exception's result code is inspected
    // too.
    try {
        CW2A bad(u"x", 12345);
        ADD_FAILURE() << "an unknown code page converted";
    } catch (const CAtlException& e) {
        EXPECT_TRUE(FAILED(e.m_hr));
    }
    EXPECT_THROW(CA2W("x", 12345), CAtlException);
}
