// The group page's detail tab on the headless screen: the rows and their summaries, the tree's
// notices, the paste target, the sorts, the device page's tab on opening a device (also in WAN
// mode); screenshots of the group page's detail tab in English and Chinese.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/app_nodes.h"
#include "console/common/node_clipboard.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/object_order_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/text_format.h"
#include "console/pages/node/hq_detail_report_view.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/node/operation_menus.h"
#include "group_tree_receiver.h"
#include "node_pages_fixture.h"

namespace detail_report_view_test {

using node_pages_test::NodePagesTest;
using node_pages_test::ShownBars;

using group_pages_test::GroupTreeReceiver;

// Runs the detail list against two small receiver windows that record what they are sent, so a
// test can read which commands left the list without a real tree or device page. The usual order
// is to fill the tree, change nodes or settings, call ShowGroup, then select, command or
// double-click and read heard, the rows or the bar.
class DetailReportTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        for (GroupTreeReceiver* receiver : {&tree_, &devicePage_})
            ASSERT_TRUE(
                receiver->CreateEx(0, nullptr, "receiver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        // Numbers 6 and 19 are how the code under test finds these two windows, so both have to
        // exist before they are registered.
        RegisterViewWindow(6, tree_.m_hWnd);
        RegisterViewWindow(19, devicePage_.m_hWnd);
        // The clipboard is shared by the whole process, so it is emptied here and again in
        // TearDown; nodes of another test's tree would otherwise still be in it.
        GetNodeClipboard().Clear();
    }
    // The view is destroyed while the receivers are still registered, and the registrations go
    // before the windows they name. The order dialog and the WAN flag live outside the fixture, so
    // they are put back here or the next test would inherit them.
    void TearDown() override {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        RegisterViewWindow(6, nullptr);
        RegisterViewWindow(19, nullptr);
        tree_.DestroyWindow();
        devicePage_.DestroyWindow();
        GetNodeClipboard().Clear();
        RegisterDialog<ObjectOrderRequest>({});
        CHqBaseApp::GetInstance()->m_bWan = 0;
        NodePagesTest::TearDown();
    }

    // A group holding a sub-group of three devices with ten monitors (4 green, 3 yellow, 2 red,
    // 1 disabled) and a device of its own; every node filled.
    void FillCountedTree() {
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // In each entry the number after the id is the kind (3 group, 2 device, 1 monitor) and the
        // last one is the state.
        std::vector<controls_test::SampleObject> rows{{"1.SG.1", 3, "Branch office", 1},
                                                      {"1.SG.1.SG.2", 3, "Floor two", 3},
                                                      {"1.SG.1.SD.7", 2, "gateway", 1}};
        static const char* const kDevices[] = {"1.SG.1.SG.2.SD.1", "1.SG.1.SG.2.SD.2",
                                               "1.SG.1.SG.2.SD.3"};
        static const char* const kNames[] = {"printer", "scanner", "camera"};
        for (int d = 0; d < 3; ++d) rows.push_back({kDevices[d], 2, kNames[d], 1});
        // State 1 is green, 2 yellow, 3 red and 5 disabled, which gives the 4, 3, 2 and 1 that the
        // summary test expects.
        static const int kStates[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 5};
        // The rows take c_str() pointers from this vector, so it is static and filled completely
        // before the first pointer is taken; growing it afterwards could move the strings and
        // leave the pointers dangling.
        static std::vector<std::string> ids;
        ids.clear();
        // Monitors are dealt out in turn by m % 3: the printer gets 0, 3, 6 and 9, the scanner 1,
        // 4 and 7, the camera 2, 5 and 8. No device holds all the states, so a right total needs
        // all three to be counted.
        for (int m = 0; m < 10; ++m)
            ids.push_back(std::string(kDevices[m % 3]) + ".SubMonitor." + std::to_string(m));
        for (int m = 0; m < 10; ++m) rows.push_back({ids[m].c_str(), 1, "ping", kStates[m]});
        rows.push_back({"1.SG.1.SD.7.SubMonitor.1", 1, "cpu", 1});
        objects_->Fill(rows);
        // Fill state 2 means a node's children are loaded, and tests set 0 to take that back. The
        // root is not among the rows and is marked separately below.
        for (const auto& row : rows) Node(row.id)->m_nFillState = 2;
        Node("1")->m_nFillState = 2;
    }

    // Builds a new view on each call, so a reference from an earlier call is dead afterwards. The
    // hooks are set before the group is shown: questions are answered Yes and notices are
    // collected, so no modal box can block the test.
    CHqDetailReportView& ShowGroup(const char* id = "1.SG.1") {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_ = std::make_unique<CHqDetailReportView>();
        EXPECT_TRUE(view_->Create(&parent, 0xE901));
        view_->MoveWindow(0, 0, ScreenWidth(), ScreenHeight(), TRUE);
        view_->ShowWindow(SW_SHOW);
        view_->Hooks().askYesNo = [](const std::string&, const std::string&) { return true; };
        view_->Hooks().notice = [this](const std::string& text) { notices_.push_back(text); };
        // The message carries no node; the view takes the group from the current node, which
        // therefore has to be set first.
        SetCurrentNode(Node(id));
        view_->SendMessage(CHqDetailReportView::kShowGroup, 0, 0);
        Pump();
        return *view_;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (TreeData* node : view_->RowNodes()) names.push_back(node->GetName().str());
        return names;
    }
    // Finds the row by the node pointer kept as its item data, so it works whatever order the rows
    // are in.
    void SelectRow(TreeData* node) {
        CDSListCtrl& list = view_->List();
        list.SelectItem(-1);
        list.SelectItem(list.FindItemByData(reinterpret_cast<LPARAM>(node)));
    }
    void Command(UINT id) {
        view_->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    // Sends the view the notification its list would send, with the row's index worked out from
    // the node; no mouse position is involved.
    void DoubleClickRow(TreeData* node) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = view_->List().m_hWnd;
        record.hdr.idFrom = CHqDetailReportView::kListId;
        record.hdr.code = NM_DBLCLK;
        record.iItem = view_->List().FindItemByData(reinterpret_cast<LPARAM>(node));
        view_->SendMessage(WM_NOTIFY, CHqDetailReportView::kListId,
                           reinterpret_cast<LPARAM>(&record));
        Pump();
    }

    // The group page over the screen showing group 1.SG.1 on its detail tab.
    std::unique_ptr<CHqMonitorGroupView> ShowDetailTab() {
        auto page = MakePage<CHqMonitorGroupView>();
        // As with the bare view, the current node names the group and has to be set before the
        // message goes out.
        SetCurrentNode(Node("1.SG.1"));
        page->SendMessage(CHqMonitorGroupView::kShowGroupMessage, 0, 0);
        page->SetTitleText("Branch office");
        page->SelectTab(1);
        Pump();
        return page;
    }

    // Registered as window 6. It hears the paste (2186), the forbid (2185) and the opening of a
    // row (2058), and answers holds what it replies to a message.
    GroupTreeReceiver tree_;
    // Registered as window 19. It hears 2038 when a device row is opened.
    GroupTreeReceiver devicePage_;
    std::unique_ptr<CHqDetailReportView> view_;
    std::vector<std::string> notices_;
};

TEST_F(DetailReportTest, SummariesCountWhatLiesBelowOrSayItIsNotLoaded) {
    FillCountedTree();
    using V = std::int64_t;
    // After the leading 0 the values are 3 devices and 10 monitors, then 2 red, 3 yellow, 4 green
    // and 1 disabled.
    const std::string group = FormatText(Text(33982), {V{0}, V{3}, V{10}, V{2}, V{3}, V{4}, V{1}});
    // A device has a shorter text without the two leading counts: 1 monitor, then 0 red, 0 yellow,
    // 1 green and 0 disabled.
    const std::string device = FormatText(Text(34108), {V{1}, V{0}, V{0}, V{1}, V{0}});
    EXPECT_EQ(CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SG.2")), group);
    EXPECT_EQ(CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SD.7")), device);
    EXPECT_EQ(CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SD.7.SubMonitor.1")), "");
    // One device below not filled yet: the whole group says so.
    Node("1.SG.1.SG.2.SD.2")->m_nFillState = 0;
    EXPECT_EQ(CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SG.2")), Text(32951));
    // The unfilled device has a text of its own, different from the one its group shows.
    EXPECT_EQ(CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SG.2.SD.2")), Text(32950));
    // Guards the comparisons above: if the resource text had no place for the numbers, both sides
    // would be equal and prove nothing.
    EXPECT_NE(group.find("10"), std::string::npos);
}

TEST_F(DetailReportTest, RowsWaitForTheChildrenAndKnownNodesAreNotAddedTwice) {
    FillCountedTree();
    // With the shown group itself not filled the list stays empty, although its children are
    // already in the document. Sending the same message again after the state becomes 2 brings the
    // rows.
    Node("1.SG.1")->m_nFillState = 0;
    CHqDetailReportView& view = ShowGroup();
    EXPECT_EQ(view.List().GetItemCount(), 0);
    Node("1.SG.1")->m_nFillState = 2;
    view.SendMessage(CHqDetailReportView::kShowGroup, 0, 0);
    // Only direct children become rows: the sub-group and the gateway, not the three devices
    // inside the sub-group.
    ASSERT_EQ(view.List().GetItemCount(), 2);
    EXPECT_EQ(std::string(view.List().GetItemText(0, CHqDetailReportView::kTypeColumn)),
              Text(33214));
    EXPECT_EQ(std::string(view.List().GetItemText(0, CHqDetailReportView::kSummaryColumn)),
              CHqDetailReportView::FormatGroupSummary(Node("1.SG.1.SG.2")));
    // The answer 1 says that the node belongs to the shown group, not that a row was added; the
    // count below stays at 2.
    EXPECT_EQ(view.SendMessage(CHqDetailReportView::kNodeAdded, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1.SD.7"))),
              1);
    EXPECT_EQ(view.List().GetItemCount(), 2);
    // A node of another group is no row's.
    EXPECT_EQ(view.SendMessage(CHqDetailReportView::kNodeAdded, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1.SG.2.SD.1"))),
              0);
    // Only the row goes. The node itself stays in the document, and the view acts on the message
    // alone.
    EXPECT_EQ(view.SendMessage(CHqDetailReportView::kNodeRemoved, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1.SD.7"))),
              1);
    EXPECT_EQ(view.List().GetItemCount(), 1);
}

TEST_F(DetailReportTest, PasteGoesIntoTheSelectedSubGroupElseTheShownGroup) {
    FillCountedTree();
    ShowGroup();
    const struct {
        const char* row;
        // A device cannot take the paste, so with the gateway selected the target falls back to
        // the group on show.
        const char* target;
    } cases[] = {{"1.SG.1.SG.2", "1.SG.1.SG.2"}, {"1.SG.1.SD.7", "1.SG.1"}};
    for (const auto& c : cases) {
        tree_.heard.clear();
        // The tree answers 1 to the paste message, and after that the clipboard is expected to be
        // empty. That is why each pass copies the device again.
        tree_.answers[2186] = 1;
        GetNodeClipboard().Copy({Node("1.SG.1.SG.2.SD.1")});
        SelectRow(Node(c.row));
        Command(263);
        ASSERT_EQ(tree_.CountOf(2186), 1) << c.row;
        // The target node travels as the message's lParam.
        EXPECT_EQ(tree_.heard.back().lParam, reinterpret_cast<LPARAM>(Node(c.target))) << c.row;
        EXPECT_TRUE(GetNodeClipboard().IsEmpty());
    }
}

TEST_F(DetailReportTest, SortingByNameTwiceKeepsEqualNamesInTheirOrder) {
    FillTree();
    Node("1.SG.1")->m_nFillState = 2;
    // Gives SD.6 the name SD.3 already has, so that the sort meets two equal keys.
    Node("1.SG.1.SD.6")->SetName(CString("esx-host"));
    CHqDetailReportView& view = ShowGroup();
    const std::vector<TreeData*> before = view.RowNodes();
    // Stands in for the order dialog: it reverses the entries and answers OK, so command 306 has
    // to leave the rows exactly backwards. This puts SD.6 ahead of SD.3 before the sort by name.
    RegisterDialog<ObjectOrderRequest>([](HWND, ObjectOrderRequest& request) -> INT_PTR {
        std::reverse(request.entries.begin(), request.entries.end());
        return IDOK;
    });
    Command(306);
    EXPECT_EQ(view.RowNodes(), std::vector<TreeData*>(before.rbegin(), before.rend()));
    Command(304);
    const std::vector<TreeData*> once = view.RowNodes();
    // A second sort by name must change nothing. One that turned the direction round, or was not
    // stable, would show up here.
    Command(304);
    EXPECT_EQ(view.RowNodes(), once);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"core-router", "esx-host", "esx-host",
                                                    "mail-server", "office-subnet", "web-app"}));
    // Equal names keep the reversed order they had.
    EXPECT_EQ(once[1], Node("1.SG.1.SD.6"));
    EXPECT_EQ(once[2], Node("1.SG.1.SD.3"));
}

TEST_F(DetailReportTest, SortingByTypeOrNumberPutsGroupsFirst) {
    // Devices by their type's label in byte order, equal labels in the order they had.
    FillTree();
    Node("1.SG.1")->m_nFillState = 2;
    // The labels are written straight into the cache, so the expected order depends on these texts
    // and not on the language in use.
    auto& labels = GetDataHost().GetPluginLabelCache().m_texts;
    labels = {{"Network\\Router\\Cisco", "Router"},
              {"Server\\Windows", "Windows server"},
              {"VirtualMachine\\VMware\\ESX", "VMware host"},
              {"VirtualMachine\\VMware\\vCenter", "VMware host"},
              {"Others\\_PC\\_SubNet", "PC subnet"},
              {"Application\\Web", "Web application"}};
    ShowGroup();
    Command(305);
    // In byte order the labels run PC subnet, Router, VMware host twice, Web application, Windows
    // server. The two VMware devices keep the order they had, esx-host before vcenter.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"office-subnet", "core-router", "esx-host",
                                                    "vcenter", "web-app", "mail-server"}));
    // The cache outlives this test, so the made-up labels are taken out again.
    labels.clear();

    // A sub-group before a device, whichever way the rows stood.
    FillCountedTree();
    // 305 sorts by type and 303 by number; both have to put the sub-group first.
    for (UINT sort : {305u, 303u}) {
        SCOPED_TRACE(sort);
        CHqDetailReportView& view = ShowGroup();
        Command(304);
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"Floor two", "gateway"}));
        // The sort by name already leaves the sub-group on top, so the rows are swapped to give
        // the sort under test something to do.
        view.List().SwapItems(0, 1);
        Command(sort);
        EXPECT_EQ(view.RowNodes(),
                  (std::vector<TreeData*>{Node("1.SG.1.SG.2"), Node("1.SG.1.SD.7")}));
    }
}

// Unlike the icon list, the detail list brings the bar up to date after a forbid answered No:
// a device disabled meanwhile shows allow (position 5) instead of forbid (6).
TEST_F(DetailReportTest, AForbidAnsweredNoStillBringsTheBarUpToDate) {
    FillTree();
    Node("1.SG.1")->m_nFillState = 2;
    TreeData* device = Node("1.SG.1.SD.1");
    struct Case {
        bool detail;
        const char* look;  // positions 5 and 6 afterwards: "e" shown and enabled, "h" hidden
    } cases[] = {{true, "eh"}, {false, "he"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail ? "detail list" : "icon list");
        // The previous pass left the device disabled, and the bar has to start from an enabled
        // one.
        Object("1.SG.1.SD.1")->m_nDisabled = 0;
        std::unique_ptr<CHqIconListView> icons;
        CWnd* target = nullptr;
        std::vector<std::string> asked;
        if (c.detail) {
            ShowGroup();
            // Replaces the Yes that ShowGroup installed with a No, and keeps the question so its
            // text can be checked.
            view_->Hooks().askYesNo = [&](const std::string& text, const std::string&) {
                asked.push_back(text);
                return false;
            };
            SelectRow(device);
            target = view_.get();
        } else {
            // The detail view of the first pass is removed so that the icon list stands alone on
            // the screen.
            if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
            icons = std::make_unique<CHqIconListView>();
            ASSERT_TRUE(icons->Create(&parent, 0xE900));
            icons->MoveWindow(0, 0, ScreenWidth(), ScreenHeight(), TRUE);
            icons->ShowWindow(SW_SHOW);
            icons->Hooks().askYesNo = [&](const std::string& text, const std::string&) {
                asked.push_back(text);
                return false;
            };
            // Unlike the detail list, the icon list is given its group in the message's lParam.
            icons->SendMessage(CHqIconListView::kShowGroup, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1")));
            Pump();
            icons->Grid().GetItem(icons->ItemOf(device))->bSelected = 1;
            target = icons.get();
        }
        // The bar is worked out while the device is still enabled, so forbid at position 6 is
        // available. Disabling the device afterwards makes the bar stale, and only a refresh by
        // the command can correct it.
        UpdateMenuStates("TOOL_DEVICE_OPERATE", device, {device});
        ASSERT_TRUE(Enabled("TOOL_DEVICE_OPERATE", 6));
        Object("1.SG.1.SD.1")->m_nDisabled = 1;
        tree_.heard.clear();
        target->SendMessage(WM_COMMAND, 264, 0);
        Pump();
        // Asked about the device, answered No: nothing disabled.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("core-router"), std::string::npos) << asked[0];
        EXPECT_EQ(tree_.CountOf(2185), 0);
        std::string look;
        for (int position : {5, 6}) {
            DSMenuItem* item = FindCommandBarItem("TOOL_DEVICE_OPERATE", position);
            ASSERT_NE(item, nullptr);
            // Bit 0x10 means hidden and is tested first; either of the two lowest bits means
            // disabled. A refreshed bar reads "eh", an untouched one "he".
            look += (item->nState & 0x10) ? 'h' : (item->nState & 3) ? 'd' : 'e';
        }
        EXPECT_EQ(look, c.look);
        if (icons) icons->DestroyWindow();
    }
    Object("1.SG.1.SD.1")->m_nDisabled = 0;
}

TEST_F(DetailReportTest, OpeningADeviceRowShowsTheDetailTabAlsoInWanMode) {
    FillCountedTree();
    for (int wan : {0, 1}) {
        // Set before the view is built, so that both the view and the double click run in the mode
        // under test.
        CHqBaseApp::GetInstance()->m_bWan = wan;
        ShowGroup();
        tree_.heard.clear();
        devicePage_.heard.clear();
        DoubleClickRow(Node("1.SG.1.SD.7"));
        ASSERT_EQ(tree_.CountOf(2058), 1);
        ASSERT_EQ(devicePage_.CountOf(2038), 1);
        // The value sent to the device page is 1 normally and 0 in WAN mode.
        EXPECT_EQ(devicePage_.heard.back().value, wan == 1 ? 0 : 1);
        // A sub-group row goes to the tree only: its count rises to 2 because heard was not
        // cleared, while the device page stays at 1.
        DoubleClickRow(Node("1.SG.1.SG.2"));
        EXPECT_EQ(tree_.CountOf(2058), 2);
        EXPECT_EQ(devicePage_.CountOf(2038), 1);
    }
}

TEST_F(DetailReportTest, GroupPageDetailTabInBothLanguages) {
    // The group page creates its tab windows through registered constructors. With this one for 85
    // it builds a real detail view, which the test then finds by the same number.
    RegisterTabWindowConstructor(85, [] { return std::unique_ptr<CWnd>(new CHqDetailReportView); });
    FillCountedTree();
    for (LCID locale : {1033, 2052}) {
        // The language is switched before the page is built, so the texts it loads on creation are
        // already in that language.
        UseLanguage(locale);
        auto page = ShowDetailTab();
        auto* detail =
            dynamic_cast<CHqDetailReportView*>(CWnd::FromHandlePermanent(GetViewWindow(85)));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->List().GetItemCount(), 2);
        EXPECT_FALSE(ShownBars().empty());
        PageShot(std::string("group_detail_") + (locale == 1033 ? "en" : "zh"));
        page->DestroyWindow();
    }
}

TEST_F(DetailReportTest, ARowsPopUpMenuInBothLanguages) {
    RegisterTabWindowConstructor(85, [] { return std::unique_ptr<CWnd>(new CHqDetailReportView); });
    FillCountedTree();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        auto page = ShowDetailTab();
        auto* detail =
            dynamic_cast<CHqDetailReportView*>(CWnd::FromHandlePermanent(GetViewWindow(85)));
        ASSERT_NE(detail, nullptr);
        CDSListCtrl& list = detail->List();
        RECT rect{};
        ASSERT_TRUE(list.GetItemRect(
            list.FindItemByData(reinterpret_cast<LPARAM>(Node("1.SG.1.SD.7"))), rect));
        const int x = rect.left + 120, y = (rect.top + rect.bottom) / 2;
        // The point lies 40 to the right of the click and 30 below it, where the menu is expected
        // to open. A changed pixel there shows that something was drawn over the list.
        const std::uint32_t before = Pixel(list.m_hWnd, x + 40, y + 30);
        MoveTo(list.m_hWnd, x, y);
        // Press and release are pumped separately, so the list handles the one before the other
        // arrives.
        display->Press(1);
        Pump();
        display->Release(1);
        Pump();
        EXPECT_NE(Pixel(list.m_hWnd, x + 40, y + 30), before);
        // The click also makes the row's device the document's selected object, the one the menu's
        // commands are about.
        EXPECT_EQ(GetSelectedObject(CHqBaseApp::GetInstance()->GetDataDocument()),
                  Node("1.SG.1.SD.7"));
        PageShot(std::string("group_detail_device_menu_") + (locale == 1033 ? "en" : "zh"));
        page->DestroyWindow();
        Pump();
    }
}

}  // namespace detail_report_view_test
