// CSpinButtonCtrl over a live control on the headless display.
#include "platform/spin_button_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class SpinButtonCtrlTest : public ControlClassesTest {};

// ---- Spin button
// ----------------------------------------------------------------------------------

TEST_F(SpinButtonCtrlTest, SpinRangesPositionsAndBuddy) {
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(10, 10, 80, 22), &host_, kFirstId));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS, Box(90, 10, 16, 22),
                            &host_, kFirstId + 1));

    spin.SetRange(-10, 50);
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 50);
    EXPECT_EQ(spin.GetRange(), static_cast<DWORD>(MAKELONG(50, static_cast<WORD>(-10))));

    spin.SetRange32(-1000, 250000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -1000);
    EXPECT_EQ(upper, 250000);

    EXPECT_EQ(spin.GetBuddy(), nullptr);
    EXPECT_EQ(spin.SetBuddy(&buddy), nullptr);
    EXPECT_EQ(spin.GetBuddy(), &buddy);

    spin.SetPos32(200000);
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos32(&error), 200000);
    EXPECT_FALSE(error);
    EXPECT_EQ(Text(buddy), "200000") << "UDS_SETBUDDYINT shows the position in the buddy";
    EXPECT_EQ(spin.SetPos32(12), 200000);
    EXPECT_EQ(spin.SetPos(-7), 12);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(spin.GetPos())), -7);
    EXPECT_EQ(HIWORD(spin.GetPos()), 0);

    // A buddy text that is not a number is reported.
    buddy.SetWindowText("abc");
    spin.GetPos32(&error);
    EXPECT_TRUE(error);

    EXPECT_EQ(spin.GetBase(), 10u);
    EXPECT_EQ(spin.SetBase(16), 10);
    EXPECT_EQ(spin.GetBase(), 16u);
    EXPECT_EQ(spin.SetBase(7), 0);
    EXPECT_EQ(spin.GetBase(), 16u);

    UDACCEL steps[2] = {{0, 1}, {2, 10}};
    EXPECT_TRUE(spin.SetAccel(2, steps));
    UDACCEL got[4] = {};
    EXPECT_EQ(spin.GetAccel(4, got), 2u);
    EXPECT_EQ(got[1].nSec, 2u);
    EXPECT_EQ(got[1].nInc, 10u);
    EXPECT_FALSE(spin.SetAccel(0, steps));
    EXPECT_FALSE(spin.SetAccel(2, nullptr));
    EXPECT_EQ(spin.GetAccel(2, nullptr), 0u);
}

}  // namespace
