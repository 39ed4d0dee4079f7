// The views, the operator's own views and the duty reports inside the console's main window, as
// an operator reaches them: logged in to the stand-ins (in process) over the sample set on a
// 1280 x 800 desktop, the views pane's management view and monitor view double-clicked (pages
// 60 and 61), the user views pane's hand-tailored views, their view and the my-views (66, 67,
// 68), and the reports pane's maintenance and attendant items (37, 38), each searched over the
// whole tree: their columns are the labels of the stand-in's common template, their cells the
// devices' stored data; the views and user views panes opened by their main-menu strip items.
// Pictures under <build>/artefacts/console-frame/views_<page>_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_stat_request.h"
#include "console/core/handtailor.h"
#include "console/core/hq_base_app.h"
#include "console/core/monitor_load_status.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/register.h"
#include "console/navigation/report_tree_routes.h"
#include "console/pages/register.h"
#include "console/pages/view/hq_accendant_view.h"
#include "console/pages/view/hq_all_device_state_view.h"
#include "console/pages/view/hq_handtailor_group_view.h"
#include "console/pages/view/hq_maintain_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "console/pages/view/hq_multi_monitor_view.h"
#include "console/pages/view/hq_my_view_group_manage.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"

namespace views_pages_frame_test {

using Clock = std::chrono::steady_clock;

template <class T>
T* ViewAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}
CHqCenterView* Centre() { return ViewAt<CHqCenterView>(kViewCodeCenterView); }

// The middle of the row of `tree` captioned `text`, on the screen; false while it is not laid
// out.
bool RowOnScreen(CDSTreeCtrl& tree, const std::string& text, POINT* at) {
    if (tree.m_hWnd == nullptr || !tree.IsWindowVisible()) return false;
    for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
        if (text != rec.pItem->szText) continue;
        const POINT origin = tree.GetOrigin();
        POINT p{rec.rc.left + origin.x + 30, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
        tree.ClientToScreen(&p);
        *at = p;
        return true;
    }
    return false;
}

std::vector<std::string> Column(CDSListCtrl& list, int column) {
    std::vector<std::string> out;
    for (int row = 0; row < list.GetItemCount(); ++row)
        out.push_back(list.GetItemText(row, column).GetString());
    return out;
}

std::vector<std::string> Titles(CDSListCtrl& list) {
    std::vector<std::string> out;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        char title[256] = {};
        LVCOLUMNA record{};
        record.mask = LVCF_TEXT;
        record.pszText = title;
        record.cchTextMax = sizeof title;
        out.push_back(list.GetColumn(column, record) ? title : "?");
    }
    return out;
}

class ViewsPagesFrameTest : public main_frame_test::MainFrameTest,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        // The object chooser is the configuration area's: here the operator ticks the top group.
        RegisterDialog<MonitorStatRequest>([this](HWND, MonitorStatRequest& request) {
            modes.push_back(request.mode);
            request.deviceIds = {"1"};
            request.useStartTime = false;
            return static_cast<INT_PTR>(IDOK);
        });
    }
    void TearDown() override {
        RegisterDialog<MonitorStatRequest>(nullptr);
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeUserViews})
            RegisterLeftPane(code, nullptr);
    }
    bool English() const { return GetParam() == 1; }
    void DoubleClick(POINT at) {
        ::SetDoubleClickTime(60000);
        Click(at);
        Click(at);
        ::SetDoubleClickTime(500);
    }
    // Shows the left pane `code` as the main menu strip's choice does.
    CHqLeftChildView* ShowPane(int code) {
        LeftPaneData data;
        data.sourceCode = kViewCodeMainMenu;
        data.paneCode = code;
        FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
        CHqLeftView* left = ViewAt<CHqLeftView>(kViewCodeLeftView);
        EXPECT_TRUE(Settle([&] { return left != nullptr && left->GetCurrentPaneCode() == code; }))
            << "pane " << code;
        return FindLeftPane(code);
    }
    // Clicks the main-menu strip's item that stands for the left pane `code` and waits for the
    // left frame to show that pane.
    CHqLeftChildView* ChooseStripItem(int code) {
        auto* strip = ViewAt<CHqMainMenuView>(kViewCodeMainMenu);
        EXPECT_NE(strip, nullptr);
        if (strip == nullptr) return nullptr;
        int index = -1;
        for (int i = 0; i < strip->GetItemCount(); ++i)
            if (strip->GetItem(i).nTarget == code) index = i;
        EXPECT_GE(index, 0) << "no strip item for pane " << code;
        if (index < 0) return nullptr;
        display_->PumpUntilIdle();
        CRect item = strip->GetItem(index).rect;
        strip->ClientToScreen(&item);
        Click(item.CenterPoint());
        CHqLeftView* left = ViewAt<CHqLeftView>(kViewCodeLeftView);
        EXPECT_TRUE(Settle([&] { return left != nullptr && left->GetCurrentPaneCode() == code; }))
            << "pane " << code;
        EXPECT_EQ(strip->GetSelectedIndex(), index);
        CHqLeftChildView* pane = FindLeftPane(code);
        EXPECT_TRUE(pane != nullptr && pane->IsWindowVisible());
        return pane;
    }
    // Chooses tab `tab` of `pane` by a click on it.
    void ChooseTab(CHqLeftChildView& pane, int tab) {
        CRect rect;
        pane.GetTabRect(tab, &rect);
        pane.ClientToScreen(&rect);
        Click(rect.CenterPoint());
        EXPECT_TRUE(Settle([&] { return pane.GetCurrentTab() == tab; })) << "tab " << tab;
    }
    // Opens the row `text` of `tree` (a double click, or one click where a click opens) and
    // waits for the page `code` to be the centre's.
    template <class Page>
    Page* Open(CDSTreeCtrl& tree, const std::string& text, int code, bool twice = true) {
        POINT at{};
        EXPECT_TRUE(Settle([&] { return RowOnScreen(tree, text, &at); })) << text;
        if (twice)
            DoubleClick(at);
        else
            Click(at);
        EXPECT_TRUE(Settle([&] { return Centre()->GetCurrentCode() == code; }))
            << text << ": page " << Centre()->GetCurrentCode() << " instead of " << code;
        return dynamic_cast<Page*>(Centre()->FindPage(code));
    }
    void Keep(const std::string& page) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "views_" + page + (English() ? "_en" : "_zh")));
    }

    std::vector<int> modes;
};

TEST_P(ViewsPagesFrameTest, TheViewsAndDutyPagesShowTheStandInsData) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;

    // The views pane: the management view's devices, worst first, then the monitor view.
    auto* views = dynamic_cast<CHqViewTreeView*>(ShowPane(kViewCodeViewTree));
    ASSERT_NE(views, nullptr);
    auto* devices = Open<HqAllDeviceStateView>(views->PlainTree(0), "Core servers",
                                               HqAllDeviceStateView::kPageCode);
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(Settle([&] { return devices->ItemNodes().size() == 2; }))
        << devices->ItemNodes().size() << " devices";
    std::vector<std::string> ids;
    for (TreeData* node : devices->ItemNodes()) ids.push_back(node->GetId().str());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"1.SD.1", "1.SD.2"}));
    Keep("page60");

    ChooseTab(*views, 1);
    auto* monitors =
        Open<HqMonitorView>(views->PlainTree(1), "Database checks", HqMonitorView::kPageCode);
    ASSERT_NE(monitors, nullptr);
    ASSERT_TRUE(Settle([&] { return monitors->List().GetRowCount() == 1; }));
    ASSERT_EQ(monitors->List().GetEntryCount(0), 1);
    EXPECT_EQ(monitors->List().GetEntry(0, 0)->name, "db-ora01");
    const MonitorIconCells* cells = monitors->List().GetIconCells(0, 0);
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->cells.size(), 1u) << "only the member monitor of the device";
    EXPECT_EQ(cells->cells[0].node->GetId().str(), "1.SD.2.SubMonitor.OracleSession_1");
    Keep("page61");

    // The user views pane: the hand-tailored views, the view in its layout, the my-views.
    auto* own = dynamic_cast<HqTarvexLeftView*>(ShowPane(kViewCodeUserViews));
    ASSERT_NE(own, nullptr);
    ChooseTab(*own, 0);
    CDSTreeCtrl& tailored = own->Tree(0);
    POINT root{};
    ASSERT_TRUE(Settle([&] {
        CDSTreeCtrl::Node* top = tailored.GetRootItem();
        return top != nullptr && RowOnScreen(tailored, top->szText, &root);
    }));
    auto* handtailored = Open<HqHandtailorGroupView>(tailored, tailored.GetRootItem()->szText,
                                                     HqHandtailorGroupView::kPageCode);
    ASSERT_NE(handtailored, nullptr);
    ASSERT_TRUE(Settle([&] { return handtailored->List().GetItemCount() == 1; }));
    EXPECT_EQ(Column(handtailored->List(), 0)[0], "Oracle load");
    Keep("page66");

    auto* charts =
        Open<CHqMultiMonitorView>(tailored, "Oracle load", CHqMultiMonitorView::kPageCode);
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(Settle([&] { return charts->IsBuilt(); }));
    ASSERT_NE(charts->CurrentView(), nullptr);
    EXPECT_EQ(charts->GetLayoutType(), 4);
    EXPECT_EQ(charts->TimerPeriod(), 45u * 1000u / 4u);
    Keep("page67");

    ChooseTab(*own, 1);
    CDSTreeCtrl& mine = own->Tree(1);
    ASSERT_TRUE(Settle([&] {
        CDSTreeCtrl::Node* top = mine.GetRootItem();
        return top != nullptr && RowOnScreen(mine, top->szText, &root);
    }));
    auto* myViews =
        Open<HqMyViewGroupManage>(mine, mine.GetRootItem()->szText, HqMyViewGroupManage::kPageCode);
    ASSERT_NE(myViews, nullptr);
    ASSERT_TRUE(Settle([&] { return myViews->List().GetItemCount() == 2; }));
    EXPECT_EQ(Column(myViews->List(), 0),
              (std::vector<std::string>{"Morning round", "Wall screen"}));
    Keep("page68");

    // The reports pane's duty items: a search over the whole tree in each.
    auto* reports = dynamic_cast<CHqReportTreeView*>(ShowPane(kViewCodeReportTree));
    ASSERT_NE(reports, nullptr);
    ChooseTab(*reports, 3);
    CDSTreeCtrl& statistics = reports->GetTree(3);
    auto* maintenance = Open<CHqMaintainView>(statistics, LoadText(report_tree::kMaintenanceText),
                                              CHqMaintainView::kPageCode, false);
    ASSERT_NE(maintenance, nullptr);
    maintenance->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    CDSListCtrl& kept = maintenance->List();
    ASSERT_TRUE(Settle([&] { return !maintenance->IsSearching() && kept.GetItemCount() > 0; }));
    const std::vector<std::string> titles = Titles(kept);
    ASSERT_EQ(titles.size(), 8u);
    EXPECT_EQ(
        std::vector<std::string>(titles.begin() + 4, titles.end() - 1),
        (std::vector<std::string>{"Start of maintenance", "End of maintenance", "Maintained by"}));
    const std::vector<std::string> names = Column(kept, 2);
    const auto row = [&](const char* name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    ASSERT_LT(row("app-win01"), kept.GetItemCount());
    ASSERT_LT(row("db-ora01"), kept.GetItemCount());
    // Dates as the page writes them: without leading zeros.
    EXPECT_EQ(Column(kept, 4)[row("app-win01")], "2012-3-5");
    EXPECT_EQ(Column(kept, 5)[row("app-win01")], "2013-2-28");
    EXPECT_EQ(Column(kept, 6)[row("app-win01")], "Northwind Services");
    EXPECT_EQ(Column(kept, 7)[row("app-win01")], LoadText(CHqMaintainView::kExpiredText));
    EXPECT_EQ(Column(kept, 7)[row("db-ora01")], LoadText(CHqMaintainView::kValidText));
    Keep("page37");

    auto* attendant = Open<CHqAccendantView>(statistics, LoadText(report_tree::kAttendantText),
                                             CHqAccendantView::kPageCode, false);
    ASSERT_NE(attendant, nullptr);
    attendant->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    CDSListCtrl& contacts = attendant->List();
    ASSERT_TRUE(Settle([&] { return !attendant->IsSearching() && contacts.GetItemCount() > 0; }));
    const std::vector<std::string> contactTitles = Titles(contacts);
    ASSERT_EQ(contactTitles.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(contactTitles.begin() + 4, contactTitles.end()),
              (std::vector<std::string>{"E-mail", "Contact person", "Phone"}));
    const std::vector<std::string> people = Column(contacts, 2);
    const auto at = [&](const char* name) {
        return static_cast<int>(std::find(people.begin(), people.end(), name) - people.begin());
    };
    ASSERT_LT(at("db-ora01"), contacts.GetItemCount());
    EXPECT_EQ(Column(contacts, 5)[at("db-ora01")], "Li Wei");
    EXPECT_EQ(Column(contacts, 6)[at("db-ora01")], "010-8888-2100");
    EXPECT_EQ(modes, (std::vector<int>{2, 3}));
    Keep("page38");
}

// The operator reaches the views pane and the user views pane from the main-menu strip: each
// has an item of its own, and a click on it shows the pane with the sample's entries.
TEST_P(ViewsPagesFrameTest, TheStripsItemsOpenTheViewsAndTheUserViewsPanes) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    auto* strip = ViewAt<CHqMainMenuView>(kViewCodeMainMenu);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetItemCount(), 8);

    auto* views = dynamic_cast<CHqViewTreeView*>(ChooseStripItem(kViewCodeViewTree));
    ASSERT_NE(views, nullptr);
    POINT at{};
    for (const char* group : {"Core servers"})
        EXPECT_TRUE(Settle([&] { return RowOnScreen(views->PlainTree(0), group, &at); })) << group;
    Keep("strip_views");
    ChooseTab(*views, 1);
    EXPECT_TRUE(Settle([&] { return RowOnScreen(views->PlainTree(1), "Database checks", &at); }));
    // The group opens its page as from the pane chosen any other way.
    ChooseTab(*views, 0);
    auto* devices = Open<HqAllDeviceStateView>(views->PlainTree(0), "Core servers",
                                               HqAllDeviceStateView::kPageCode);
    ASSERT_NE(devices, nullptr);
    EXPECT_TRUE(Settle([&] { return devices->ItemNodes().size() == 2; }));

    auto* own = dynamic_cast<HqTarvexLeftView*>(ChooseStripItem(kViewCodeUserViews));
    ASSERT_NE(own, nullptr);
    ChooseTab(*own, 0);
    CDSTreeCtrl& tailored = own->Tree(0);
    EXPECT_TRUE(Settle([&] {
        CDSTreeCtrl::Node* top = tailored.GetRootItem();
        return top != nullptr && top->pChild != nullptr && RowOnScreen(tailored, top->szText, &at);
    }));
    Keep("strip_user_views");

    // Back to the monitored objects by the strip's first item.
    ASSERT_NE(ChooseStripItem(kViewCodeMonitorTree), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ViewsPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace views_pages_frame_test
