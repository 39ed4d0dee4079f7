// The TopN alert report inside the console's main window, as an operator reaches it: logged in
// to the stand-ins (in process) on the sample with the topn_alerts set over it and one more
// definition over the head office's top group, the reports pane's TopN tab lists the stored
// definitions under its TopN alert category, a click on one shows the report page, and a query
// counts the sample's alert events of the last day per device, read from the stand-ins as the
// console reads them. Pictures under <build>/artefacts/console-frame/topn_alert_<en|zh>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/register.h"
#include "console/navigation/report_tree_routes.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "console/reportpages/register.h"
#include "console/reportpages/topn/hq_topn_alert_mng_view.h"
#include "console/reportpages/topn/hq_topn_alert_report_view.h"
#include "console/reports/register.h"
#include "console/reports/topndevice/topn_alert_item.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/test_paths.h"

namespace topn_alert_frame_test {

using Node = CDSTreeCtrl::Node;
using Texts = std::vector<std::string>;

// Looks the window up anew on each call and gives null while there is none under the code, or when
// it is of another class. That lets the waits below poll it before the view exists.
template <class T>
T* ViewAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}
// ClickTab and ClickItem use the result unchecked, so a test has to wait for the pane before
// calling them.
CHqReportTreeView* ReportTree() { return ViewAt<CHqReportTreeView>(kViewCodeReportTree); }

// Follows the sibling chain, so the texts come in display order. A null category gives an empty
// list, which lets a wait call this before the category has been built.
Texts Children(const Node* category) {
    Texts out;
    if (category == nullptr) return out;
    for (const Node* child = category->pChild; child != nullptr; child = child->pNext)
        out.push_back(child->szText);
    return out;
}

// The parameter is the interface language, 1 for English and 0 for Chinese.
class TopNAlertFrameTest : public main_frame_test::MainFrameTest,
                           public ::testing::WithParamInterface<int> {
protected:
    // The base class comes first because server_ is used right after it. The definition is stored
    // before any login, so the console finds it when it reads the list. A failed ASSERT here makes
    // GoogleTest skip the test body.
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/topn_alerts"), &error))
            << error;
        // A definition over the sample's head office, stored as the list page stores one.
        {
            CTopNAlertReprotData stored;
            // Declared inside the block so that the lease ends before the console's own parts are
            // registered.
            CKeyHandleLease lease;
            ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1"), 1);
            auto item = std::make_unique<TopNAlertItem>();
            item->title = "Head office alerts";
            // Calc 2 with sort 1 ranks by total, most first. The row order checked in the test
            // follows from these two values.
            item->calc = 2;
            item->sort = 1;
            item->deivce = {"1"};
            ASSERT_TRUE(stored.AddNew(item, lease.Key()));
        }
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterReports();
        RegisterReportPages();
    }
    void TearDown() override {
        // The frame's own teardown runs while the panes are still registered. The registries are
        // emptied afterwards, since their entries would otherwise carry over into the next
        // language's run.
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
        RegisterReportFamily(ReportFamilyKind::kTraffic, {});
        RegisterReportFamily(ReportFamilyKind::kTopN, {});
        RegisterReportFamily(ReportFamilyKind::kTopNAlert, {});
        ClearTabWindowRegistry();
    }
    // The tab's rectangle is relative to the pane, while Click takes a screen point, hence the
    // conversion.
    void ClickTab(int tab) {
        CHqReportTreeView* pane = ReportTree();
        RECT rect{};
        pane->GetTabRect(tab, &rect);
        CRect at(rect);
        pane->ClientToScreen(&at);
        Click(at.CenterPoint());
    }
    // Returns false without clicking when no laid-out row has the label, so it can serve as a
    // Settle condition that retries until the row appears. The label must be the text as
    // displayed, which is why the category's name goes through LoadText first. With duplicate
    // labels the first row is clicked.
    bool ClickItem(int tab, const std::string& label) {
        CDSTreeCtrl& tree = ReportTree()->GetTree(tab);
        for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
            if (label != rec.pItem->szText) continue;
            const POINT origin = tree.GetOrigin();
            // Layout records do not include the scroll origin, so it is added before converting to
            // screen. A row from 40 to 60 with an origin of -20 is clicked at (40 + 60) / 2 - 20 =
            // 30.
            POINT p{rec.rc.left + origin.x + 30, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
            tree.ClientToScreen(&p);
            Click(p);
            return true;
        }
        return false;
    }
    CHqCenterView* Centre() { return ViewAt<CHqCenterView>(17); }
};

TEST_P(TopNAlertFrameTest, ADefinitionOfTheReportsTreeIsCountedFromTheStandIns) {
    StartLoggedIn(GetParam());
    // A fatal failure inside StartLoggedIn leaves only that helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    // Both views are dereferenced unchecked further down, so both have to exist first.
    ASSERT_TRUE(Settle([] {
        return ViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr &&
               ViewAt<CHqCenterView>(17) != nullptr;
    }));
    CRect strip = ViewAt<CHqMainMenuView>(kViewCodeMainMenu)->GetItem(3).rect;
    ViewAt<CHqMainMenuView>(kViewCodeMainMenu)->ClientToScreen(&strip);
    Click(strip.CenterPoint());
    // Visibility alone is not enough: the tab's tree is used next, so the trees must have been
    // created too.
    ASSERT_TRUE(Settle([] {
        return ReportTree() != nullptr && ReportTree()->IsWindowVisible() &&
               ReportTree()->TreesCreated();
    }));
    ClickTab(4);
    CHqReportTreeView* pane = ReportTree();
    // Five is the four definitions of the fixture set plus the one stored in SetUp, which is
    // listed last.
    ASSERT_TRUE(Settle([&] {
        return Children(pane->CategoryItem(report_tree::kTopNAlertText)).size() == 5;
    })) << Children(pane->CategoryItem(report_tree::kTopNAlertText)).size();
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kTopNAlertText)).back(),
              "Head office alerts");
    // The category is opened first because ClickItem can only hit a row that has a layout record.
    pane->GetTree(4).Expand(pane->CategoryItem(report_tree::kTopNAlertText), 2);
    ASSERT_TRUE(Settle([&] { return ClickItem(4, "Head office alerts"); }));
    HqTopnAlertReportView* report = nullptr;
    // Waits for the page to exist, to be the current one and to have taken its definition. The
    // lambda also sets report, which the rest of the test uses.
    ASSERT_TRUE(Settle([&] {
        report = dynamic_cast<HqTopnAlertReportView*>(
            Centre()->FindPage(HqTopnAlertReportView::kPageCode));
        return report != nullptr &&
               Centre()->GetCurrentCode() == HqTopnAlertReportView::kPageCode &&
               report->ShownDefinition() != nullptr;
    }));
    EXPECT_EQ(report->ShownDefinition()->title, "Head office alerts");
    // SendMessage returns once the command is handled, but the query goes on in the background, so
    // the result is waited for below.
    report->SendMessage(WM_COMMAND, HqTopnAlertReportView::kCmdQuery, 0);
    // The sample's events of the last day, both tables: the Windows server's warning (Cpu) and
    // error (Ping), each open and closed; the database server's level-1 event, open and closed.
    ASSERT_TRUE(Settle([&] {
        // Both conditions are needed: a query that is not running may not have filled the list
        // yet, and a list of two rows may still belong to a running query.
        return !report->QueryRunning() && report->List().GetItemCount() == 2;
    })) << report->List().GetItemCount();
    CDSListCtrl& list = report->List();
    // The first row's total is 2 + 2 = 4, which puts it above the database server's 2. Level 1 has
    // no column of its own, so for that server the total is what is checked.
    EXPECT_EQ(std::string(list.GetItemText(0, 0).GetString()), "app-win01");
    EXPECT_EQ(std::string(list.GetItemText(0, 1).GetString()), "2");
    EXPECT_EQ(std::string(list.GetItemText(0, 2).GetString()), "2");
    EXPECT_EQ(std::string(list.GetItemText(0, 3).GetString()), "4");
    EXPECT_EQ(std::string(list.GetItemText(1, 0).GetString()), "db-ora01");
    EXPECT_EQ(std::string(list.GetItemText(1, 3).GetString()), "2");
    // Lets pending painting finish, so the picture shows the filled list.
    display_->PumpUntilIdle();
    // The suffix keeps the second language's picture from overwriting the first.
    const std::string language = GetParam() == 1 ? "_en" : "_zh";
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_), "topn_alert" + language));

    // The category opens the definition list; a right click on a row pops its menu up.
    ASSERT_TRUE(Settle([&] { return ClickItem(4, LoadText(report_tree::kTopNAlertText)); }));
    HqTopnAlertMngView* definitions = nullptr;
    // The page can be current before its rows are loaded, so the row count is part of the wait.
    ASSERT_TRUE(Settle([&] {
        definitions =
            dynamic_cast<HqTopnAlertMngView*>(Centre()->FindPage(HqTopnAlertMngView::kPageCode));
        return definitions != nullptr &&
               Centre()->GetCurrentCode() == HqTopnAlertMngView::kPageCode &&
               definitions->List().GetItemCount() == 5;
    }));
    EXPECT_EQ(std::string(definitions->List().GetItemText(4, 0).GetString()), "Head office alerts");
    RECT row{};
    // The rectangle is relative to the list, so its centre is converted to screen before the
    // click.
    ASSERT_TRUE(definitions->List().GetSubItemRect(1, 0, row));
    POINT on{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    definitions->List().ClientToScreen(&on);
    display_->Click(on.x, on.y, 1);
    display_->PumpUntilIdle();
    ASSERT_NE(display_->FindByClass("CustomMenu"), nullptr) << "the menu is shown";
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_), "topn_alert_list" + language));
    // Closes the menu so that it is not still open when TearDown runs.
    display_->PressKey(VK_ESCAPE);
    display_->PumpUntilIdle();
}

// The generator names the runs "en" and "zh" instead of by index, matching the picture suffixes.
INSTANTIATE_TEST_SUITE_P(Languages, TopNAlertFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace topn_alert_frame_test
