// CSliderCtrl over a live control on the headless display.
#include "platform/slider_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class SliderCtrlTest : public ControlClassesTest {};

// ---- Slider
// ---------------------------------------------------------------------------------------

TEST_F(SliderCtrlTest, SliderRangePositionAndSizes) {
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, Box(10, 10, 300, 40), &host_, kFirstId));
    // Ranges wider than 16 bits.
    slider.SetRange(-5, 100000);
    int low = 0, high = 0;
    slider.GetRange(low, high);
    EXPECT_EQ(low, -5);
    EXPECT_EQ(high, 100000);
    EXPECT_EQ(slider.GetRangeMin(), -5);
    EXPECT_EQ(slider.GetRangeMax(), 100000);

    struct PosCase {
        int set;
        int get;
    };
    for (PosCase c : {PosCase{70000, 70000}, PosCase{200000, 100000}, PosCase{-50, -5}}) {
        SCOPED_TRACE(c.set);
        slider.SetPos(c.set);
        EXPECT_EQ(slider.GetPos(), c.get);
    }
    slider.SetPos(70000);
    slider.SetRangeMax(50, TRUE);
    EXPECT_EQ(slider.GetPos(), 50) << "the position follows a narrowed range";
    slider.SetRangeMin(10);
    EXPECT_EQ(slider.GetRangeMin(), 10);

    int line = slider.GetLineSize();
    EXPECT_EQ(slider.SetLineSize(4), line);
    EXPECT_EQ(slider.GetLineSize(), 4);
    int page = slider.GetPageSize();
    EXPECT_EQ(slider.SetPageSize(9), page);
    EXPECT_EQ(slider.GetPageSize(), 9);

    CRect channel, thumb;
    slider.GetChannelRect(&channel);
    slider.GetThumbRect(&thumb);
    EXPECT_FALSE(channel.IsRectEmpty());
    EXPECT_FALSE(thumb.IsRectEmpty());
    EXPECT_GE(thumb.CenterPoint().x, channel.left);
    EXPECT_LE(thumb.CenterPoint().x, channel.right);
    slider.GetChannelRect(nullptr);
    slider.GetThumbRect(nullptr);
    EXPECT_GT(slider.GetThumbLength(), 0);
}

TEST_F(SliderCtrlTest, SliderTicksSelectionAndBuddies) {
    CSliderCtrl slider;
    ASSERT_TRUE(
        slider.Create(WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS | TBS_ENABLESELRANGE | TBS_FIXEDLENGTH,
                      Box(100, 10, 300, 40), &host_, kFirstId));
    slider.SetRange(0, 10);
    slider.SetTicFreq(2);
    // Ticks at 2, 4, 6 and 8, and one at each end.
    EXPECT_EQ(slider.GetNumTics(), 6u);
    EXPECT_EQ(slider.GetTic(0), 2);
    EXPECT_EQ(slider.GetTic(3), 8);
    EXPECT_EQ(slider.GetTic(4), -1);
    ASSERT_NE(slider.GetTicArray(), nullptr);
    EXPECT_EQ(slider.GetTicArray()[1], 4u);
    CRect channel;
    slider.GetChannelRect(&channel);
    EXPECT_GT(slider.GetTicPos(0), channel.left);
    EXPECT_LT(slider.GetTicPos(0), slider.GetTicPos(1));
    slider.ClearTics();
    EXPECT_EQ(slider.GetNumTics(), 2u);
    EXPECT_EQ(slider.GetTicArray(), nullptr);
    EXPECT_TRUE(slider.SetTic(5));
    EXPECT_FALSE(slider.SetTic(50));
    EXPECT_EQ(slider.GetNumTics(), 3u);

    struct SelCase {
        int from, to;
        int start, end;
    };
    for (SelCase c : {SelCase{2, 7, 2, 7}, SelCase{-5, 70, 0, 10}}) {
        slider.SetSelection(c.from, c.to);
        int start = 0, end = 0;
        slider.GetSelection(start, end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    slider.ClearSel(TRUE);
    int start = 0, end = 0;
    slider.GetSelection(start, end);
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);

    slider.SetThumbLength(30);
    EXPECT_EQ(slider.GetThumbLength(), 30);

    CStatic low, high;
    ASSERT_TRUE(low.Create("low", WS_VISIBLE, Box(0, 0, 30, 20), &host_, kFirstId + 1));
    ASSERT_TRUE(high.Create("high", WS_VISIBLE, Box(0, 0, 30, 20), &host_, kFirstId + 2));
    EXPECT_EQ(slider.SetBuddy(&low), nullptr);
    EXPECT_EQ(slider.SetBuddy(&high, FALSE), nullptr);
    EXPECT_EQ(slider.GetBuddy(), &low);
    EXPECT_EQ(slider.GetBuddy(FALSE), &high);
    CRect bar, left, right;
    slider.GetWindowRect(&bar);
    low.GetWindowRect(&left);
    high.GetWindowRect(&right);
    EXPECT_LE(left.right, bar.left) << "the left buddy sits before the slider";
    EXPECT_GE(right.left, bar.right) << "the right buddy sits after it";
    EXPECT_EQ(slider.SetBuddy(nullptr), &low);
    EXPECT_EQ(slider.GetBuddy(), nullptr);
}

}  // namespace
