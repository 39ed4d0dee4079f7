// The device page's tab list, the total panel by device type and the command bars' rights
// tables, without windows; the bar positions the pages address, against the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/tree_data.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/command_bar_rights.h"
#include "console/pages/node/device_tab_list.h"
#include "console/pages/node/node_rights.h"
#include "skin/controls/ds_menu_item.h"

namespace node_page_logic_test {

// ShowTab appends a new kind after the four fixed ones and returns its index, and a kind already
// listed keeps its place. So 6 lands at 4, 4 lands at 5, and asking for 6 again gives 4 without a
// second entry. HideTab returns the index the kind had, or -1 if it was not listed, and later
// kinds move down: once 6 is gone, kind 4 stands at index 4.
TEST(DeviceTabListTest, FourKindsThenWhatTheDeviceHasInTheOrderItCame) {
    CDeviceTabList list;
    EXPECT_EQ(list.Kinds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.Current(), 1);
    EXPECT_EQ(list.ShowTab(6), 4);
    EXPECT_EQ(list.ShowTab(4), 5);
    EXPECT_EQ(list.ShowTab(6), 4);  // listed already: where it stands
    EXPECT_EQ(list.GetVisibleTabCount(), 6);
    // The window count is one more than the kinds listed: six kinds give 7 here, and five kinds in
    // WAN mode give 6 further down. It is not the number of tabs on the strip.
    EXPECT_EQ(list.GetWindowCount(), 7);
    EXPECT_EQ(list.TabAt(4), 6);
    EXPECT_EQ(list.TabAt(6), CDeviceTabList::kNoKind);
    EXPECT_EQ(list.TabAt(-1), CDeviceTabList::kNoKind);
    EXPECT_EQ(list.FindTab(5), -1);
    EXPECT_TRUE(list.HasTab(4));
    EXPECT_EQ(list.HideTab(5), -1);
    EXPECT_EQ(list.HideTab(6), 4);
    EXPECT_EQ(list.Kinds(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Kinds 4, 5 and 6 are added in each case, so the list is 0 to 6 before one is hidden. Hiding
// current kind 6 leaves 5 last, at strip position 5. Hiding current kind 5 leaves 6 last, and it
// moves down to position 5. With WAN on, the strip starts at kind 1, so the same two outcomes are
// reported as position 4.
TEST(DeviceTabListTest, HidingTheCurrentKindMakesTheLastListedOneCurrent) {
    struct Case {
        bool wan;
        int current;
        int hidden;
        int nowCurrent;
        int keptStrip;  // -1: not changed
    };
    const Case cases[] = {
        {false, 6, 6, 5, 5}, {false, 5, 5, 6, 5}, {false, 2, 6, 2, -1},
        {true, 6, 6, 5, 4},  {true, 4, 4, 6, 4},
    };
    for (const Case& c : cases) {
        CDeviceTabList list;
        list.SetWan(c.wan);
        list.ShowTab(4);
        list.ShowTab(5);
        list.ShowTab(6);
        list.SetCurrent(c.current);
        // HideTab writes through the pointer only when the current kind changes. Starting from -1
        // shows the untouched case, as when 2 is current and 6 is hidden.
        int kept = -1;
        list.HideTab(c.hidden, &kept);
        EXPECT_EQ(list.Current(), c.nowCurrent) << c.current << " " << c.hidden;
        EXPECT_EQ(kept, c.keptStrip) << c.current << " " << c.hidden;
    }
    // All three going: the alerts tab is the last one left.
    CDeviceTabList list;
    for (int kind : {4, 5, 6}) list.ShowTab(kind);
    list.SetCurrent(6);
    // Hiding 4 and 5 leaves 6 current. Only the last step removes the current kind, and by then
    // the list ends at 3.
    for (int kind : {4, 5, 6}) list.HideTab(kind);
    EXPECT_EQ(list.Current(), 3);
}

// The total tab, kind 0, stays in the list but gets no strip position, so strip position p is list
// index p + 1. Position 3 is therefore kind 6 at index 4, and position 4 is past the end. Code
// that takes a position from the strip must go through KindAtStrip and StripOf, not use it as a
// list index.
TEST(DeviceTabListTest, InWanModeTheStripLeavesTheTotalTabOut) {
    CDeviceTabList list;
    list.SetWan(true);
    list.ShowTab(6);
    EXPECT_EQ(list.GetVisibleTabCount(), 4);
    EXPECT_EQ(list.GetWindowCount(), 6);
    const int strip[] = {1, 2, 3, 6, CDeviceTabList::kNoKind};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(list.KindAtStrip(p), strip[p]) << p;
    EXPECT_EQ(list.StripOf(0), -1);
    EXPECT_EQ(list.StripOf(1), 0);
    EXPECT_EQ(list.StripOf(6), 3);
}

// The match is on the beginning of the type and respects case. "ESXi" falls under the "ESX"
// beginning and gives 82, while "vCenter" under the same parents gives 83. What matches no known
// beginning gets 81, the empty type included, and "MyNetwork" does too because "Network" is not at
// its start.
TEST(DeviceTabListTest, TheTotalPanelFollowsTheDeviceTypesBeginning) {
    struct Case {
        const char* type;
        int code;
    };
    const Case cases[] = {
        {"Network\\Switch", 80},
        {"Server\\Windows", 79},
        {"Server", 79},
        {"VirtualMachine\\VMware\\ESX", 82},
        {"VirtualMachine\\VMware\\ESXi", 82},
        {"VirtualMachine\\VMware\\vCenter", 83},
        {"VirtualMachine\\Xen", 81},
        {"Others\\_PC\\_SubNet", 84},
        {"Others\\Printer", 81},
        {"server\\Windows", 81},  // the beginning counts as written
        {"", 81},
        {"MyNetwork", 81},
    };
    for (const Case& c : cases) EXPECT_EQ(TotalPanelCodeFor(c.type), c.code) << c.type;
}

// The command bars and the rights functions are process-wide, so both are set up and dropped
// around each test. A state set by one test would otherwise be read by the next.
class CommandBarRightsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(RegisterCommandBars(), 1); }
    void TearDown() override {
        SetNodeRights({});
        ReleaseCommandBars();
    }
    // One answer serves the group and the object question alike, and the id is ignored. A case
    // therefore depends on the node's kind and the bar, not on which node is asked about.
    static void Use(bool operate, bool view) {
        NodeRights r;
        r.operateGroup = r.operateObject = [operate](const std::string&) { return operate; };
        r.viewGroup = r.viewObject = [view](const std::string&) { return view; };
        SetNodeRights(std::move(r));
    }
    static bool Enabled(const char* key, int position) {
        DSMenuItem* item = FindCommandBarItem(key, position);
        // An item counts as enabled only when both low bits of its state are clear. A position
        // with no item reads as not enabled.
        return item != nullptr && (item->nState & 3) == 0;
    }
};

// Positions count separators too. In TOOL_MONITOR_GROUP, positions 1 and 4 are separators, so the
// commands tried are 0, 2, 3 and 5. A position in neither list is left open by that row, such as 0
// of TOOL_SE or the edit item at 2 of TOOL_DEVICE_OPERATE for a viewer.
TEST_F(CommandBarRightsTest, EachBarEnablesByTheUsersRightOnTheNode) {
    struct Case {
        const char* key;
        int kind;
        bool operate;
        bool view;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const Case cases[] = {
        {"TOOL_MONITOR_GROUP", 3, true, true, {0, 2, 3, 5}, {}},
        {"TOOL_MONITOR_GROUP", 3, false, true, {0}, {2, 3, 5}},
        {"TOOL_MONITOR_GROUP", 3, false, false, {}, {0, 2, 3, 5}},
        {"TOOL_SE", 4, true, true, {0, 2, 3, 5}, {}},
        {"TOOL_SE", 4, false, true, {}, {2, 3, 5}},
        {"TOOL_SE", 4, false, false, {}, {0, 2, 3, 5}},
        {"TOOL_GROUP_OPERATE", 3, true, false, {0, 2, 3, 5}, {}},
        {"TOOL_GROUP_OPERATE", 3, false, true, {0}, {2, 3, 5}},
        {"TOOL_GROUP_OPERATE", 3, false, false, {}, {0, 2, 3, 5}},
        {"TOOL_DEVICE_OPERATE", 2, true, true, {2, 3, 5, 6, 8, 9, 11}, {}},
        {"TOOL_DEVICE_OPERATE", 2, false, true, {}, {3, 5, 6, 8, 9, 11}},
        {"TOOL_DEVICE_OPERATE", 2, false, false, {}, {2, 3, 5, 6, 8, 9, 11}},
        {"TOOL_GROUPDEVICE_MENU", 3, true, true, {0, 1, 3}, {}},
        {"TOOL_GROUPDEVICE_MENU", 3, false, true, {}, {0, 1, 3}},
    };
    // One node serves all rows and only its kind changes, because the rights functions installed
    // by Use do not look at the id.
    TreeData node;
    node.SetId("1.SG.1");
    for (const Case& c : cases) {
        node.m_nType = c.kind;
        // From the opposite state, so every listed position is seen to change.
        for (int p : c.enabled) EnableCommandBarItem(c.key, p, 0);
        for (int p : c.disabled) EnableCommandBarItem(c.key, p, 1);
        // The rights go in before the bar is applied, since ApplyCommandBarRights takes no rights
        // argument and works from those installed at the time.
        Use(c.operate, c.view);
        ApplyCommandBarRights(c.key, &node);
        for (int p : c.enabled) EXPECT_TRUE(Enabled(c.key, p)) << c.key << " " << p;
        for (int p : c.disabled) EXPECT_FALSE(Enabled(c.key, p)) << c.key << " " << p;
    }
}

TEST_F(CommandBarRightsTest, TheEditItemReadsViewForAViewerAndOnlyGroupsDriveTheGroupBar) {
    TreeData node;
    node.SetId("1.SD.2");
    node.m_nType = TreeData::kKindDevice;
    Use(false, true);
    ApplyCommandBarRights("TOOL_DEVICE_OPERATE", &node);
    DSMenuItem* edit = FindCommandBarItem("TOOL_DEVICE_OPERATE", 2);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->nCommandId, 294);
    EXPECT_STREQ(edit->szIconKey, "ICON_EDIT");
    // The group bar for a device (or the root) is not the group's: nothing changes.
    EnableCommandBarItem("TOOL_MONITOR_GROUP", 2, 1);
    ApplyCommandBarRights("TOOL_MONITOR_GROUP", &node);
    node.m_nType = TreeData::kKindTopGroup;
    ApplyCommandBarRights("TOOL_MONITOR_GROUP", &node);
    EXPECT_TRUE(Enabled("TOOL_MONITOR_GROUP", 2));
    // Unknown keys and no node: nothing, no crash.
    ApplyCommandBarRights("TOOL_NOT_A_BAR", &node);
    ApplyCommandBarRights("TOOL_SE", nullptr);
    ApplyCommandBarRights(nullptr, &node);
}

// The positions the node pages address: command id, or 0 for a separator.
TEST_F(CommandBarRightsTest, ThePositionsThePagesAddressHoldTheirCommands) {
    struct Case {
        const char* key;
        std::vector<int> commands;  // by position, 0 a separator, -1 not checked
    };
    const Case cases[] = {
        {"TOOL_TOTAL_REPORT", {294, 0, 289, 0, 297, 0, 267, 264, 596, 0, 309, 259, 584}},
        {"TOOL_TOTAL_REPORT_PC", {294, 0, 289, 0, 297, 0, 267, 264, 596, 0, 309, 259, 584}},
        {"TOOL_MONITOR_OBJECT", {294, 0, 289, 0, 261, 262, 0, 267, 264, 596, 0, 271, 0, 259, 309}},
        {"TOOL_SE", {280, 0, 279, 296, 0, 263, 0, 257, 0, 345, 309, 273}},
        {"TOOL_MONITOR_GROUP", {282, 0, 279, 296, 0, 263, 0, 257, 0, 309, 273}},
        {"TOOL_GROUP_OPERATE", {282, 0, 267, 264, 0, 271, 0, 309, 273}},
        {"TOOL_DEVICE_OPERATE", {259, 0, 294, 289, 0, 267, 264, 0, 261, 262, 0, 271, 0, 309}},
        {"TOOL_GROUPDEVICE_MENU", {267, 264, 0, 271, 0, 309}},
        {"TOOL_OVERVIEW_MENU", {257}},
    };
    // The position is the only address the pages have for an item, so adding or removing even a
    // separator shifts those behind it. In TOOL_DEVICE_OPERATE the edit command 294 is at 2
    // because 259 and a separator come first.
    for (const Case& c : cases)
        for (std::size_t p = 0; p < c.commands.size(); ++p) {
            DSMenuItem* item = FindCommandBarItem(c.key, static_cast<int>(p));
            ASSERT_NE(item, nullptr) << c.key << " " << p;
            if (c.commands[p] == 0)
                EXPECT_EQ(item->nKind, 256) << c.key << " " << p;
            else
                EXPECT_EQ(item->nCommandId, c.commands[p]) << c.key << " " << p;
        }
    // The monitor page reaches the entries below this item through position 10, so its place is
    // held here as well.
    DSMenuItem* order = FindCommandBarItem("TOOL_SITE_LIST", 10);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->nCommandId, 257);
    EXPECT_STREQ(order->szIconKey, "ICON_ORDER");
}

}  // namespace node_page_logic_test
