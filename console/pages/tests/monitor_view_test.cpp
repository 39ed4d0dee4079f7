// The monitor view page on the headless desktop over a small tree of groups, devices and
// monitors in every state: the rows of all groups and of a group's members (monitor ids among
// them), its filters, the tree's notices against a full rebuild, the icon mode and its tips, the
// open and menu requests, the reload after another console changed the groups, and pictures of
// both modes in both languages.
#include "console/pages/view/hq_monitor_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/view_groups.h"
#include "console/frame/command_bar_registry.h"
#include "node_pages_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace monitor_view_test {
namespace {

using node_pages_test::NodePagesTest;

// The fixture for this page. Its page hooks write into vectors instead of reaching a tree pane, a
// menu or a server, so a test sends a message and then reads what the page asked for. Pages are
// locals of the test bodies, so they go before the fixture whose `this` the hooks hold.
class MonitorViewTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // Each row is id, a number (3 for groups, 2 for devices, 1 for monitors), name and state.
        // The filter test ties the monitor states to commands: 1 is green, 2 yellow, 3 red, and 0
        // and 5 both count as no data. The names run against the ids on purpose for the checks:
        // "1.SG.2" is "Alpha site" and must come before "1.SG.1", "Branch office".
        objects_->Fill({{"1.SG.1", 3, "Branch office", 3},
                        {"1.SG.1.SD.1", 2, "core-router", 3},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping", 1},
                        {"1.SG.1.SD.1.SubMonitor.2", 1, "cpu", 3},
                        {"1.SG.1.SD.2", 2, "mail-server", 2},
                        {"1.SG.1.SD.2.SubMonitor.1", 1, "disk", 2},
                        {"1.SG.1.SD.2.SubMonitor.2", 1, "memory", 0},
                        {"1.SG.2", 3, "Alpha site", 5},
                        {"1.SG.2.SD.1", 2, "web", 5},
                        {"1.SG.2.SD.1.SubMonitor.1", 1, "http", 5},
                        {"1.SG.3", 3, "Zulu", 1},
                        {"1.SG.3.SD.1", 2, "idle", 1},
                        {"1.SG.3.SD.1.SubMonitor.1", 1, "uptime", 1},
                        {"1.SG.3.SD.2", 2, "bare", 0}});
    }

    // Makes a page that still shows no rows. The hooks are set after the window exists but before
    // a show request is sent, so the first fill already runs with them. A forced test is told from
    // a plain one by the suffix, as in "1.SG.1.SD.1.SubMonitor.2 forced".
    std::unique_ptr<HqMonitorView> MakeMonitorPage() {
        auto page = MakePage<HqMonitorView>();
        page->Hooks().openInTree = [this](TreeData* node) { opened.push_back(node); };
        page->Hooks().popupMenu = [this](const char* bar) { menus.push_back(bar); };
        page->Hooks().testMonitor = [this](TreeData* node, int force) {
            tests.push_back(node->GetId().str() + (force ? " forced" : ""));
        };
        page->Hooks().objectsLoaded = [] { return true; };
        // The text is made from the monitor's name, so a test can tell that the page asked about
        // the right node: for "http" it is "http", a blank line and "value=1".
        page->Hooks().monitorTip = [](TreeData* monitor, std::string& tip) {
            tip = monitor->GetName().str() + "\r\n\r\nvalue=1";
            return true;
        };
        page->SetTitleText("Monitor views");
        return page;
    }

    // The rows as text: "group: device[monitor monitor] device[...]".
    static std::vector<std::string> Rows(HqMonitorView& page) {
        // Keeps the order on the control, so comparing the result checks sorting as well as
        // content. A device whose icon cells are null or empty comes out as "name[]" rather than
        // being left out, which makes a device entry without monitors visible in a failed
        // comparison.
        std::vector<std::string> out;
        HqMonitorListCtrl& list = page.List();
        for (int row = 0; row < list.GetRowCount(); ++row) {
            MonitorGroupRow* group = list.GetGroupRow(row);
            std::string text = group->name + ":";
            for (int k = 0; k < list.GetEntryCount(row); ++k) {
                text += " " + list.GetEntry(row, k)->name + "[";
                const MonitorIconCells* cells = list.GetIconCells(row, k);
                for (std::size_t i = 0; cells != nullptr && i < cells->cells.size(); ++i)
                    text += (i ? " " : "") + cells->cells[i].node->GetName().str();
                text += "]";
            }
            out.push_back(text);
        }
        return out;
    }
    // The same with the rows and each row's devices in name order, as notices may leave them.
    static std::vector<std::string> SortedRows(HqMonitorView& page) {
        // Ids are used for the monitors here. Rows and device entries are sorted as whole strings,
        // but the monitors inside a device are left as they come, so a notice that inserts a
        // monitor at the wrong place in its device still makes the comparison fail.
        std::vector<std::string> out;
        HqMonitorListCtrl& list = page.List();
        for (int row = 0; row < list.GetRowCount(); ++row) {
            std::vector<std::string> entries;
            for (int k = 0; k < list.GetEntryCount(row); ++k) {
                std::string text = list.GetEntry(row, k)->name + "[";
                const MonitorIconCells* cells = list.GetIconCells(row, k);
                for (std::size_t i = 0; cells != nullptr && i < cells->cells.size(); ++i)
                    text += (i ? " " : "") + cells->cells[i].node->GetId().str();
                entries.push_back(text + "]");
            }
            std::sort(entries.begin(), entries.end());
            std::string text = list.GetGroupRow(row)->name + ":";
            for (const std::string& e : entries) text += " " + e;
            out.push_back(text);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Each icon's item data is the tree node itself, read here without a check. The nodes behind
    // the icons must therefore still exist when this is called, even those taken off the tree.
    static std::vector<std::string> IconNames(HqMonitorView& page) {
        std::vector<std::string> out;
        for (int i = 0; i < page.Icons().GetItemCount(); ++i)
            out.push_back(static_cast<TreeData*>(page.Icons().GetItemData(i))->GetName().str());
        return out;
    }
    // SendMessage returns after the page has handled the command, so callers can check rows and
    // icons on the next line without pumping messages.
    static void Command(HqMonitorView& page, UINT command) {
        page.SendMessage(HqMonitorView::kCommandMessage, command, 0);
    }
    // A wParam of 2 asks for all groups, and the views test gets the same from 3. A wParam of 0
    // goes with a group pointer in lParam, or with null to keep the group that is shown.
    static void ShowAllGroups(HqMonitorView& page) {
        page.SendMessage(HqMonitorView::kShowMessage, 2, 0);
    }

    // Filled by the hooks in the order of the requests. The nodes are borrowed from the tree and
    // compared by address.
    std::vector<TreeData*> opened;
    std::vector<std::string> menus;
    std::vector<std::string> tests;
};

TEST_F(MonitorViewTest, AllGroupsShowTheirDevicesWithMatchingMonitorsByName) {
    auto page = MakeMonitorPage();
    EXPECT_EQ(page->List().GetRowCount(), 0) << "nothing before the views pane's request";
    ShowAllGroups(*page);
    EXPECT_TRUE(page->AllGroups());
    EXPECT_EQ(page->Filter(), HqMonitorView::kAllFilter);
    // The root has no device of its own, "bare" no monitor: neither shows. Devices and
    // monitors come in the tree's order, rows by name.
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{
                               "Alpha site: web[http]",
                               "Branch office: core-router[cpu ping] mail-server[disk memory]",
                               "Zulu: idle[uptime]"}));
    // The icon control is filled along with the list although it is hidden in list mode. Its order
    // follows the rows: first the monitor of "Alpha site", then those of "Branch office" device by
    // device, then that of "Zulu".
    EXPECT_EQ(IconNames(*page),
              (std::vector<std::string>{"http", "cpu", "ping", "disk", "memory", "uptime"}));
    EXPECT_TRUE(page->List().IsWindowVisible());
    EXPECT_FALSE(page->Icons().IsWindowVisible());
}

TEST_F(MonitorViewTest, FiltersKeepTheMonitorsOfTheirStates) {
    // Done before the page is made, so the first fill already sees it. The important filter must
    // pick "disk" by this property and not by its state, which is 2 like in the yellow case.
    Object("1.SG.1.SD.2.SubMonitor.1")->SetProp("", "_important_level", false, PropertyValue("7"));
    struct Case {
        UINT command;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {HqMonitorView::kGreenCommand, {"Branch office: core-router[ping]", "Zulu: idle[uptime]"}},
        {HqMonitorView::kYellowCommand, {"Branch office: mail-server[disk]"}},
        {HqMonitorView::kRedCommand, {"Branch office: core-router[cpu]"}},
        // No data, and the disabled ones with it.
        {HqMonitorView::kNoDataCommand,
         {"Alpha site: web[http]", "Branch office: mail-server[memory]"}},
        {HqMonitorView::kImportantCommand, {"Branch office: mail-server[disk]"}},
    };
    auto page = MakeMonitorPage();
    ShowAllGroups(*page);
    // One page runs through the cases in turn, so each filter has to start from the whole tree and
    // not from what the last one left: yellow must bring back "disk", which green had dropped.
    // Matching goes by the monitor's own state, which is why green shows "ping" under
    // "core-router" although that device has state 3.
    for (const Case& c : cases) {
        Command(*page, c.command);
        EXPECT_EQ(Rows(*page), c.rows) << "command " << c.command;
    }
}

TEST_F(MonitorViewTest, AGroupOfMonitorIdsShowsThoseMonitorsUnderTheirDevices) {
    // The page keeps the address it is given, as CurrentGroup shows below, and makes no copy. Both
    // groups are declared before the page so that they are destroyed after it.
    MonitorGroupData byMonitors;
    byMonitors.zqId = 1;
    // The last id names no node of the tree. It must be passed over without an empty entry and
    // without harm to the valid ids around it.
    byMonitors.members = {"1.SG.1.SD.1.SubMonitor.2", "1.SG.2.SD.1.SubMonitor.1",
                          "1.SG.1.SD.1.SubMonitor.9"};
    MonitorGroupData mixed;
    mixed.zqId = 2;
    // A device with all its monitors, one monitor of another, and a group.
    mixed.members = {"1.SG.1.SD.2", "1.SG.1.SD.1.SubMonitor.1", "1.SG.3"};
    auto page = MakeMonitorPage();
    page->SendMessage(HqMonitorView::kShowMessage, 0, reinterpret_cast<LPARAM>(&byMonitors));
    EXPECT_EQ(page->CurrentGroup(), &byMonitors);
    EXPECT_FALSE(page->AllGroups());
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{"Alpha site: web[http]",
                                                     "Branch office: core-router[cpu]"}));
    // The icons come in the order of the member ids, "cpu" before "http", while the rows above are
    // ordered by group name and put "Alpha site" first.
    EXPECT_EQ(IconNames(*page), (std::vector<std::string>{"cpu", "http"}));
    page->SendMessage(HqMonitorView::kShowMessage, 0, reinterpret_cast<LPARAM>(&mixed));
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"Branch office: core-router[ping] mail-server[disk memory]",
                                        "Zulu: idle[uptime]"}));
    // The views pane's tab with a group shown keeps the group; its root shows all groups.
    page->SendMessage(HqMonitorView::kShowMessage, 0, 0);
    EXPECT_EQ(page->CurrentGroup(), &mixed);
    page->SendMessage(HqMonitorView::kShowMessage, 3, 0);
    EXPECT_TRUE(page->AllGroups());
    EXPECT_EQ(page->List().GetRowCount(), 3);
}

// Compares one long-lived page, kept up to date by notices alone, with a page freshly filled from
// the same tree after every step. Any notice that leaves a stale icon, a lost device or an empty
// row shows up as a difference in that round.
TEST_F(MonitorViewTest, NoticesGiveTheRowsOfARebuild) {
    auto page = MakeMonitorPage();
    ShowAllGroups(*page);
    const std::vector<std::string> monitors{"1.SG.1.SD.1.SubMonitor.1", "1.SG.1.SD.1.SubMonitor.2",
                                            "1.SG.1.SD.2.SubMonitor.1", "1.SG.1.SD.2.SubMonitor.2",
                                            "1.SG.2.SD.1.SubMonitor.1", "1.SG.3.SD.1.SubMonitor.1"};
    std::vector<bool> attached(monitors.size(), true);
    // The seed is fixed and the generator's sequence is set by the standard, so a round that fails
    // will fail again at the same number with the same picks.
    std::mt19937 random(1602);
    for (int round = 0; round < 60; ++round) {
        const std::size_t pick = random() % monitors.size();
        TreeData* node = Node(monitors[pick]);
        // The parent is read while the node may be either on or off the tree. The test relies on
        // RemoveChild leaving both the node and its m_pParent in place, since the same field gives
        // the device when the node is put back.
        TreeData* device = node->m_pParent;
        if (attached[pick]) {
            // The tree is changed first and the notice sent after it, here and in the other
            // branch, so the page sees the new tree when it handles the notice.
            TreeData::RemoveChild(node, device);
            page->SendMessage(HqMonitorView::kNodeRemovedMessage, 0,
                              reinterpret_cast<LPARAM>(node));
        } else {
            TreeData::AddChild(node, device);
            page->SendMessage(HqMonitorView::kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(node));
        }
        attached[pick] = !attached[pick];
        // The new state lies between 0 and 3. The change notice goes out even when the node has
        // just been taken off the tree, and then it must not bring the monitor back, because the
        // fresh page will not have it.
        node->m_nState = static_cast<int>(random() % 4);
        page->SendMessage(HqMonitorView::kNodeChangedMessage, 0, reinterpret_cast<LPARAM>(node));
        auto fresh = MakeMonitorPage();
        ShowAllGroups(*fresh);
        ASSERT_EQ(SortedRows(*page), SortedRows(*fresh)) << "round " << round;
        fresh->DestroyWindow();
    }
    // Nodes picked an odd number of times are off the tree at this point. They are hung back under
    // their old device so that the fixture ends with the whole tree it started with.
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (!attached[i]) TreeData::AddChild(Node(monitors[i]), Node(monitors[i])->m_pParent);
}

TEST_F(MonitorViewTest, ANoticeForAMonitorTheFilterExcludesAddsNothing) {
    auto page = MakeMonitorPage();
    ShowAllGroups(*page);
    Command(*page, HqMonitorView::kGreenCommand);
    // "disk" has state 2, so the green filter excludes it. The tree is not touched: the notice
    // alone is sent for a node that is already there, and the filter has to be applied to it just
    // as in a full fill.
    TreeData* disk = Node("1.SG.1.SD.2.SubMonitor.1");
    page->SendMessage(HqMonitorView::kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(disk));
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"Branch office: core-router[ping]", "Zulu: idle[uptime]"}));
    // With state 1 the same notice now passes the filter. It must also create the "mail-server"
    // entry, which was absent because neither of that device's monitors was green.
    disk->m_nState = 1;
    page->SendMessage(HqMonitorView::kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(disk));
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"Branch office: core-router[ping] mail-server[disk]",
                                        "Zulu: idle[uptime]"}));
    // Removing a device takes its entry and icons; the others keep theirs.
    page->SendMessage(HqMonitorView::kNodeRemovedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1")));
    EXPECT_EQ(Rows(*page),
              (std::vector<std::string>{"Branch office: mail-server[disk]", "Zulu: idle[uptime]"}));
}

TEST_F(MonitorViewTest, TheIconModeFillsAtOnceAndFollowsNotices) {
    auto page = MakeMonitorPage();
    ShowAllGroups(*page);
    // The mode is switched while the page is hidden, and the six icons must be there straight away
    // rather than at the next show.
    page->ShowWindow(SW_HIDE);
    Command(*page, HqMonitorView::kModeCommand);
    EXPECT_EQ(page->Mode(), HqMonitorView::kIconMode);
    EXPECT_EQ(page->Icons().GetItemCount(), 6);
    // The item comes from the command bar registry and its pointer is used again at the end of the
    // test, so the mode command has to change the caption in place. Text 289 stands on it in icon
    // mode and 288 in list mode.
    DSMenuItem* item = FindCommandBarItem(HqMonitorView::kBarKey, HqMonitorView::kModeItem);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(std::string(item->szCaption), Text(289));
    page->ShowWindow(SW_SHOW);
    EXPECT_TRUE(page->Icons().IsWindowVisible());
    EXPECT_FALSE(page->List().IsWindowVisible());
    TreeData* cpu = Node("1.SG.1.SD.1.SubMonitor.2");
    cpu->m_nState = 1;
    page->SendMessage(HqMonitorView::kNodeChangedMessage, 0, reinterpret_cast<LPARAM>(cpu));
    // The expected key is worked out from the node's new state by the function itself, so the
    // check holds that the icon follows the tree whatever the key looks like.
    EXPECT_EQ(page->Icons().GetItemImageKey(page->IconOf(cpu)),
              GetEntityIconKey(cpu, false, false, false).str());
    page->SendMessage(HqMonitorView::kNodeRemovedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1")));
    EXPECT_EQ(IconNames(*page), (std::vector<std::string>{"http", "disk", "memory", "uptime"}));
    // IconOf gives -1 for a node without an icon. The pointer itself is still good, since only the
    // notice was sent and the device was not deleted.
    EXPECT_EQ(page->IconOf(cpu), -1);
    // A tip names the monitor's path, then what the tip source says.
    TreeData* http = Node("1.SG.2.SD.1.SubMonitor.1");
    // "http" stands here twice: once as the end of the path from the root, joined by backslashes,
    // and once as the first line of the hook's text. A blank line separates the two parts.
    EXPECT_EQ(page->IconTip(http),
              Text(32976) + "Headquarters\\Alpha site\\web\\http\r\n\r\nhttp\r\n\r\nvalue=1");
    // Builds by hand the notification the icon control would send on a hover. The page finds the
    // monitor from nHover and sets the tip text on the control, so no mouse is needed here.
    NMDSIMGLIST info{};
    info.hdr.hwndFrom = page->Icons().m_hWnd;
    info.hdr.code = CDSImgListCtrl::kNotifyTip;
    info.nHover = page->IconOf(http);
    page->SendMessage(WM_NOTIFY, HqMonitorView::kIconsId, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(page->Icons().GetToolTipText(), page->IconTip(http));
    Command(*page, HqMonitorView::kModeCommand);
    EXPECT_EQ(std::string(item->szCaption), Text(288));
}

TEST_F(MonitorViewTest, OpensTestsAndMenusActOnTheRememberedNode) {
    auto page = MakeMonitorPage();
    ShowAllGroups(*page);
    TreeData* cpu = Node("1.SG.1.SD.1.SubMonitor.2");
    TreeData* router = Node("1.SG.1.SD.1");
    page->SendMessage(HqMonitorView::kOpenNodeMessage, 0, reinterpret_cast<LPARAM>(cpu));
    // The request is checked after pumping, so it may reach the hook through a posted message.
    Pump();
    ASSERT_EQ(opened, (std::vector<TreeData*>{cpu}));
    // The menu message does two things: it asks for a popup and remembers the node. The commands
    // that follow carry no node, and two in a row must act on the same one, so the first must not
    // clear it.
    page->SendMessage(HqMonitorView::kMonitorMenuMessage, 0, reinterpret_cast<LPARAM>(cpu));
    page->SendMessage(WM_COMMAND, HqMonitorView::kForcedTestCommand, 0);
    page->SendMessage(WM_COMMAND, HqMonitorView::kTestCommand, 0);
    page->SendMessage(HqMonitorView::kDeviceMenuMessage, 0, reinterpret_cast<LPARAM>(router));
    // A device is not a monitor to test.
    page->SendMessage(WM_COMMAND, HqMonitorView::kTestCommand, 0);
    EXPECT_EQ(menus, (std::vector<std::string>{"TOOL_MONOTOR_TEST", "TOOL_MONITOR_VIEWPOP"}));
    EXPECT_EQ(tests, (std::vector<std::string>{"1.SG.1.SD.1.SubMonitor.2 forced",
                                               "1.SG.1.SD.1.SubMonitor.2"}));
    // A double click in the list comes back as the same open.
    page->List().RecalcLineCounts();
    // The double click goes 5 pixels inside the cell's corner. The cell belongs to "mail-server",
    // the second device of the second row "Branch office", so a device can be opened this way as
    // well as a monitor.
    const RECT cell = page->List().GetCellRect(1, 1, 1);
    page->List().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
    Pump();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], Node("1.SG.1.SD.2"));
}

TEST_F(MonitorViewTest, AReloadFindsTheGroupByIdOrFallsBack) {
    // Builds a list of groups with one member each from pairs of id and member. The order of the
    // pairs matters, because the fallback below takes the last group.
    auto makeList = [](std::vector<std::pair<int, std::string>> groups) {
        auto list = std::make_unique<MonitorViewList>();
        for (auto& [id, member] : groups) {
            auto* group = new MonitorGroupData;
            group->zqId = id;
            group->members = {member};
            list->push_back(group);
        }
        return list;
    };
    std::unique_ptr<MonitorViewList> current = makeList({{1, "1.SG.3.SD.1"}, {2, "1.SG.2.SD.1"}});
    std::vector<std::unique_ptr<MonitorViewList>> next;
    // One list for each of the three reloads. The first has id 1 again, moved to the end and with
    // another member; the second lacks id 1 and ends with id 3; the third lacks id 3.
    next.push_back(makeList({{2, "1.SG.2.SD.1"}, {1, "1.SG.1.SD.1"}}));
    next.push_back(makeList({{2, "1.SG.2.SD.1"}, {3, "1.SG.3.SD.1"}}));
    next.push_back(makeList({{2, "1.SG.2.SD.1"}}));
    int handed = 0;
    auto page = MakeMonitorPage();
    // The assignment destroys the previous list before the new one is handed over. The page must
    // therefore know the id of its group before it calls this hook and look the group up again in
    // the new list. The hook needs a list left in `next`, so the test may reload three times at
    // most.
    page->Hooks().reloadGroups = [&]() -> MonitorViewList* {
        current = std::move(next.front());
        next.erase(next.begin());
        return current.get();
    };
    // Counts the call and reports success, as the count is above zero from the first call on.
    page->Hooks().handToViewsPane = [&](MonitorViewList*) { return ++handed > 0; };
    page->SendMessage(HqMonitorView::kShowMessage, 0, reinterpret_cast<LPARAM>(current->front()));
    ASSERT_EQ(Rows(*page), (std::vector<std::string>{"Zulu: idle[uptime]"}));
    // Saved elsewhere: the same id, new members.
    page->SendMessage(HqMonitorView::kGroupsChangedMessage, 0, 0);
    // The group with id 1 is now last in the list, so this shows that it was found by id and not
    // by position. Its member is a device, which brings in both of that device's monitors.
    EXPECT_EQ(page->CurrentGroup(), current->back());
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{"Branch office: core-router[cpu ping]"}));
    // The refresh command falls back to the last group when the shown one is gone...
    Command(*page, HqMonitorView::kReloadCommand);
    EXPECT_EQ(page->CurrentGroup(), current->back());
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{"Zulu: idle[uptime]"}));
    // ...a save elsewhere to all groups.
    page->SendMessage(HqMonitorView::kGroupsChangedMessage, 0, 0);
    EXPECT_EQ(page->CurrentGroup(), nullptr);
    EXPECT_TRUE(page->AllGroups());
    EXPECT_EQ(page->List().GetRowCount(), 3);
    // The list went to the views pane once for each of the three reloads, whether the group was
    // found, replaced by the last one or given up.
    EXPECT_EQ(handed, 3);
}

TEST_F(MonitorViewTest, AHiddenPageIgnoresShowRequests) {
    auto page = MakeMonitorPage();
    page->ShowWindow(SW_HIDE);
    // Both requests are answered with 1 although they do nothing on a hidden page, so the return
    // value does not tell whether rows were filled.
    EXPECT_EQ(page->SendMessage(HqMonitorView::kShowMessage, 2, 0), 1);
    EXPECT_EQ(page->SendMessage(HqMonitorView::kRefreshMessage, 0, 0), 1);
    EXPECT_EQ(page->List().GetRowCount(), 0);
    // Notices while hidden are dropped.
    page->SendMessage(HqMonitorView::kNodeAddedMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1.SG.3.SD.1.SubMonitor.1")));
    EXPECT_EQ(page->List().GetRowCount(), 0);
}

TEST_F(MonitorViewTest, PicturesOfBothModes) {
    // 1033 is English and 2052 Simplified Chinese. The language is chosen before the page is made,
    // so every text the page loads while it is built is in that language.
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        auto page = MakeMonitorPage();
        page->SetTitleText(Text(34168).c_str());
        ShowAllGroups(*page);
        page->Invalidate();
        PageShot("monitor_view_list_" + language);
        Command(*page, HqMonitorView::kModeCommand);
        page->Invalidate();
        Pump();
        RECT item{};
        // Item 1 is "cpu", the first monitor of "Branch office" after "http". The rectangle is in
        // client coordinates, so the point is converted before the mouse is moved on the screen.
        page->Icons().GetItemRect(1, item);
        POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        page->Icons().ClientToScreen(&at);
        display->MoveMouse(at.x, at.y);
        Pump();
        // Sends the hover directly instead of waiting for the hover time, with the same point in
        // client coordinates as WM_MOUSEHOVER expects. The mouse was moved there first, so the
        // cursor and the message agree.
        page->Icons().SendMessage(
            WM_MOUSEHOVER, 0,
            MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
        ASSERT_NE(page->Icons().GetToolTip(), nullptr);
        EXPECT_EQ(page->Icons().GetToolTipText(),
                  page->IconTip(static_cast<TreeData*>(page->Icons().GetItemData(1))));
        ::SendMessage(page->Icons().GetToolTip()->m_hWnd, TTM_POPUP, 0, 0);
        // TTM_POPUP has just brought the tip up without its usual delay, so it is sure to be asked
        // for before the picture is taken. TTM_POP takes it down again afterwards.
        PageShot("monitor_view_icons_tip_" + language);
        ::SendMessage(page->Icons().GetToolTip()->m_hWnd, TTM_POP, 0, 0);
        Command(*page, HqMonitorView::kModeCommand);
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace monitor_view_test
