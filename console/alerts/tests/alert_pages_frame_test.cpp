// The alert pages inside the console's main window, as an operator reaches them: logged in to the
// stand-ins (in process) as the sample administrator on a 1280 x 800 desktop, the events item of
// the strip opens the event tree, whose root shows the groups page (51), a group its rules page
// (52, a rule row then selected), a rule its send log (54, widened to three days from the tool
// bar). Then the views pane is shown and a click on its alert-event tab opens the alert-event
// page (57), whose row with the wrapped remark is selected. Every
// step is kept as a picture under <build>/artefacts/console-frame/, in English and in Chinese;
// the checks are what the operator reads: rows, texts that come from the text table, the bars'
// colours and the tool bar's items per selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/alerts/alert_evnt_child_view.h"
#include "console/alerts/alert_report_view.h"
#include "console/alerts/hq_alert_event_view.h"
#include "console/alerts/hq_alert_group_manage.h"
#include "console/alerts/hq_alert_set_view.h"
#include "console/alerts/register.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/tool_bar_rows.h"
#include "console/navigation/hq_event_tree_view.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "skin/controls/ds_menu_item.h"

namespace {

using frame_shots::Picture;
using main_frame_test::MainFrameTest;
using Clock = std::chrono::steady_clock;

// The list bars' colours as the page draws them (red, green, blue).
constexpr std::uint32_t kAmberBar = 0xF9D024;
constexpr std::uint32_t kRedBar = 0xF23C3C;
// The views pane's tab that shows the alert-event page.
constexpr int kAlertEventTab = 5;

CWnd* View(int code) { return CWnd::FromHandlePermanent(GetViewWindow(code)); }
CHqMainMenuView* Strip() { return dynamic_cast<CHqMainMenuView*>(View(3)); }
CHqLeftView* Left() { return dynamic_cast<CHqLeftView*>(View(4)); }
CHqEventTreeView* EventTree() { return dynamic_cast<CHqEventTreeView*>(View(8)); }
CHqViewTreeView* ViewTree() { return dynamic_cast<CHqViewTreeView*>(View(kViewCodeViewTree)); }
CHqCenterView* Centre() { return dynamic_cast<CHqCenterView*>(View(17)); }
CHqToolBarView* Tools() { return dynamic_cast<CHqToolBarView*>(View(16)); }

template <class Page>
Page* PageOf(int code) {
    return Centre() != nullptr ? dynamic_cast<Page*>(Centre()->FindPage(code)) : nullptr;
}

// The command ids of the rows the tool-bar view shows now, and where each row is on the desktop.
struct ShownRow {
    UINT command;
    POINT at;
};
std::vector<ShownRow> ShownToolRows() {
    std::vector<ShownRow> rows;
    CHqToolBarView* view = Tools();
    if (view == nullptr) return rows;
    CRect client;
    view->GetClientRect(&client);
    toolbar_rows::WalkRows(FindCommandBar(view->GetShownKey()),
                           toolbar_rows::kFirstRowTop + view->GetScrollOffset(),
                           [&](const toolbar_rows::Row& row) {
                               POINT at{client.left + 40, row.top + row.height / 2};
                               view->ClientToScreen(&at);
                               rows.push_back({static_cast<UINT>(row.item->nCommandId), at});
                               return true;
                           });
    return rows;
}
std::set<UINT> ShownCommands() {
    std::set<UINT> out;
    for (const ShownRow& row : ShownToolRows()) out.insert(row.command);
    return out;
}

// Where the item whose text is `text` is drawn in the tree, on the desktop; false when it is not.
bool TreeItemAt(CDSTreeCtrl& tree, const std::string& text, POINT* at) {
    for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
        if (text != rec.pItem->szText) continue;
        const POINT origin = tree.GetOrigin();
        POINT p{rec.rc.left + origin.x + 40, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
        tree.ClientToScreen(&p);
        *at = p;
        return true;
    }
    return false;
}

// The middle of cell (row, column) of a list on the desktop.
POINT CellCentre(CDSListCtrl& list, int row, int column) {
    RECT cell{};
    list.GetSubItemRect(row, column, cell);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    list.ClientToScreen(&at);
    return at;
}
CRect CellOnScreen(CDSListCtrl& list, int row, int column) {
    RECT cell{};
    list.GetSubItemRect(row, column, cell);
    CRect r(cell);
    list.ClientToScreen(&r);
    return r;
}

// The first list row whose cell `column` holds `text`; -1 when none does.
int RowWithText(CDSListCtrl& list, int column, const std::string& text) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (text == list.GetItemText(row, column).GetString()) return row;
    return -1;
}

class AlertPagesFrameTest : public MainFrameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterAlerts();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        RegisterLeftPane(kViewCodeMonitorTree, nullptr);
        RegisterLeftPane(kViewCodeEventTree, nullptr);
        RegisterLeftPane(kViewCodeViewTree, nullptr);
        RegisterLeftPane(kViewCodeReportTree, nullptr);
    }

    std::string Suffix() const { return GetParam() == 1 ? "en" : "zh"; }

    // Starts the console in the test's language and waits for the document's objects.

    // Handles input and what it posted (and idle time) until `done` holds, within a wide bound.
    Picture Look() { return frame_shots::Compose(*display_); }
    void Keep(const Picture& picture, const std::string& name) {
        EXPECT_TRUE(frame_shots::Keep(picture, "alert_pages_" + name + "_" + Suffix()));
    }
    // A double click on the tree item of that text, as a hand makes it however slowly a loaded
    // machine answers the first; false when the tree does not show the item.
    bool OpenTreeItem(const std::string& text) {
        POINT at{};
        if (EventTree() == nullptr || !TreeItemAt(EventTree()->GetTree(), text, &at)) return false;
        ::SetDoubleClickTime(60000);
        Click(at);
        Click(at);
        ::SetDoubleClickTime(500);
        return true;
    }

    void GroupsPage();
    void RulesPage();
    void SendLogPage();
    void AlertEventPage();
};

void AlertPagesFrameTest::GroupsPage() {
    // ---- The strip's events item: the event tree and, from its root, the groups page --------
    ASSERT_NE(Strip(), nullptr);
    int events = -1;
    for (int i = 0; i < Strip()->GetItemCount(); ++i)
        if (Strip()->GetItem(i).nTarget == kViewCodeEventTree) events = i;
    ASSERT_GE(events, 0) << "the strip's events item";
    CRect item = Strip()->GetItem(events).rect;
    Strip()->ClientToScreen(&item);
    Click(item.CenterPoint());
    ASSERT_TRUE(Settle([] {
        return Left()->GetCurrentPaneCode() == kViewCodeEventTree && EventTree() != nullptr &&
               EventTree()->IsTreeFilled();
    }));
    const std::string root = EventTree()->GetTree().GetRootItem()->szText;
    ASSERT_TRUE(OpenTreeItem(root)) << "the tree's root";
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == 51; }));
    auto* groups = PageOf<alerts::HqAlertGroupManage>(51);
    ASSERT_NE(groups, nullptr);
    ASSERT_TRUE(Settle([&] { return groups->List().GetItemCount() == 2; }))
        << groups->List().GetItemCount() << " groups listed";
    EXPECT_STREQ(Tools()->GetShownKey(), "TOOL_ALERTGROUP");
    const int servers = RowWithText(groups->List(), 0, "Servers");
    const int network = RowWithText(groups->List(), 0, "Network");
    ASSERT_GE(servers, 0);
    ASSERT_GE(network, 0);
    const Picture shown = Look();
    Keep(shown, "groups");
    // The group whose only rule is off shows another folder than the one with rules on.
    const CRect on = CellOnScreen(groups->List(), servers, 1);
    const CRect off = CellOnScreen(groups->List(), network, 1);
    EXPECT_GT(frame_shots::CountDiffering(frame_shots::Crop(shown, on),
                                          frame_shots::Crop(shown, off), 16),
              20)
        << "the folders of a group with rules on and of one with all off";
}

void AlertPagesFrameTest::RulesPage() {
    // ---- A group of the tree: its rules page; then one rule row selected ---------------------
    ASSERT_TRUE(OpenTreeItem("Servers"));
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == 52; }));
    auto* rules = PageOf<alerts::CHqAlertSetView>(52);
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(Settle([&] { return rules->List().GetItemCount() == 2; }))
        << rules->List().GetItemCount() << " rules listed";
    EXPECT_GE(RowWithText(rules->List(), 0, "Windows server down"), 0);
    EXPECT_GE(RowWithText(rules->List(), 0, "Database slow"), 0);
    ASSERT_TRUE(Settle([] { return std::string(Tools()->GetShownKey()) == "TOOL_ALERTSETVIEW"; }));
    const std::set<UINT> none = ShownCommands();
    Keep(Look(), "rules");
    // The group's rules are all on: switching the group on is hidden, switching it off offered;
    // the row commands wait for a row.
    EXPECT_EQ(none.count(alerts::CHqAlertSetView::kCmdEnableGroup), 0u);
    EXPECT_EQ(none.count(alerts::CHqAlertSetView::kCmdDisableGroup), 1u);
    EXPECT_EQ(none.count(alerts::CHqAlertSetView::kCmdEdit), 0u);
    EXPECT_EQ(none.count(alerts::CHqAlertSetView::kCmdAdd), 1u);

    const int row = RowWithText(rules->List(), 0, "Windows server down");
    Click(CellCentre(rules->List(), row, 0));
    ASSERT_TRUE(Settle([&] { return rules->List().GetSelectedCount() == 1; }));
    ASSERT_TRUE(Settle([&] { return ShownCommands() != none; })) << "the bar follows the row";
    const std::set<UINT> one = ShownCommands();
    Keep(Look(), "rules_one_selected");
    // One rule that is on: it can be switched off, not on; the group-wide switches are gone.
    EXPECT_EQ(one.count(alerts::CHqAlertSetView::kCmdDisable), 1u);
    EXPECT_EQ(one.count(alerts::CHqAlertSetView::kCmdEnable), 0u);
    EXPECT_EQ(one.count(alerts::CHqAlertSetView::kCmdDisableGroup), 0u);
    EXPECT_EQ(one.count(alerts::CHqAlertSetView::kCmdAdd), 0u);
    EXPECT_EQ(one.count(alerts::CHqAlertSetView::kCmdEdit), 1u);
}

void AlertPagesFrameTest::SendLogPage() {
    // ---- A rule of the other group: its send log, then three days from the tool bar ---------
    ASSERT_TRUE(OpenTreeItem("Network"));
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == 52; }));
    ASSERT_TRUE(Settle([&] {
        POINT at{};
        return TreeItemAt(EventTree()->GetTree(), "Core switch unreachable", &at);
    })) << "the group's rule shown under it";
    ASSERT_TRUE(OpenTreeItem("Core switch unreachable"));
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == 54; }));
    auto* log = PageOf<alerts::CAlertReportView>(54);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Mode(), 1) << "a rule's send log";
    ASSERT_TRUE(Settle([] { return std::string(Tools()->GetShownKey()) == "TOOL_ALERTREPORT"; }));
    POINT threeDays{-1, -1};
    for (const ShownRow& row : ShownToolRows())
        if (row.command == alerts::CAlertReportView::kCmdThreeDays) threeDays = row.at;
    ASSERT_GE(threeDays.x, 0) << "the three-day row of the tool bar";
    Click(threeDays);
    // The rule's two notifications of the day before (the third of the sample is another rule's).
    ASSERT_TRUE(Settle([&] { return log->List().GetItemCount() == 2; }))
        << log->List().GetItemCount() << " notifications listed";
    EXPECT_EQ(log->Mode(), 1) << "the preset keeps the rule";
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(std::string(log->List().GetItemText(row, 0).GetString()),
                  "Core switch unreachable");
        EXPECT_FALSE(log->List().GetItemText(row, 1).IsEmpty()) << "send time, row " << row;
        EXPECT_FALSE(log->List().GetItemText(row, 5).IsEmpty()) << "send type, row " << row;
    }
    EXPECT_NE(log->List().GetItemText(0, 5), log->List().GetItemText(1, 5))
        << "the two send types read apart";
    Keep(Look(), "send_log");
}

void AlertPagesFrameTest::AlertEventPage() {
    // ---- The views pane (the strip has no item for it: it is asked for by its pane event, as
    // the strip asks for the others), then a click on its alert-event tab: page 57 -----------
    LeftPaneData pane;
    pane.sourceCode = kViewCodeMainMenu;
    pane.paneCode = kViewCodeViewTree;
    FireViewEvent(&pane, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    ASSERT_TRUE(Settle([] {
        return Left()->GetCurrentPaneCode() == kViewCodeViewTree && ViewTree() != nullptr &&
               ViewTree()->IsWindowVisible();
    }));
    RECT tab{};
    ViewTree()->GetTabRect(kAlertEventTab, &tab);
    CRect button(tab);
    ViewTree()->ClientToScreen(&button);
    Click(button.CenterPoint());
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == 57; }));
    EXPECT_STREQ(Tools()->GetShownKey(), "TOOL_ALERTEVENTVIEW");
    auto* page = PageOf<alerts::HqAlertEventView>(57);
    ASSERT_NE(page, nullptr);
    CDSListCtrl& list = page->List().List();
    // Three open events of known monitors; the fourth names a monitor no console knows.
    ASSERT_TRUE(Settle([&] { return list.GetItemCount() == 3; }))
        << list.GetItemCount() << " events listed";
    // The warning of 30 minutes (amber, half) and the error of two hours (red, full).
    int warning = -1, error = -1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const auto* entry =
            reinterpret_cast<const alerts::CAlertEvntChildView::Entry*>(list.GetItemData(row));
        ASSERT_NE(entry, nullptr);
        if (entry->row->m_nEventLevel == 2) warning = row;
        if (entry->row->m_nEventLevel == 3) error = row;
        EXPECT_FALSE(list.GetItemText(row, 2).IsEmpty()) << "the time span, row " << row;
    }
    ASSERT_GE(warning, 0);
    ASSERT_GE(error, 0);
    Click(CellCentre(list, error, 0));
    ASSERT_TRUE(Settle([&] { return list.GetSelectedCount() == 1; }));
    const Picture shown = Look();
    Keep(shown, "events");
    const CRect warningBar = CellOnScreen(list, warning, 2);
    const CRect errorBar = CellOnScreen(list, error, 2);
    const double amber = frame_shots::ShareOf(shown, warningBar, kAmberBar, 8);
    EXPECT_GT(amber, 0.15) << "half an hour fills about half the warning's bar";
    EXPECT_LT(amber, 0.6);
    EXPECT_GT(frame_shots::ShareOf(shown, errorBar, kRedBar, 8), 0.5)
        << "two hours fill the error's bar";
    // The detail pane shows the selected event: its remark of three lines takes three lines.
    alerts::HqAlertEvntDtlView& detail = page->List().Detail();
    const auto* selected =
        reinterpret_cast<const alerts::CAlertEvntChildView::Entry*>(list.GetItemData(error));
    EXPECT_EQ(detail.GetRow(), selected->row.get());
    EXPECT_GE(detail.GetValueHeight(3), 22 + 2 * 12) << "the remark's three lines";
    // Its value column carries drawn text, not only its background.
    CRect values = detail.GetContentRect();
    detail.ClientToScreen(&values);
    ASSERT_FALSE(values.IsRectEmpty());
    const std::uint32_t background = frame_shots::MostFrequent(shown, values);
    const double drawn = 1.0 - frame_shots::ShareOf(shown, values, background, 8);
    EXPECT_GT(drawn * values.Width() * values.Height(), 500.0) << "the values drawn";
}

TEST_P(AlertPagesFrameTest, EventTreeOpensTheAlertPagesInTheFrame) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] { return Strip() != nullptr && Centre() != nullptr; }));
    GroupsPage();
    if (HasFatalFailure()) return;
    RulesPage();
    if (HasFatalFailure()) return;
    SendLogPage();
    if (HasFatalFailure()) return;
    AlertEventPage();
}

INSTANTIATE_TEST_SUITE_P(Languages, AlertPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace
