// Progress bar: ranges, positions (clamped), steps wrapping past the end, colours and the drawn bar.
#include <gtest/gtest.h>

#include "button_test_parent.h"

using namespace buttonstest;

namespace {

class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, RangePositionAndSteps) {
    HWND p = Child(PROGRESS_CLASS, "", PBS_SMOOTH, 10, 10, 102, 20, 1);
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, FALSE, 0), 100);
    struct Step {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
        int pos;
    };
    const Step steps[] = {
        {PBM_SETPOS, 30, 0, 0, 30},        {PBM_DELTAPOS, 25, 0, 30, 55},  {PBM_SETPOS, 500, 0, 55, 100},
        {PBM_SETPOS, 90, 0, 100, 90},      {PBM_SETSTEP, 4, 0, 10, 90},    {PBM_STEPIT, 0, 0, 90, 94},
        {PBM_STEPIT, 0, 0, 94, 98},        {PBM_STEPIT, 0, 0, 98, 2},      {PBM_SETPOS, static_cast<WPARAM>(-5), 0, 2, 0},
        {PBM_SETRANGE32, 10, 20, MAKELONG(0, 100), 10},
        {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(10, 20), 10},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(SendMessage(p, s.msg, s.wp, s.lp), s.result) << "step " << i;
        EXPECT_EQ(SendMessage(p, PBM_GETPOS, 0, 0), s.pos) << "step " << i;
    }
    PBRANGE range{};
    SendMessage(p, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 50);
}

TEST_F(ProgressTest, ColoursAndBar) {
    HWND p = Child(PROGRESS_CLASS, "", PBS_SMOOTH, 10, 10, 102, 20, 2);
    EXPECT_EQ(SendMessage(p, PBM_SETBARCOLOR, 0, RGB(200, 0, 0)), static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(SendMessage(p, PBM_SETBKCOLOR, 0, RGB(0, 0, 200)), static_cast<LRESULT>(CLR_DEFAULT));
    SendMessage(p, PBM_SETPOS, 50, 0);
    EXPECT_EQ(Pixel(p, 20, 10), RGB(200, 0, 0));   // filled half
    EXPECT_EQ(Pixel(p, 80, 10), RGB(0, 0, 200));   // empty half
    SendMessage(p, PBM_SETPOS, 100, 0);
    EXPECT_EQ(Pixel(p, 80, 10), RGB(200, 0, 0));
    EXPECT_EQ(SendMessage(p, PBM_SETBARCOLOR, 0, CLR_DEFAULT), static_cast<LRESULT>(RGB(200, 0, 0)));
    EXPECT_EQ(Pixel(p, 80, 10), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
