// The compact panes of the my-view page on the headless desktop: the window item's text form
// both ways, what a pane embeds for each kind and where, edits and removals stored first (a
// refusal puts the record back), the pane protocol towards the page, and the my-view page with
// panes of pages 60 and 61 and an empty numbered pane, in both languages.
#include "console/pages/view/hq_mini_center_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/my_view.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/pane_factory.h"
#include "console/pages/view/hq_all_device_state_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "console/pages/view/window_item_text.h"
#include "node_pages_fixture.h"

namespace mini_center_test {
namespace {

struct PaneInput {
    UINT message;
    WPARAM wParam;
    bool operator==(const PaneInput&) const = default;
};

// The page a pane speaks to.
class InputRecorder : public CWnd {
public:
    std::vector<PaneInput> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONUP || message == WM_KEYDOWN ||
            message == WM_MOUSEMOVE)
            got.push_back({message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

MyViewWindow Item(int kind, int number, const std::string& name) {
    MyViewWindow item;
    item.m_nViewType = kind;
    item.m_nViewId = number;
    item.m_strId = name;
    return item;
}

TEST(WindowItemTextTest, EveryKindReadsBackAsItWasWritten) {
    struct Case {
        MyViewWindow item;
        std::string text;
    };
    const std::vector<Case> cases{
        {Item(1, 3, ""), "MonitorView.View3"},          {Item(2, 12, ""), "ManageView.View12"},
        {Item(2, -1, ""), "ManageView.View-1"},         {Item(3, -1, "plant.b"), "Visio.plant.b"},
        {Item(4, -1, "maintopo"), "TopoView.maintopo"}, {Item(6, -1, "L7"), "LogicTopo.L7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWindowItem(c.item), c.text);
        MyViewWindow read = Item(0, -1, "");
        ASSERT_TRUE(ReadWindowItem(c.text, read)) << c.text;
        EXPECT_EQ(read.m_nViewType, c.item.m_nViewType) << c.text;
        if (c.item.m_nViewType <= 2)
            EXPECT_EQ(read.m_nViewId, c.item.m_nViewId) << c.text;
        else
            EXPECT_EQ(read.m_strId, c.item.m_strId) << c.text;
    }
    EXPECT_EQ(FormatWindowItem(Item(5, 2, "")), "");
    // Unknown prefixes and texts without a dot leave the item as it was.
    for (const char* text : {"Gis.map1", "ManageView", "", ".View2", "monitorview.View2"}) {
        MyViewWindow read = Item(4, 9, "kept");
        EXPECT_FALSE(ReadWindowItem(text, read)) << text;
        EXPECT_EQ(read.m_nViewType, 4);
        EXPECT_EQ(read.m_nViewId, 9);
        EXPECT_EQ(read.m_strId, "kept");
    }
    // A number that does not parse reads as 0.
    MyViewWindow odd = Item(0, -1, "");
    EXPECT_TRUE(ReadWindowItem("MonitorView.Viewx", odd));
    EXPECT_EQ(odd.m_nViewId, 0);
}

class MiniCenterTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        FillTree();
        ASSERT_TRUE(page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600),
                                &parent, 30));
        view.m_strUserId = "1";
        view.m_strLabel = "Morning round";
    }
    void TearDown() override {
        pane.reset();
        if (page.m_hWnd != nullptr) page.DestroyWindow();
        ClearPaneMakers();
        NodePagesTest::TearDown();
    }

    HqMiniCenterView& MakePane(int index) {
        pane = std::make_unique<HqMiniCenterView>();
        EXPECT_TRUE(pane->CreatePane(&page, index));
        pane->MoveWindow(10, 40, 400, 300, FALSE);
        pane->ShowWindow(SW_SHOW);
        pane->Hooks().currentView = [this] { return &view; };
        pane->Hooks().saveView = [this](HqMyView&) {
            ++saves;
            return saveTakes;
        };
        pane->Hooks().notice = [this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return 6u;
        };
        pane->Hooks().chooseItem = [this](int edit, std::string& text) {
            edits.push_back(std::to_string(edit) + " " + text);
            if (chosen.empty()) return false;
            text = chosen;
            return true;
        };
        return *pane;
    }

    InputRecorder page;
    std::unique_ptr<HqMiniCenterView> pane;
    HqMyView view;
    int saves = 0;
    bool saveTakes = true;
    std::string chosen;
    std::vector<std::string> notices, edits;
};

TEST_F(MiniCenterTest, ManagementAndMonitorItemsEmbedTheirPagesBelowTheTitleStrip) {
    HqMiniCenterView& mini = MakePane(3);
    EXPECT_FALSE(mini.IsBuilt());
    view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(2, -1, "")));
    view.m_windows.back()->m_nWindowNum = 3;
    mini.SetContent(*view.m_windows.back());
    ASSERT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kManageEmbedded);
    EXPECT_TRUE(mini.IsBuilt());
    EXPECT_EQ(mini.GetPaneName(), Text(34793));
    auto* devices = dynamic_cast<HqAllDeviceStateView*>(mini.GetEmbeddedView());
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->ItemNodes().size(), 6u) << "every device of the sample tree";
    EXPECT_EQ(devices->GetDlgCtrlID(), 903);
    CRect r;
    devices->GetWindowRect(&r);
    mini.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(1, -29, 1 + 398, -29 + 328));
    EXPECT_EQ(mini.GetContentWindow(), devices->m_hWnd);

    view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(1, -1, "")));
    view.m_windows.back()->m_nWindowNum = 3;
    mini.SetContent(*view.m_windows.back());
    ASSERT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kMonitorEmbedded);
    auto* monitors = dynamic_cast<HqMonitorView*>(mini.GetEmbeddedView());
    ASSERT_NE(monitors, nullptr);
    EXPECT_TRUE(monitors->AllGroups());
    EXPECT_GT(monitors->List().GetRowCount(), 0);
    EXPECT_EQ(mini.GetPaneName(), Text(34792));

    // Visio, topology and logic maps embed nothing: a bare frame.
    for (int kind : {3, 4, 6}) {
        view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(kind, -1, "x")));
        mini.SetContent(*view.m_windows.back());
        EXPECT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kNoEmbedded) << kind;
        EXPECT_EQ(mini.GetEmbeddedView(), nullptr);
        EXPECT_FALSE(mini.IsBuilt());
    }
}

TEST_F(MiniCenterTest, AnEditIsStoredBeforeThePaneShowsIt) {
    HqMiniCenterView& mini = MakePane(2);
    // A new item: the dialog starts empty; a refused save leaves the view without it.
    chosen = "ManageView.View-1";
    saveTakes = false;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kEditMessage, 0, 0), 0);
    EXPECT_TRUE(view.m_windows.empty());
    EXPECT_EQ(mini.GetContent(), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34301)}));
    saveTakes = true;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kEditMessage, 0, 0), 1);
    ASSERT_EQ(view.m_windows.size(), 1u);
    EXPECT_EQ(view.m_windows[0]->m_nViewType, 2);
    EXPECT_EQ(view.m_windows[0]->m_nWindowNum, 2);
    EXPECT_EQ(mini.GetContent(), view.m_windows[0].get());
    EXPECT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kManageEmbedded);
    // An existing item: the dialog edits its text form; a refused save puts the old one back.
    chosen = "MonitorView.View-1";
    saveTakes = false;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kEditMessage, 0, 0), 0);
    EXPECT_EQ(view.m_windows[0]->m_nViewType, 2);
    EXPECT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kManageEmbedded);
    saveTakes = true;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kEditMessage, 0, 0), 1);
    EXPECT_EQ(view.m_windows[0]->m_nViewType, 1);
    EXPECT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kMonitorEmbedded);
    EXPECT_EQ(edits,
              (std::vector<std::string>{"0 ", "0 ", "1 ManageView.View-1", "1 ManageView.View-1"}));
    // Cancel changes nothing.
    chosen.clear();
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kEditMessage, 0, 0), 0);
    EXPECT_EQ(saves, 4);
}

TEST_F(MiniCenterTest, ARemovalIsStoredFirstAndARefusalKeepsTheRecord) {
    HqMiniCenterView& mini = MakePane(0);
    for (int i = 0; i < 3; ++i) {
        view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(2, -1, "")));
        view.m_windows.back()->m_nWindowNum = i;
    }
    MyViewWindow* middle = view.m_windows[1].get();
    mini.SetContent(*middle);
    saveTakes = false;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kClearMessage, 0, 0), 0);
    ASSERT_EQ(view.m_windows.size(), 3u);
    EXPECT_EQ(view.m_windows[1].get(), middle) << "back in its place";
    EXPECT_EQ(mini.GetContent(), middle);
    EXPECT_EQ(mini.GetEmbeddedKind(), HqMiniCenterView::kManageEmbedded);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34296), Text(33625)}));
    saveTakes = true;
    EXPECT_EQ(mini.SendMessage(HqMiniCenterView::kClearMessage, 0, 0), 1);
    EXPECT_EQ(view.m_windows.size(), 2u);
    EXPECT_EQ(mini.GetContent(), nullptr);
    EXPECT_EQ(mini.GetEmbeddedView(), nullptr);
    EXPECT_FALSE(mini.IsBuilt());
    EXPECT_EQ(mini.GetPaneName(), "");
}

TEST_F(MiniCenterTest, InputGoesToThePageWithThePaneIndex) {
    HqMiniCenterView& mini = MakePane(7);
    mini.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    mini.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    mini.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(page.got, (std::vector<PaneInput>{
                            {WM_LBUTTONDOWN, 7}, {WM_RBUTTONUP, 7}, {WM_KEYDOWN, VK_ESCAPE}}));
    // What reaches the embedded page is forwarded on its way; a right-button release is
    // consumed.
    view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(2, -1, "")));
    view.m_windows.back()->m_nWindowNum = 7;
    mini.SetContent(*view.m_windows.back());
    page.got.clear();
    MSG move{mini.GetContentWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(3, 3), 0, {0, 0}};
    MSG up{mini.GetContentWindow(), WM_RBUTTONUP, 0, MAKELPARAM(3, 3), 0, {0, 0}};
    EXPECT_FALSE(mini.PreTranslateMessage(&move));
    EXPECT_TRUE(mini.PreTranslateMessage(&up));
    EXPECT_EQ(page.got, (std::vector<PaneInput>{{WM_MOUSEMOVE, 7}, {WM_RBUTTONUP, 7}}));
}

TEST_F(MiniCenterTest, TheMyViewPageShowsPagesAndAnEmptyNumberedPane) {
    RegisterPaneMaker(PaneKind::kCompactView, MakeMiniCenterView);
    view.m_nWindowStyle = 4;
    view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(2, -1, "")));
    view.m_windows.back()->m_nWindowNum = 0;
    view.m_windows.push_back(std::make_unique<MyViewWindow>(Item(1, -1, "")));
    view.m_windows.back()->m_nWindowNum = 1;
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        auto myPage = MakePage<HqCenterMyView>();
        myPage->SetTitleText(view.m_strLabel.c_str());
        myPage->SendMessage(HqCenterMyView::kShowViewMessage, 0, reinterpret_cast<LPARAM>(&view));
        Pump();
        auto* first = dynamic_cast<HqMiniCenterView*>(myPage->GetPaneWindow(0));
        auto* second = dynamic_cast<HqMiniCenterView*>(myPage->GetPaneWindow(1));
        auto* third = dynamic_cast<HqMiniCenterView*>(myPage->GetPaneWindow(2));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(first->GetEmbeddedKind(), HqMiniCenterView::kManageEmbedded);
        EXPECT_EQ(second->GetEmbeddedKind(), HqMiniCenterView::kMonitorEmbedded);
        EXPECT_FALSE(third->IsBuilt());
        myPage->Invalidate();
        PageShot(std::string("my_view_panes_") + (locale == 1033 ? "en" : "zh"));
        myPage->SendMessage(HqCenterMyView::kShowViewMessage, 0, 0);
        myPage->DestroyWindow();
    }
}

}  // namespace
}  // namespace mini_center_test
