// The MDI child frame: the styles and the window class it makes itself with, the centre frame as
// its only pane (control id, text, code 17 on the view bus), and view event 1 from another window
// reaching the centre frame through the bus and showing the page with its title.
#include <gtest/gtest.h>

#include <string>

#include "centre_fixture.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_child_frame.h"
#include "platform/frame_wnd.h"
#include "platform/window.h"

namespace centre_test {
namespace {

class ChildFrameTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        frame_ = new CMDIFrameWnd;
        ASSERT_TRUE(frame_->Create(nullptr, "Tarvex", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 1000, 680)));
        child_ = new CHqChildFrame;
        ASSERT_TRUE(child_->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 900, 600), frame_));
        child_->MDIMaximize();
        display->PumpUntilIdle();
    }
    void TearDown() override {
        if (frame_ != nullptr && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
        CentreTest::TearDown();
    }

    CMDIFrameWnd* frame_ = nullptr;  // deletes itself with its window
    CHqChildFrame* child_ = nullptr;
};

TEST_F(ChildFrameTest, TheChildFrameDropsItsCaptionEdgesAndClassResources) {
    const DWORD style = child_->GetStyle();
    EXPECT_EQ(style & CHqChildFrame::kRemovedStyles, 0u);
    EXPECT_NE(style & WS_CHILD, 0u);
    EXPECT_EQ(child_->GetExStyle() & CHqChildFrame::kRemovedExStyles, 0u);
    char name[64] = {};
    ASSERT_GT(::GetClassName(child_->m_hWnd, name, sizeof name), 0);
    WNDCLASS wc{};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), name, &wc));
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.hIcon, nullptr);

    CREATESTRUCT cs{};
    cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    cs.dwExStyle = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_TOPMOST;
    struct Probe : CHqChildFrame {
        using CHqChildFrame::PreCreateWindow;
    } probe;
    ASSERT_TRUE(probe.PreCreateWindow(cs));
    EXPECT_EQ(static_cast<DWORD>(cs.style) & 0xCF0000u, 0u);
    EXPECT_NE(static_cast<DWORD>(cs.style) & WS_VISIBLE, 0u);
    EXPECT_EQ(cs.dwExStyle, static_cast<DWORD>(WS_EX_TOPMOST));
    EXPECT_STREQ(cs.lpszClass, name);
}

TEST_F(ChildFrameTest, TheCentreFrameIsTheOnlyPaneAndCode17) {
    CHqCenterView& centre = child_->GetCenterView();
    ASSERT_TRUE(::IsWindow(centre.m_hWnd));
    EXPECT_EQ(::GetParent(centre.m_hWnd), child_->m_hWnd);
    EXPECT_EQ(centre.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(GetViewWindow(kViewCodeCenterView), centre.m_hWnd);
    char text[128] = {};
    ::GetWindowText(centre.m_hWnd, text, sizeof text);
    EXPECT_EQ(std::string(text), texts.LoadText(34732));
    EXPECT_FALSE(std::string(text).empty());
    EXPECT_EQ(centre.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    // The pane fills the child frame's client area.
    CRect client, pane;
    child_->GetClientRect(&client);
    centre.GetWindowRect(&pane);
    child_->ScreenToClient(&pane);
    EXPECT_EQ(pane, client);
}

TEST_F(ChildFrameTest, ViewEvent1FromATreePaneShowsThePageWithItsTitle) {
    CWnd pane;  // the sender, a window of its own at code 6
    ASSERT_TRUE(pane.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(kViewCodeMonitorTree, pane.m_hWnd);
    ShowPageData data{6, 19, "Core switch", nullptr};
    EXPECT_EQ(FireViewEvent(&data, kViewEventShowPage, pane.m_hWnd, kViewCodeMonitorTree), 1);
    display->PumpUntilIdle();
    CHqCenterChildView* page = child_->GetCenterView().FindPage(19);
    ASSERT_TRUE(::IsWindow(page->m_hWnd));
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_EQ(std::string(page->GetTitleText()), "Core switch");
    EXPECT_EQ(child_->GetCenterView().GetCurrentCode(), 19);
    // Page 19's title strip is on the screen: the strip's image under the title's right end.
    EXPECT_EQ(Pixel(page->m_hWnd, 600, 3), RGB(0xD6, 0xE2, 0xEE));
    bool text = false;
    for (int x = 10; x < 80 && !text; ++x)
        for (int y = 9; y < 30 && !text; ++y)
            text = Pixel(page->m_hWnd, x, y) == SkinRgb("MAINMENU_TEXT");
    EXPECT_TRUE(text);
    Shot("centre-child-frame-page-19");
    pane.DestroyWindow();
}

}  // namespace
}  // namespace centre_test
