// The re-layout of a resizable dialog's children: every flag set the dialogs use against hand
// computed rectangles, references of zero width or height, and one child moved for real on the
// headless screen.
#include "console/configuration/scale_child_rect.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display.h"
#include "platform/wnd.h"

namespace scale_child_rect_test {

struct Rect {
    LONG left, top, right, bottom;
};

RECT Make(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

testing::AssertionResult Same(const RECT& got, const Rect& want) {
    if (got.left == want.left && got.top == want.top && got.right == want.right &&
        got.bottom == want.bottom)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got {" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom
           << "}, want {" << want.left << ", " << want.top << ", " << want.right << ", "
           << want.bottom << "}";
}

TEST(ScaleChildRectTest, FlagSetsFollowTheArithmetic) {
    // A 400 x 300 client area becomes 500 x 250; the child {100, 60, 200, 280}.
    // Scaled: left 125, top 50, right 250, bottom 233 (70000 / 300 truncated).
    struct Case {
        unsigned flags;
        Rect want;
    } cases[] = {
        {0, {125, 50, 250, 233}},
        {kScaleStretch, {100, 60, 300, 230}},            // 15: stretches, bottom up by 50
        {kScaleFollowRight, {200, 60, 300, 280}},        // 54: 100 to the right, size and top kept
        {kScaleFollowCorner, {200, 10, 300, 230}},       // 58: with the bottom-right corner
        {kScaleStretchWidth, {100, 60, 300, 280}},       // 39
        {kScaleFollowBottom, {125, 10, 250, 230}},       // 40
        {kScaleRightEdge, {100, 60, 250, 280}},          // 53: keep width alone does nothing
        {kScaleRightEdgeAtBottom, {100, 10, 250, 230}},  // 57
        // Keep top, anchor bottom, keep height: the bottom follows the client's bottom first,
        // then is set back from the kept top, so the child does not move vertically.
        {kScaleKeepTop | kScaleAnchorBottom | kScaleKeepHeight, {125, 60, 250, 280}},
        {kScaleKeepWidth, {125, 50, 250, 233}},
    };
    const RECT reference{0, 0, 400, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        RECT child{100, 60, 200, 280};
        ScaleChildRect(child, reference, 500, 250, c.flags);
        EXPECT_TRUE(Same(child, c.want));
    }
}

TEST(ScaleChildRectTest, EmptyReferenceLeavesScaledEdgesAndStillMovesAnchoredOnes) {
    struct Case {
        const char* what;
        Rect reference;
        unsigned flags;
        Rect want;
    } cases[] = {
        {"zero width", {0, 0, 0, 300}, 0, {100, 50, 200, 233}},
        {"zero width, anchored", {0, 0, 0, 300}, kScaleStretch, {100, 60, 700, 230}},
        {"zero height", {0, 0, 400, 0}, 0, {125, 60, 250, 280}},
        {"zero height, anchored", {0, 0, 400, 0}, kScaleStretch, {100, 60, 300, 530}},
        {"both zero", {0, 0, 0, 0}, 0, {100, 60, 200, 280}},
        // A reference not at the origin: W = 400, the anchor uses its right edge.
        {"offset reference", {10, 0, 410, 300}, kScaleStretch, {100, 60, 290, 230}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT child{100, 60, 200, 280};
        ScaleChildRect(child, Make(c.reference), 500, 250, c.flags);
        EXPECT_TRUE(Same(child, c.want));
    }
}

TEST(ScaleChildRectTest, DivisionTruncatesTowardZeroWithoutOverflow) {
    const RECT reference{0, 0, 400, 300};
    RECT child{-30, -1, 1000000000, 7};
    ScaleChildRect(child, reference, 500, 250, 0);
    // -37.5 and -0.83 toward zero; the large edge's product needs more than 32 bits.
    EXPECT_TRUE(Same(child, {-37, 0, 1250000000, 5}));
}

TEST(ScaleChildRectTest, ReLayChildMovesTheControlInClientCoordinates) {
    tarvex::display::HeadlessDisplay display(640, 480, RGB(0, 0, 0));
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE | WS_CAPTION, 40, 30,
                                400, 300, nullptr, nullptr));
    CRect client;
    dialog.GetClientRect(&client);
    HWND button =
        ::CreateWindowEx(0, "Button", "OK", WS_CHILD | WS_VISIBLE, client.right - 90, 20, 80, 24,
                         dialog.m_hWnd, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(ReLayChild(dialog, 1, client, client.Width() + 100, client.Height() - 40,
                           kScaleFollowRight));
    CRect moved;
    ::GetWindowRect(button, &moved);
    dialog.ScreenToClient(&moved);
    EXPECT_EQ(moved.left, client.right - 90 + 100);
    EXPECT_EQ(moved.top, 20);
    EXPECT_EQ(moved.Width(), 80);
    EXPECT_EQ(moved.Height(), 24);
    EXPECT_FALSE(ReLayChild(dialog, 2, client, 10, 10, kScaleStretch)) << "no such child";
    dialog.DestroyWindow();
}

}  // namespace scale_child_rect_test
