// The drawing page inside the console's main window: logged in to the stand-ins (in process) as
// the sample administrator on a 1280 x 800 desktop, the views pane chosen by its main-menu strip
// item, its Visio tab clicked and "Network floor" double-clicked in the tab's tree. Page 58 shows
// the sample's "net.zip" with its bound shapes coloured by the states the document holds after the
// login, the linked "core" evaluated by the page's worker (its end in the status bar); a click on
// the address shape is cancelled and opens the shape menu. Pictures under
// <build>/artefacts/console-frame/visio_page_{net,menu}_<en|zh>.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/vml_viewer.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/maps/hq_viso_ie_view.h"
#include "console/maps/register.h"
#include "console/maps/visio_binding.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"

namespace visio_page_frame_test {

constexpr int kVisioTab = 4;
constexpr int kVisioTree = 2;

template <class T>
T* FrameViewOf(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

class VisioPageFrameTest : public main_frame_test::MainFrameTest,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterMaps();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeUserViews})
            RegisterLeftPane(code, nullptr);
    }
    CHqViewTreeView* ChooseViewsPane() {
        auto* strip = FrameViewOf<CHqMainMenuView>(kViewCodeMainMenu);
        if (strip == nullptr) return nullptr;
        for (int index = 0; index < strip->GetItemCount(); ++index) {
            if (strip->GetItem(index).nTarget != kViewCodeViewTree) continue;
            CRect item = strip->GetItem(index).rect;
            strip->ClientToScreen(&item);
            Click(item.CenterPoint());
            auto* left = FrameViewOf<CHqLeftView>(kViewCodeLeftView);
            if (!Settle([&] {
                    return left != nullptr && left->GetCurrentPaneCode() == kViewCodeViewTree;
                }))
                return nullptr;
            return FrameViewOf<CHqViewTreeView>(kViewCodeViewTree);
        }
        return nullptr;
    }
    // The item of the tree's first level with that caption.
    static CDSTreeCtrl::Node* Item(CDSTreeCtrl& tree, const std::string& caption) {
        CDSTreeCtrl::Node* root = tree.GetRootItem();
        for (CDSTreeCtrl::Node* child = root != nullptr ? root->pChild : nullptr; child != nullptr;
             child = child->pNext)
            if (caption == child->szText) return child;
        return nullptr;
    }
    static std::string ShownPage(const HqVisoIEView& page, int n) {
        std::string text;
        const CVisioPages* pages = page.Pages();
        if (pages == nullptr ||
            ReadTextFile(VisioShownPagePath(pages->Folder(), pages->PageName(), n), text) != 1)
            return "<missing>";
        return text;
    }
};

TEST_P(VisioPageFrameTest, TheSampleDrawingShowsItsStatesAndItsShapesAnswerClicks) {
    const bool english = GetParam() == 1;
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqViewTreeView* views = ChooseViewsPane();
    ASSERT_NE(views, nullptr);
    CRect tab;
    views->GetTabRect(kVisioTab, &tab);
    views->ClientToScreen(&tab);
    Click(tab.CenterPoint());
    ASSERT_TRUE(Settle([&] { return views->GetCurrentTab() == kVisioTab; }));
    CDSTreeCtrl& drawings = views->PlainTree(kVisioTree);
    ASSERT_TRUE(Settle([&] { return Item(drawings, "Network floor") != nullptr; }));
    CRect item;
    ASSERT_TRUE(drawings.LookupItemRect(Item(drawings, "Network floor"), &item));
    drawings.ClientToScreen(&item);
    // A double click opens the drawing.
    Click(item.CenterPoint());
    Click(item.CenterPoint());

    HqVisoIEView* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = FrameViewOf<HqVisoIEView>(HqVisoIEView::kPageCode);
        return page != nullptr && page->IsWindowVisible() && page->ShownName() == "net.zip" &&
               !page->IsWorkerRunning();
    })) << "window "
        << GetViewWindow(HqVisoIEView::kPageCode) << " page " << page << " shown "
        << (page != nullptr ? page->ShownName() : "-") << " selected "
        << (drawings.GetSelectedItem() != nullptr ? drawings.GetSelectedItem()->szText : "-");
    HWND browser = page->Browser().m_hWnd;
    EXPECT_EQ(page->RefreshTimerId(), static_cast<int>(HqVisoIEView::kRefreshTimer));
    ASSERT_TRUE(Settle([&] { return VmlViewerShownFile(browser).ends_with("vml_1.htm"); }));
    // Every bound shape of the floor as the states the document holds colour it: a marker left
    // for an object that is well, the outline attributes for one in warning or error.
    const CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    const std::string floor = ShownPage(*page, 1);
    struct Bound {
        const char* name;
        const char* value;
        const char* marker;
    };
    const Bound bound[] = {
        {"ZQ_IP", "10.10.1.11", "1ZQ_IP:%2010.10.1.11%20"},
        {"ZQ_DEVICE", "1.SD.2", "2ZQ_DEVICE:%201.SD.2%20"},
        {"ZQ_MONITOR", "1.SD.3.SubMonitor.WebLogicJvm_1",
         "3ZQ_MONITOR:%201.SD.3.SubMonitor.WebLogicJvm_1%20"},
    };
    for (const Bound& b : bound) {
        const int state = BoundObjectsState(document, b.name, b.value);
        const bool marked = floor.find(b.marker) != std::string::npos;
        EXPECT_EQ(marked, state == 0) << b.name << " in state " << state;
        if (state == 2)
            EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kWarning)), std::string::npos);
        if (state == 3)
            EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kBoundError)),
                      std::string::npos);
    }
    // The linked drawing's worst state ("core", the core switch) reached the linked shape.
    const int core = BoundObjectsState(document, "ZQ_DEVICE", "1.SD.4");
    EXPECT_EQ(floor.find("4ZQ_MAP:%20core%20") == std::string::npos, core == 2 || core == 3);
    if (core == 3)
        EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kLinkedError)), std::string::npos);
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                  std::string("visio_page_net_") + (english ? "en" : "zh")));

    // A click on the address shape: the navigation is cancelled and the shape menu opens.
    POINT at{};
    ASSERT_TRUE(VmlViewerFindLink(browser, "ZQ_IP=\"10.10.1.11\"", &at));
    ::ClientToScreen(browser, &at);
    Click(at);
    display_->PumpUntilIdle();
    EXPECT_EQ(page->ClickedIp(), "10.10.1.11");
    EXPECT_TRUE(VmlViewerShownFile(browser).ends_with("vml_1.htm"));
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                  std::string("visio_page_menu_") + (english ? "en" : "zh")));
}

INSTANTIATE_TEST_SUITE_P(Languages, VisioPageFrameTest, ::testing::Values(1, 0));

}  // namespace visio_page_frame_test
