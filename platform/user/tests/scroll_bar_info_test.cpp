// GetScrollBarInfo for a window's own scroll bars: the bar's screen rectangle, the arrow length,
// the thumb's ends from the bar's start as the bar's range, page and position place it, the
// states of a hidden bar and of a bar whose page holds the whole range, and the refusals.
#include <gtest/gtest.h>

#include "test_windows.h"

namespace {

using namespace usertest;

class ScrollBarInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestClass("ScrollInfoWindow", 0, GetSysColorBrush(COLOR_WINDOW));
        top_ = CreateWindowEx(0, "ScrollInfoWindow", "top", WS_POPUP | WS_VISIBLE, 20, 30, 300, 300,
                              nullptr, nullptr, TestInstance(), nullptr);
        Pump();
    }
    void TearDown() override { DestroyAllWindows(); }
    static SCROLLBARINFO Info(HWND w, LONG object) {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetScrollBarInfo(w, object, &info));
        return info;
    }
    HWND top_ = nullptr;
};

TEST_F(ScrollBarInfoTest, VerticalBarGivesItsRectangleArrowsAndThumb) {
    // Client 100 x 117 beside a 17-pixel bar: the bar is 117 high with 17-pixel arrows.
    HWND w = CreateWindowEx(0, "ScrollInfoWindow", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 20,
                            117, 117, top_, nullptr, TestInstance(), nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 50, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    SCROLLBARINFO info = Info(w, OBJID_VSCROLL);
    EXPECT_EQ(info.rcScrollBar, (RECT{20 + 10 + 100, 30 + 20, 20 + 10 + 117, 30 + 20 + 117}));
    EXPECT_EQ(info.dxyLineButton, 17);
    // A track of 83 pixels, half of it thumb.
    EXPECT_EQ(info.xyThumbTop, 17);
    EXPECT_EQ(info.xyThumbBottom, 17 + 41);
    EXPECT_EQ(info.rgstate[0], 0u);
    si.fMask = SIF_POS;
    si.nPos = 50;
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    info = Info(w, OBJID_VSCROLL);
    EXPECT_EQ(info.xyThumbBottom, 117 - 17);  // at the end of the track
    EXPECT_EQ(info.xyThumbTop, 117 - 17 - 41);
}

TEST_F(ScrollBarInfoTest, HorizontalHiddenAndFullBars) {
    HWND w = CreateWindowEx(0, "ScrollInfoWindow", "", WS_CHILD | WS_VISIBLE | WS_HSCROLL, 0, 0,
                            200, 60, top_, nullptr, TestInstance(), nullptr);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 399, 200, 100, 0};
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
    SCROLLBARINFO info = Info(w, OBJID_HSCROLL);
    EXPECT_EQ(info.rcScrollBar, (RECT{20, 30 + 43, 220, 30 + 60}));
    EXPECT_EQ(info.dxyLineButton, 17);
    EXPECT_EQ(info.xyThumbBottom - info.xyThumbTop, (200 - 34) / 2);
    // The window has no vertical bar.
    info = Info(w, OBJID_VSCROLL);
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_INVISIBLE);
    // A page that holds the whole range leaves no thumb (the bar goes, as it is not needed).
    si.nPage = 400;
    SetScrollInfo(w, SB_HORZ, &si, TRUE);
    info = Info(w, OBJID_HSCROLL);
    EXPECT_TRUE(info.rgstate[0] & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE));
    EXPECT_EQ(info.xyThumbTop, 0);
    EXPECT_EQ(info.xyThumbBottom, 0);
}

TEST_F(ScrollBarInfoTest, RefusesOtherObjectsSizesAndWindows) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetScrollBarInfo(top_, OBJID_CLIENT, &info));
    EXPECT_FALSE(GetScrollBarInfo(nullptr, OBJID_VSCROLL, &info));
    EXPECT_FALSE(GetScrollBarInfo(top_, OBJID_VSCROLL, nullptr));
    info.cbSize = 4;
    EXPECT_FALSE(GetScrollBarInfo(top_, OBJID_VSCROLL, &info));
}

}  // namespace
