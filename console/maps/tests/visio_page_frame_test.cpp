// The drawing page inside the console's main window: logged in to the stand-ins (in process, the
// HqU among them, which gives the DB server holding the sample's records) as the sample
// administrator on a 1280 x 800 desktop, the views pane chosen by its main-menu strip item, its
// Visio tab clicked and "Network floor" double-clicked in the tab's tree. Page 58 shows the
// sample's "net.zip" with its bound shapes coloured by the states the document holds after the
// login, the linked "core" evaluated by the page's worker (its end in the status bar); a click on
// the address shape is cancelled and opens the shape menu. Pictures under
// <build>/artefacts/console-frame/visio_page_{net,menu}_<en|zh>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/vml_viewer.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/log_db_servers.h"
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
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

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
        // The sample's devices keep their records on the DB server "DB1": the console learns its
        // address from the HqU, without which no monitor's state can be read.
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        extraArguments_ = {"-pc", std::to_string(hqu_->port())};
        // The names the process resolved before (another suite's HqU, or none) are not this one's.
        ClearLogDBServerCaches();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterMaps();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        hqu_.reset();
        ClearLogDBServerCaches();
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
    // The state the document holds for that object, -1 for an object it does not hold.
    static int HeldState(const CHqDataDocoment& document, const std::string& id) {
        CCommObj* object = nullptr;
        if (document.FindCommObj(id, object) != 0 || object == nullptr) return -1;
        return object->m_nState;
    }
    std::unique_ptr<standins::HqUServer> hqu_;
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
    // The document holds the states of the sample's newest records after the login.
    const CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    const struct {
        const char* id;
        int state;
    } held[] = {
        {"1.SD.1.SubMonitor.Ping_1", 1},
        {"1.SD.2.SubMonitor.OracleSession_1", 1},
        {"1.SD.2.SubMonitor.OracleTablespace_1", 2},
        {"1.SD.3.SubMonitor.WebLogicJvm_1", 1},
    };
    for (const auto& h : held) EXPECT_EQ(HeldState(document, h.id), h.state) << h.id;
    // The dynamic data of the Oracle server, asked of its DB server's web service, agrees.
    EXPECT_EQ(CHqBaseApp::GetInstance()->GetDataDocument().FetchDynamicData("1.SD.2", FALSE), 1);
    EXPECT_EQ(HeldState(document, "1.SD.2.SubMonitor.OracleTablespace_1"), 2);
    // Every bound shape of the floor as those states colour it: a marker left for an object that
    // is well, the outline attributes for one in warning or error. The Oracle server's tablespace
    // is in warning: its device's shape is outlined.
    const std::string floor = ShownPage(*page, 1);
    struct Bound {
        const char* name;
        const char* value;
        const char* marker;
        int state;
    };
    const Bound bound[] = {
        {"ZQ_IP", "10.10.1.11", "1ZQ_IP:%2010.10.1.11%20", 0},
        {"ZQ_DEVICE", "1.SD.2", "2ZQ_DEVICE:%201.SD.2%20", 2},
        {"ZQ_MONITOR", "1.SD.3.SubMonitor.WebLogicJvm_1",
         "3ZQ_MONITOR:%201.SD.3.SubMonitor.WebLogicJvm_1%20", 0},
    };
    for (const Bound& b : bound) {
        const int state = BoundObjectsState(document, b.name, b.value);
        EXPECT_EQ(state, b.state) << b.name;
        const bool marked = floor.find(b.marker) != std::string::npos;
        EXPECT_EQ(marked, state == 0) << b.name << " in state " << state;
        if (state == 2) {
            EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kWarning)), std::string::npos);
        }
        if (state == 3) {
            EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kBoundError)),
                      std::string::npos);
        }
    }
    // The linked drawing's worst state ("core", the core switch) reached the linked shape.
    const int core = BoundObjectsState(document, "ZQ_DEVICE", "1.SD.4");
    EXPECT_EQ(floor.find("4ZQ_MAP:%20core%20") == std::string::npos, core == 2 || core == 3);
    if (core == 3) {
        EXPECT_NE(floor.find(VisioColourAttributes(VisioColour::kLinkedError)), std::string::npos);
    }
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
