// The monitor tip of the pane's tree over a real document: the pointer resting on an item gives
// the item's own tip text for groups and devices, the built tip for monitors (the lines their
// state brings), once per hovered item until the tree loses the focus, and nothing over a
// wide-area network; pictures of the tip in both languages.
#include <gtest/gtest.h>

#include <string>

#include "arborstore/arborstore.h"
#include "console/core/hq_base_app.h"
#include "console/navigation/device_tree_ctrl.h"
#include "monitor_tree_fixture.h"
#include "skin/controls/ds_paint_target.h"

namespace left_test {
namespace {

class DeviceTreeTipTest : public MonitorTreeTest {
protected:
    // A local template tree with the plug-in data key, and monitors that read their latest
    // values from it (monitor way 1), so a tip needs no log database server.
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(ARB_OpenFile((dir_ / "tip_templates.arb").string().c_str(), treeFile_, 1), 1);
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(treeFile_, key, "PluginData", "", 1), 1);
        ARB_CloseARBHandle(key);
        host_.treeFile = treeFile_;
        for (const char* id : {"1.1.1.1", "1.1.1.2", "1.2.1.1"}) Object(id)->m_nMonitorWay = 1;
    }
    void TearDown() override {
        host_.treeFile = reinterpret_cast<void*>(-1);
        if (treeFile_ != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(treeFile_);
        MonitorTreeTest::TearDown();
    }
    CCommObj* Object(const char* id) {
        CCommObj* object = nullptr;
        EXPECT_EQ(document->FindCommObj(id, object), 0) << id;
        return object;
    }
    // Moves the pointer onto the item's row and lets it rest there; the tip control's text.
    std::string Hover(CHqMonitorTreeView& pane, const char* id) {
        CDeviceTreeCtrl& tree = pane.GetTree();
        RECT r;
        EXPECT_TRUE(tree.LookupItemRect(pane.FindItem(Node(id)), &r)) << id;
        const POINT at{r.left + tree.GetOrigin().x + 40, r.top + tree.GetOrigin().y + 10};
        POINT screen = at;
        ::ClientToScreen(tree.m_hWnd, &screen);
        display->MoveMouse(screen.x, screen.y);
        display->PumpUntilIdle();
        tree.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(at.x, at.y));
        display->PumpUntilIdle();
        return tree.GetShownTip();
    }
    void OpenAll(CHqMonitorTreeView& pane) {
        for (const char* id : {"1.1.1.1", "1.2.1.1"})
            pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                             reinterpret_cast<WPARAM>(Node(id)), 0);
        display->PumpUntilIdle();
    }
    std::string Label(unsigned id) { return Text(id); }

    void* treeFile_ = reinterpret_cast<void*>(-1);
};

TEST_F(DeviceTreeTipTest, TheTipFollowsTheItemKindAndTheMonitorState) {
    CHqMonitorTreeView& pane = MakeView();
    OpenAll(pane);
    CDeviceTreeCtrl& tree = pane.GetTree();
    // Groups and devices: their own tip text.
    EXPECT_EQ(Hover(pane, "1.1"), "Beijing");
    EXPECT_EQ(Hover(pane, "1.2.1"), "edge-router");
    // A fine monitor (state 1): name, values, the state times, no thresholds.
    const std::string ping = Hover(pane, "1.1.1.1");
    EXPECT_EQ(tree.GetTipItem(), pane.FindItem(Node("1.1.1.1")));
    EXPECT_EQ(ping.rfind("ping\r\n\r\n", 0), 0u) << ping;
    const std::string firstLabel = Label(CDeviceTreeCtrl::kTextFirstThreshold);
    const std::string spanLabel = Label(CDeviceTreeCtrl::kTextStateSpan).substr(0, 6);
    ASSERT_FALSE(firstLabel.empty());
    EXPECT_EQ(ping.find(firstLabel), std::string::npos) << ping;
    EXPECT_NE(ping.find(spanLabel), std::string::npos) << ping;
    // A monitor in warning (state 2): the thresholds too.
    const std::string latency = Hover(pane, "1.2.1.1");
    EXPECT_EQ(latency.rfind("latency\r\n\r\n", 0), 0u) << latency;
    EXPECT_NE(latency.find(firstLabel), std::string::npos) << latency;
    EXPECT_LT(latency.find(firstLabel), latency.find(spanLabel)) << latency;
    // A disabled monitor (state 5): name and values only.
    Object("1.2.1.1")->m_nState = 5;
    tree.SendMessage(WM_KILLFOCUS, 0, 0);
    const std::string disabled = Hover(pane, "1.2.1.1");
    EXPECT_EQ(disabled.rfind("latency\r\n\r\n", 0), 0u) << disabled;
    EXPECT_EQ(disabled.find(firstLabel), std::string::npos) << disabled;
    EXPECT_EQ(disabled.find(spanLabel), std::string::npos) << disabled;
}

TEST_F(DeviceTreeTipTest, TheTipIsBuiltOncePerItemUntilTheFocusGoes) {
    CHqMonitorTreeView& pane = MakeView();
    OpenAll(pane);
    CDeviceTreeCtrl& tree = pane.GetTree();
    const std::string first = Hover(pane, "1.2.1.1");
    ASSERT_EQ(first.rfind("latency", 0), 0u) << first;
    // Resting on the same item again keeps the tip, though the monitor changed.
    Object("1.2.1.1")->m_nState = 0;
    EXPECT_EQ(Hover(pane, "1.2.1.1"), first);
    // The focus gone, the tip item is forgotten and the tip is built anew.
    tree.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(tree.GetTipItem(), nullptr);
    const std::string again = Hover(pane, "1.2.1.1");
    EXPECT_NE(again, first);
    EXPECT_EQ(again.rfind("latency\r\n\r\n", 0), 0u) << again;
}

TEST_F(DeviceTreeTipTest, OverAWideAreaNetworkNoTipIsBuilt) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    ASSERT_NE(app, nullptr);
    const int wan = app->m_bWan;
    app->m_bWan = 1;
    {
        CHqMonitorTreeView& pane = MakeView();
        OpenAll(pane);
        const std::string before = pane.GetTree().GetShownTip();
        EXPECT_EQ(Hover(pane, "1.2.1.1"), before);
        EXPECT_EQ(Hover(pane, "1.1"), before);
        EXPECT_EQ(pane.GetTree().GetTipItem(), nullptr);
        view.reset();
        display->PumpUntilIdle();
    }
    app->m_bWan = wan;
}

TEST_F(DeviceTreeTipTest, TheSelectedItemHasTheHoverBackground) {
    CHqMonitorTreeView& pane = MakeView();
    OpenAll(pane);
    CDeviceTreeCtrl& tree = pane.GetTree();
    ASSERT_EQ(tree.GetSelectedItem(), pane.FindItem(Node("1.2.1.1")));
    display->MoveMouse(700, 650);
    display->PumpUntilIdle();
    const DWORD state = tree.GetSelectedItem()->dwState;
    pane.RedrawNow();
    skin::DrawControlNow(&tree);
    RECT view, row;
    tree.GetViewRect(&view);
    ASSERT_TRUE(tree.LookupItemRect(tree.GetSelectedItem(), &row));
    const int top = row.top + tree.GetOrigin().y, height = row.bottom - row.top;
    POINT at{view.right - 3, top + height / 2};
    ::ClientToScreen(tree.m_hWnd, &at);
    const COLORREF seen = display->ReadPixel(at.x, at.y);
    const std::uint32_t argb =
        0xFF000000u | (GetRValue(seen) << 16) | (GetGValue(seen) << 8) | GetBValue(seen);
    const int width = view.right - view.left, x = width - 3, y = height / 2;
    EXPECT_TRUE(SamePixel(argb, DrawnPixel("TOOLBARVIEW_ITEM_BACK_OVER", width, height, x, y)));
    EXPECT_FALSE(SamePixel(argb, DrawnPixel("TOOLBARVIEW_ITEM_BACK_SEL", width, height, x, y)));
    // The marks the drawing borrowed are the tree's again.
    EXPECT_EQ(tree.GetSelectedItem(), pane.FindItem(Node("1.2.1.1")));
    EXPECT_EQ(tree.GetSelectedItem()->dwState, state);
    EXPECT_EQ(tree.GetHotItem(), nullptr);
}

TEST_F(DeviceTreeTipTest, ScreenshotsOfAMonitorTip) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CHqMonitorTreeView& pane = MakeView();
        OpenAll(pane);
        // In warning for a little over an hour, checked a minute ago.
        const vorn::TimeFace now = CHqBaseApp::PeekInstance()->GetServerTime();
        Object("1.2.1.1")->Parts().m_stateSince = now - vorn::TimeSegment(std::int64_t{3725});
        Object("1.2.1.1")->Parts().m_lastCheck = now - vorn::TimeSegment(std::int64_t{60});
        const std::string tip = Hover(pane, "1.2.1.1");
        EXPECT_NE(tip.find(Label(CDeviceTreeCtrl::kTextFirstThreshold)), std::string::npos) << tip;
        // The tip as it pops up under the resting pointer.
        const HWND tipWindow = pane.GetTree().GetTipWindow();
        ASSERT_NE(tipWindow, nullptr);
        ::SendMessage(tipWindow, TTM_POPUP, 0, 0);
        EXPECT_TRUE(::IsWindowVisible(tipWindow));
        Shot(language == 1 ? "monitor_tip_en" : "monitor_tip_zh");
        ::SendMessage(tipWindow, TTM_POP, 0, 0);
        view.reset();
        display->PumpUntilIdle();
    }
}

}  // namespace
}  // namespace left_test
