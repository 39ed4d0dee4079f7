// The edit scroll bar overlay: its parts from the system's bar information (tables: arrows
// shortened on a short bar, nothing painted below 46 pixels, the thumb where the system's is),
// and on a headless screen: the overlay laid over a multi-line edit's bar, following the thumb
// after a scroll, hidden with the bar, and made for the skinned edit CDSEditEx through the core's
// skin host once RegisterControls() has installed the maker.
#include "console/controls/scroll_bar_ex.h"

#include <gtest/gtest.h>

#include <string>

#include "console/controls/register.h"
#include "console/core/core_data_host.h"
#include "controls_fixture.h"
#include "platform/common_controls.h"
#include "platform/edit.h"
#include "skin/controls/ds_edit_ex.h"

namespace scroll_bar_ex_test {

SCROLLBARINFO Bar(int button, int top, int bottom) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    info.dxyLineButton = button;
    info.xyThumbTop = top;
    info.xyThumbBottom = bottom;
    return info;
}

TEST(ScrollBarExLayoutTest, PartsFollowTheSystemsBar) {
    // A 30-pixel bar: arrows of (30 - 1) / 2 = 14, and too short to paint.
    auto p = CScrollBarEx::Layout(CScrollBarEx::kVertical, 17, 30, Bar(14, 14, 16));
    EXPECT_EQ(CRect(p.firstArrow), CRect(2, 0, 20, 14));
    EXPECT_EQ(CRect(p.secondArrow), CRect(2, 16, 20, 30));
    EXPECT_FALSE(p.painted);
    p = CScrollBarEx::Layout(CScrollBarEx::kVertical, 17, 40, Bar(17, 17, 23));
    EXPECT_FALSE(p.painted);  // an edit 40 pixels high
    p = CScrollBarEx::Layout(CScrollBarEx::kVertical, 17, 120, Bar(17, 30, 70));
    EXPECT_TRUE(p.painted);
    EXPECT_EQ(CRect(p.firstArrow), CRect(2, 0, 20, 17));
    EXPECT_EQ(CRect(p.secondArrow), CRect(2, 103, 20, 120));
    EXPECT_EQ(CRect(p.thumb), CRect(2, 30, 19, 70));
    EXPECT_EQ(CRect(p.grip), CRect(4, 46, 21, 55));
    p = CScrollBarEx::Layout(CScrollBarEx::kHorizontal, 200, 17, Bar(17, 50, 90));
    EXPECT_TRUE(p.painted);
    EXPECT_EQ(CRect(p.firstArrow), CRect(0, 2, 17, 19));
    EXPECT_EQ(CRect(p.secondArrow), CRect(183, 2, 200, 19));
    EXPECT_EQ(CRect(p.thumb), CRect(50, 2, 90, 19));
    EXPECT_EQ(CRect(p.grip), CRect(66, 4, 75, 21));
    EXPECT_FALSE(CScrollBarEx::Layout(CScrollBarEx::kHorizontal, 45, 17, Bar(17, 0, 0)).painted);
}

class ScrollBarExTest : public controls_test::ControlsTest {
protected:
    HWND MakeEdit(int width, int height, int lines) {
        HWND edit = ::CreateWindowEx(
            0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE, 20, 20,
            width, height, parent.m_hWnd, nullptr, nullptr, nullptr);
        std::string text;
        for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\r\n";
        ::SetWindowText(edit, text.c_str());
        display->PumpUntilIdle();
        return edit;
    }
};

TEST_F(ScrollBarExTest, OverlayLiesOverTheBarAndFollowsTheThumb) {
    const HWND edit = MakeEdit(200, 150, 60);
    CScrollBarEx overlay;
    ASSERT_EQ(overlay.Attach(CWnd::FromHandle(edit), CScrollBarEx::kVertical), 1);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(::GetScrollBarInfo(edit, OBJID_VSCROLL, &bar));
    CRect placed;
    overlay.GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(bar.rcScrollBar));
    EXPECT_EQ(::GetDlgCtrlID(overlay.m_hWnd), 0xFFFF);
    EXPECT_TRUE(::GetWindowLong(edit, GWL_STYLE) & WS_CLIPSIBLINGS);
    const int before = overlay.GetBarInfo().xyThumbTop;
    ::SendMessage(edit, WM_VSCROLL, SB_PAGEDOWN, 0);
    overlay.SyncWithOwner();
    EXPECT_GT(overlay.GetBarInfo().xyThumbTop, before);
    EXPECT_EQ(overlay.GetBarInfo().xyThumbTop, [&] {
        ::GetScrollBarInfo(edit, OBJID_VSCROLL, &bar);
        return bar.xyThumbTop;
    }());
    Shot("scroll_bar_ex");
    EXPECT_EQ(overlay.Attach(nullptr, 1), 0);
    CScrollBarEx other;
    EXPECT_EQ(other.Attach(CWnd::FromHandle(edit), 2), 0);
}

TEST_F(ScrollBarExTest, SkinnedEditGetsItsOverlaysFromTheCoresHost) {
    CCoreSkinHost host;
    skin::SetSkinHost(&host);
    SetScrollMirrorFactory(nullptr);
    RegisterControls();
    const HWND edit = MakeEdit(200, 150, 60);
    {
        CDSEditEx skinned;
        ASSERT_TRUE(skinned.SubclassWindow(edit));
        int overlays = 0;
        for (HWND child = ::GetWindow(parent.m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (dynamic_cast<CScrollBarEx*>(CWnd::FromHandlePermanent(child)) != nullptr)
                ++overlays;
        EXPECT_EQ(overlays, 2);
        skinned.UnsubclassWindow();
    }
    ::DestroyWindow(edit);
    SetScrollMirrorFactory(nullptr);
    skin::SetSkinHost(nullptr);
}

}  // namespace scroll_bar_ex_test
