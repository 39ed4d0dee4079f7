// CProgressCtrl over a live control on the headless display.
#include "platform/progress_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class ProgressCtrlTest : public ControlClassesTest {};

// ---- Progress bar
// ---------------------------------------------------------------------------------

TEST_F(ProgressCtrlTest, ProgressRangePositionStepAndColours) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, Box(10, 10, 200, 20), &host_, kFirstId));
    progress.SetRange32(0, 200000);
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 200000);
    progress.SetRange(5, 300);
    progress.GetRange(low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 300);

    struct Step {
        const char* name;
        std::function<int()> call;
        int returned;
        int pos;
    };
    const std::vector<Step> steps = {
        {"SetPos", [&] { return progress.SetPos(50); }, 5, 50},
        {"OffsetPos", [&] { return progress.OffsetPos(25); }, 50, 75},
        {"SetStep", [&] { return progress.SetStep(20); }, 10, 75},
        {"StepIt", [&] { return progress.StepIt(); }, 75, 95},
        {"SetPos past the end", [&] { return progress.SetPos(999); }, 95, 300},
        {"OffsetPos below the start", [&] { return progress.OffsetPos(-1000); }, 300, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.call(), s.returned);
        EXPECT_EQ(progress.GetPos(), s.pos);
    }

    EXPECT_EQ(progress.SetBarColor(RGB(0, 128, 0)), CLR_DEFAULT);
    EXPECT_EQ(progress.SetBarColor(RGB(200, 0, 0)), RGB(0, 128, 0));
    EXPECT_EQ(progress.SetBkColor(RGB(255, 255, 255)), CLR_DEFAULT);
    EXPECT_EQ(progress.SetBkColor(CLR_DEFAULT), RGB(255, 255, 255));
    EXPECT_EQ(progress.GetBarColor(), RGB(200, 0, 0));
    EXPECT_EQ(progress.GetBkColor(), CLR_DEFAULT);
    EXPECT_EQ(progress.GetStep(), 20);
    progress.SetPos(300);
    progress.UpdateWindow();
    Pump();
    EXPECT_EQ(PixelOf(progress, 100, 10), RGB(200, 0, 0));

    // The error state paints over the bar colour until the normal state is back.
    EXPECT_EQ(progress.SetState(static_cast<int>(PBST_ERROR)), static_cast<int>(PBST_NORMAL));
    EXPECT_EQ(progress.SetState(42), 0);
    EXPECT_EQ(progress.GetState(), static_cast<int>(PBST_ERROR));
    progress.UpdateWindow();
    Pump();
    EXPECT_NE(PixelOf(progress, 100, 10), RGB(200, 0, 0));
    EXPECT_EQ(progress.SetState(static_cast<int>(PBST_NORMAL)), static_cast<int>(PBST_ERROR));
    progress.UpdateWindow();
    Pump();
    EXPECT_EQ(PixelOf(progress, 100, 10), RGB(200, 0, 0));
}

}  // namespace
