// Progress bar: ranges, positions (clamped), steps wrapping past the end, colours and the drawn
// bar, the error and paused states, and the marquee.
#include <gtest/gtest.h>

#include <vector>

#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

// Sends progress bar messages to a control and checks three things: the value each message
// returns, the state read back afterwards and the pixels drawn. Setters mostly answer with the
// value they replace, so the tests are chains in which a step depends on the ones before it. The
// marquee test moves time forward with Advance and looks at where the coloured pixels are.
class ProgressTest : public ControlTest {};

TEST_F(ProgressTest, RangePositionAndSteps) {
    HWND p = Child(PROGRESS_CLASS, "", PBS_SMOOTH, 10, 10, 102, 20, 1);
    // TRUE asks for the low end and FALSE for the high end; the null lParam means no PBRANGE is
    // filled.
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessage(p, PBM_GETRANGE, FALSE, 0), 100);
    // The steps run on one bar, so reordering them changes the expected values. For position
    // messages result is the old position, for PBM_SETSTEP the old step, and for the range
    // messages the old range with its low end in the low word.
    struct Step {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
        int pos;
    };
    // Positions set directly are clamped: 500 becomes 100 and -5 becomes 0. A step wraps instead:
    // 98 + 4 = 102 is past 100 and lands on 2. Narrowing the range to 10..20 pulls position 0 up
    // to 10, and 0..50 leaves it there.
    const Step steps[] = {
        {PBM_SETPOS, 30, 0, 0, 30},
        {PBM_DELTAPOS, 25, 0, 30, 55},
        {PBM_SETPOS, 500, 0, 55, 100},
        {PBM_SETPOS, 90, 0, 100, 90},
        {PBM_SETSTEP, 4, 0, 10, 90},
        {PBM_STEPIT, 0, 0, 90, 94},
        {PBM_STEPIT, 0, 0, 94, 98},
        {PBM_STEPIT, 0, 0, 98, 2},
        {PBM_SETPOS, static_cast<WPARAM>(-5), 0, 2, 0},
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
    EXPECT_EQ(SendMessage(p, PBM_SETBARCOLOR, 0, RGB(200, 0, 0)),
              static_cast<LRESULT>(CLR_DEFAULT));
    EXPECT_EQ(SendMessage(p, PBM_SETBKCOLOR, 0, RGB(0, 0, 200)), static_cast<LRESULT>(CLR_DEFAULT));
    SendMessage(p, PBM_SETPOS, 50, 0);
    EXPECT_EQ(Pixel(p, 20, 10), RGB(200, 0, 0));  // filled half
    EXPECT_EQ(Pixel(p, 80, 10), RGB(0, 0, 200));  // empty half
    SendMessage(p, PBM_SETPOS, 100, 0);
    EXPECT_EQ(Pixel(p, 80, 10), RGB(200, 0, 0));
    // CLR_DEFAULT drops the set colour and returns it; the bar is then drawn in the system
    // highlight colour.
    EXPECT_EQ(SendMessage(p, PBM_SETBARCOLOR, 0, CLR_DEFAULT),
              static_cast<LRESULT>(RGB(200, 0, 0)));
    EXPECT_EQ(Pixel(p, 80, 10), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ProgressTest, StatesColourTheBar) {
    HWND p = Child(PROGRESS_CLASS, "", PBS_SMOOTH, 10, 10, 102, 20, 3);
    SendMessage(p, PBM_SETBARCOLOR, 0, RGB(0, 150, 0));
    SendMessage(p, PBM_SETPOS, 100, 0);
    EXPECT_EQ(SendMessage(p, PBM_GETSTATE, 0, 0), static_cast<LRESULT>(PBST_NORMAL));
    // The error and paused colours cover the bar's own colour without replacing it, so green is
    // back as soon as the state is normal again.
    const struct {
        WPARAM state;
        LRESULT answer;  // the previous state, 0 when refused
        COLORREF bar;
    } steps[] = {
        {PBST_ERROR, PBST_NORMAL, RGB(210, 0, 0)},
        {PBST_PAUSED, PBST_ERROR, RGB(220, 180, 0)},
        {7, 0, RGB(220, 180, 0)},  // not a state: refused, nothing changes
        {PBST_NORMAL, PBST_PAUSED, RGB(0, 150, 0)},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(SendMessage(p, PBM_SETSTATE, s.state, 0), s.answer) << s.state;
        EXPECT_EQ(Pixel(p, 50, 10), s.bar) << s.state;
    }
    EXPECT_EQ(SendMessage(p, PBM_GETBARCOLOR, 0, 0), static_cast<LRESULT>(RGB(0, 150, 0)));
    EXPECT_EQ(SendMessage(p, PBM_GETSTEP, 0, 0), 10);
}

TEST_F(ProgressTest, MarqueeMovesABlockOnTheTimer) {
    HWND p = Child(PROGRESS_CLASS, "", PBS_SMOOTH | PBS_MARQUEE, 10, 10, 102, 20, 4);
    SendMessage(p, PBM_SETBARCOLOR, 0, RGB(200, 0, 0));
    SendMessage(p, PBM_SETBKCOLOR, 0, RGB(0, 0, 200));
    // Collects the x positions in bar colour along one line. The row starts at x = 1, hence the
    // index x - 1.
    auto filled = [&] {
        std::vector<int> xs;
        const std::vector<COLORREF> row = PixelRow(p, 10, 1, 101);
        for (int x = 1; x < 101; ++x)
            if (row[x - 1] == RGB(200, 0, 0)) xs.push_back(x);
        return xs;
    };
    EXPECT_EQ(SendMessage(p, PBM_SETMARQUEE, TRUE, 50), TRUE);
    std::vector<int> seen;
    for (int tick = 0; tick < 12; ++tick) {
        // Advances by exactly the marquee's interval, so each pass allows one timer step.
        Advance(50);
        std::vector<int> now = filled();
        ASSERT_LE(now.size(), 25u) << tick;  // a block, not the whole bar
        // A tick may show no block at all; it is skipped, and at least four sightings are asked
        // for below.
        if (!now.empty()) seen.push_back(now.front());
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_GT(seen.back(), seen.front());  // the block travels

    // Stopped, the bar is empty again and stays so.
    EXPECT_EQ(SendMessage(p, PBM_SETMARQUEE, FALSE, 0), TRUE);
    Advance(200);
    EXPECT_TRUE(filled().empty());

    // Without PBS_MARQUEE the bar shows its position.
    HWND plain = Child(PROGRESS_CLASS, "", PBS_SMOOTH, 10, 40, 102, 20, 5);
    SendMessage(plain, PBM_SETBARCOLOR, 0, RGB(200, 0, 0));
    SendMessage(plain, PBM_SETMARQUEE, TRUE, 50);
    Advance(200);
    // The position was never set and is still 0, so the middle must not have the bar's colour even
    // after the marquee was asked for.
    EXPECT_NE(Pixel(plain, 50, 10), RGB(200, 0, 0));
}

}  // namespace
