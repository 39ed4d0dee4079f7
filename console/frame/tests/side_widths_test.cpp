// The two sides of the real main frame switched between their tool windows and their collapsed
// bars: whichever of a pair is shown has its own width, and the side is as wide as it.
#include <gtest/gtest.h>

#include <string>

#include "console/core/view_event_bus.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/tool_window_switch.h"
#include "main_frame_fixture.h"
#include "skin/bars/ds_child_wnd.h"

namespace main_frame_test {
namespace {

// Where a window lies in the frame's client area.
CRect PlacedInFrame(const CWnd& frame, HWND window) {
    CRect r;
    ::GetWindowRect(window, &r);
    ::MapWindowPoints(nullptr, frame.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string RectText(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

TEST_F(MainFrameTest, EachSideIsAsWideAsItsShownToolWindowOrCollapsedBar) {
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    struct Step {
        const char* name;
        int hide, show;  // 0: no switch
        int leftCode, leftWidth, rightCode, rightWidth;
    } steps[] = {
        {"as started", 0, 0, 4, 250, 14, 185},
        {"left collapsed", 4, 5, 5, 50, 14, 185},
        {"right collapsed too", 14, 15, 5, 50, 15, 50},
        {"left open again", 5, 4, 4, 250, 15, 50},
        {"right open again", 15, 14, 4, 250, 14, 185},
        {"left collapsed once more", 4, 5, 5, 50, 14, 185},
    };
    for (const Step& s : steps) {
        if (s.hide != 0) {
            EXPECT_TRUE(SwitchToolWindows(s.hide, s.show)) << s.name;
        }
        display_->PumpUntilIdle();
        frame->RecalcLayout();
        display_->PumpUntilIdle();
        CRect client = PlacedInFrame(*frame, frame->m_hWndMDIClient);
        struct Side {
            int code, width;
            bool left;
        } sides[] = {{s.leftCode, s.leftWidth, true}, {s.rightCode, s.rightWidth, false}};
        for (const Side& side : sides) {
            const std::string what = std::string(s.name) + ", code " + std::to_string(side.code);
            HWND view = GetViewWindow(side.code);
            ASSERT_NE(view, nullptr) << what;
            HWND container = ::GetParent(view);
            HWND dock = ::GetParent(container);
            EXPECT_TRUE(::IsWindowVisible(view)) << what;
            const CRect placed = PlacedInFrame(*frame, container);
            const CRect docked = PlacedInFrame(*frame, dock);
            EXPECT_EQ(placed.Width(), side.width) << what << " " << RectText(placed);
            EXPECT_EQ(docked.Width(), side.width) << what << " " << RectText(docked);
            EXPECT_EQ(placed.left, docked.left) << what;
            CRect inside;
            ::GetClientRect(container, &inside);
            EXPECT_EQ(PlacedInFrame(*frame, view).Width(), inside.Width())
                << what << ": the view fills its container";
            if (side.left) {
                EXPECT_EQ(placed.left, 0) << what;
                EXPECT_EQ(client.left, side.width) << what;
            } else {
                EXPECT_EQ(placed.right, client.right + side.width) << what;
            }
        }
        // The other window of each pair is hidden.
        for (int code : {4, 5, 14, 15}) {
            if (code == s.leftCode || code == s.rightCode) continue;
            EXPECT_FALSE(::IsWindowVisible(GetViewWindow(code))) << s.name << ", code " << code;
        }
    }
    Screenshot("main_frame_left_collapsed");
}

// The right pane's width range follows the language the console starts in (185-200 in English,
// 135-200 in Chinese, whose texts are shorter), and the right side opens at its narrowest; the
// collapsed bars are 50 wide in both.
TEST_F(MainFrameTest, TheRightPaneWidthFollowsTheInterfaceLanguage) {
    const struct {
        int language;
        int rightMin;
    } cases[] = {{1, 185}, {0, 135}, {1, 185}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WriteIni("[Client]\nlanguage=" + std::to_string(c.language) + "\nwritelog=1\n");
        CHqMainFrame* frame = Start();
        ASSERT_NE(frame, nullptr) << stderr_;
        const struct {
            int code, widthMin, widthMax;
        } windows[] = {{14, c.rightMin, 200}, {15, 50, 50}, {5, 50, 50}};
        for (const auto& w : windows) {
            auto* view =
                dynamic_cast<CDSChildWnd*>(CWnd::FromHandlePermanent(GetViewWindow(w.code)));
            ASSERT_NE(view, nullptr) << w.code;
            int lo = 0, hi = 0;
            view->GetWidthRange(lo, hi);
            EXPECT_EQ(lo, w.widthMin) << w.code;
            EXPECT_EQ(hi, w.widthMax) << w.code;
        }
        frame->RecalcLayout();
        display_->PumpUntilIdle();
        const CRect placed = PlacedInFrame(*frame, ::GetParent(GetViewWindow(kViewCodeRightView)));
        EXPECT_EQ(placed.Width(), c.rightMin);
        StopConsole();
    }
}

}  // namespace
}  // namespace main_frame_test
