/*
 * Checks the basic Windows types and macros: type sizes, colour packing, coordinate packing and
 * MulDiv rounding.
 */
#include "platform/win_types.h"

#include <gtest/gtest.h>

TEST(WinTypesTest, ScalarWidthsFollowTheOriginalModel) {
    // These checks run at compile time, so a wrong width stops the build.
    static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2);
    static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
    static_assert(sizeof(DWORD_PTR) == sizeof(void*) && sizeof(LRESULT) == sizeof(void*));
    static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8);
    SUCCEED();
}

TEST(WinTypesTest, ColorRefIsBlueGreenRed) {
    COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte, so the hex value reads blue, green, red.
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(WinTypesTest, PackedCoordinatesKeepTheirSign) {
    // -5 is stored as 0xFFFB in the low word. GET_X_LPARAM must sign-extend it, or it would read
    // as 65531.
    LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 300);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 300);
    EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
}

TEST(WinTypesTest, MulDivRoundsAndRejects) {
    struct Case {
        int a, b, c, expected;
    };
    // Halves round away from zero: 1*1/2 gives 1 and -1*1/2 gives -1. A zero divisor or an
    // overflowing result gives -1, yet INT32_MAX*2/2 succeeds because the product is held in more
    // than 32 bits.
    const Case cases[] = {
        {9, 96, 72, 12}, {10, 96, 72, 13},      {-10, 96, 72, -13},
        {1, 1, 2, 1},    {-1, 1, 2, -1},        {5, 0, 3, 0},
        {1, 1, 0, -1},   {INT32_MAX, 2, 1, -1}, {INT32_MAX, 2, 2, INT32_MAX},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.expected) << k.a << "*" << k.b << "/" << k.c;
    }
}
