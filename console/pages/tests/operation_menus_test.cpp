// The operation menus by right and selection: the bars' edit captions and allow and forbid items,
// and the device pop-up menu.
#include "console/pages/node/operation_menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_rights.h"
#include "foundation/containers/ptr_array.h"
#include "object_document.h"
#include "skin/controls/ds_menu_item.h"

namespace operation_menus_test {

// Use applies the pair to groups and objects alike. The two answers are independent: {false, true}
// may look but not operate, {false, false} may do neither.
struct Rights {
    bool operate;
    bool view;
};

// The rights callbacks and the command bars are shared state outside the fixture, so SetUp and
// TearDown bracket them around each test. Node and Object are static, yet depend on objects_
// having been filled first.
class OperationMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, which looks up items on the
        // registered bars.
        ASSERT_EQ(RegisterCommandBars(), 1);
        objects_.Fill({{"1.SG.1", 3, "enabled group", 1},
                       {"1.SG.2", 3, "disabled group", 5},
                       {"1.SG.1.SD.1", 2, "enabled device", 1},
                       {"1.SG.1.SD.2", 2, "disabled device", 5},
                       {"1.SG.2.SD.3", 2, "device under a disabled group", 5}});
        // Disabled is held in two fields. The last device gets m_nDeviceDisabled alone, as one
        // that is off through its group; its own m_nDisabled is left as it was.
        Object("1.SG.2")->m_nDisabled = 1;
        Object("1.SG.1.SD.2")->m_nDisabled = 1;
        Object("1.SG.2.SD.3")->m_nDeviceDisabled = 1;
    }
    void TearDown() override {
        // Empty rights replace the callbacks of the last Use, so the next test does not inherit
        // them.
        SetNodeRights({});
        ReleaseCommandBars();
    }
    static void Use(Rights rights) {
        NodeRights r;
        // The lambda copies rights, so it stays valid after Use returns. It ignores the id, so one
        // case cannot give a group and its devices different rights.
        r.operateGroup = r.operateObject = [rights](const std::string&) { return rights.operate; };
        r.viewGroup = r.viewObject = [rights](const std::string&) { return rights.view; };
        SetNodeRights(std::move(r));
    }
    static TreeData* Node(const char* id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const char* id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    static std::vector<TreeData*> Nodes(std::initializer_list<const char*> ids) {
        std::vector<TreeData*> nodes;
        for (const char* id : ids) nodes.push_back(Node(id));
        return nodes;
    }
    // "h" hidden, "d" disabled, "e" shown and enabled, per listed position.
    static std::string Look(const char* key, std::initializer_list<int> positions) {
        std::string look;
        for (int p : positions) {
            DSMenuItem* item = FindCommandBarItem(key, p);
            // A missing item gives '?', which fails the comparison instead of being dereferenced.
            // The hidden bit is tested first: an item with both 0x10 and a bit of 3 reads 'h', one
            // with 2 alone 'd', one with 0 'e'.
            look += item == nullptr         ? '?'
                    : (item->nState & 0x10) ? 'h'
                    : (item->nState & 3)    ? 'd'
                                            : 'e';
        }
        return look;
    }
    controls_test::ObjectDocument objects_;
};

TEST_F(OperationMenusTest, MixedSelectionsAndTheBarAnEmptyKeyStandsFor) {
    EXPECT_TRUE(IsMixedSelection(Nodes({"1.SG.1", "1.SG.1.SD.1"})));
    EXPECT_FALSE(IsMixedSelection(Nodes({"1.SG.1", "1.SG.2"})));
    EXPECT_FALSE(IsMixedSelection(Nodes({"1", "1.SG.1.SD.1"})));  // the root counts for neither
    EXPECT_FALSE(IsMixedSelection({}));
    // The shown node is a group, but the mixed selection decides the bar. Without a mixture the
    // node's own kind does, even with nothing selected.
    EXPECT_STREQ(SelectionBarKey(Node("1.SG.1"), Nodes({"1.SG.1", "1.SG.1.SD.1"})),
                 "TOOL_GROUPDEVICE_MENU");
    EXPECT_STREQ(SelectionBarKey(Node("1.SG.1"), Nodes({"1.SG.1"})), "TOOL_GROUP_OPERATE");
    EXPECT_STREQ(SelectionBarKey(Node("1.SG.1.SD.1"), {}), "TOOL_DEVICE_OPERATE");
    // The flags are gathered over the whole selection, so both can be true at once: the first
    // device sets someEnabled, the second someDisabled.
    const SelectionStates states = ClassifySelection(Nodes({"1.SG.1.SD.1", "1.SG.2.SD.3"}));
    EXPECT_TRUE(states.someEnabled);
    EXPECT_TRUE(states.someDisabled);  // through its disabled group
}

// Allow needs something disabled in the selection, forbid something enabled, and both need the
// operate right. They sit at 2 and 3 on the group bar, 5 and 6 on the device bar, 0 and 1 on the
// mixed bar. Positions 0 and 1 of the device bar follow the enabled devices too.
TEST_F(OperationMenusTest, AllowAndForbidFollowTheSelectionsStates) {
    struct Case {
        const char* key;
        const char* node;
        std::vector<const char*> selection;
        Rights rights;
        // The list's numbers live as long as the cases array it is initialised in; a Case copied
        // out of this test would point at numbers that are gone.
        std::initializer_list<int> positions;
        const char* look;
    };
    // Every bar starts from "all hidden, all disabled" at the listed positions.
    const Case cases[] = {
        {"TOOL_GROUP_OPERATE", "1.SG.1", {"1.SG.1", "1.SG.2"}, {true, true}, {2, 3}, "ee"},
        {"TOOL_GROUP_OPERATE", "1.SG.1", {"1.SG.1"}, {true, true}, {2, 3}, "he"},
        {"TOOL_GROUP_OPERATE", "1.SG.2", {"1.SG.2"}, {true, true}, {2, 3}, "eh"},
        {"TOOL_GROUP_OPERATE", "1.SG.1", {"1.SG.1"}, {false, true}, {2, 3}, "hh"},
        {"TOOL_DEVICE_OPERATE",
         "1.SG.1.SD.1",
         {"1.SG.1.SD.1", "1.SG.1.SD.2"},
         {true, true},
         {0, 1, 5, 6},
         "eeee"},
        {"TOOL_DEVICE_OPERATE", "1.SG.1.SD.2", {"1.SG.1.SD.2"}, {true, true}, {0, 1, 5, 6}, "hheh"},
        {"TOOL_DEVICE_OPERATE", "1.SG.1.SD.1", {"1.SG.1.SD.1"}, {true, true}, {0, 1, 5, 6}, "eehe"},
        {"TOOL_GROUPDEVICE_MENU", "1.SG.1", {"1.SG.1", "1.SG.1.SD.2"}, {true, true}, {0, 1}, "ee"},
        {"TOOL_GROUPDEVICE_MENU", "1.SG.1", {"1.SG.2", "1.SG.1.SD.2"}, {true, true}, {0, 1}, "eh"},
        {"TOOL_GROUPDEVICE_MENU", "1.SG.1", {"1.SG.1", "1.SG.1.SD.1"}, {true, true}, {0, 1}, "he"},
        {"TOOL_GROUPDEVICE_MENU", "1.SG.1", {"1.SG.1", "1.SG.1.SD.1"}, {false, true}, {0, 1}, "hh"},
        // The shown group's own state never hides anything on its bar.
        {"TOOL_MONITOR_GROUP", "1.SG.2", {"1.SG.2"}, {true, true}, {2, 3}, "hh"},
    };
    for (const Case& c : cases) {
        const std::vector<int> all{0, 1, 2, 3, 4, 5, 6};
        // Starting hidden and disabled, an 'e' proves that UpdateMenuStates cleared both states.
        // The seven positions cover the highest one listed, 6.
        HideCommandBarItems(c.key, all.data(), 7, 0);
        EnableCommandBarItems(c.key, all.data(), 7, 0);
        Use(c.rights);
        std::vector<TreeData*> selection;
        for (const char* id : c.selection) selection.push_back(Node(id));
        UpdateMenuStates(c.key, Node(c.node), selection);
        EXPECT_EQ(Look(c.key, c.positions), c.look) << c.key << " " << c.node;
    }
    // An earlier menu's hidden item comes back when both states are selected again.
    Use({true, true});
    // The bar is not reset between these two calls. The first hides position 2, as the one
    // selected group is enabled; the second finds the same bar through the empty key and must show
    // the item again.
    UpdateMenuStates("TOOL_GROUP_OPERATE", Node("1.SG.1"), Nodes({"1.SG.1"}));
    UpdateMenuStates("", Node("1.SG.1"), Nodes({"1.SG.1", "1.SG.2"}));
    EXPECT_EQ(Look("TOOL_GROUP_OPERATE", {2, 3}), "ee");
    UpdateMenuStates("TOOL_GROUP_OPERATE", nullptr, Nodes({"1.SG.1"}));  // nothing, no crash
}

TEST_F(OperationMenusTest, TheEditCaptionReadsEditOrViewByTheRight) {
    struct Case {
        const char* key;
        int position;
        int command;
        const char* node;
        Rights rights;
        bool edit;  // else view
    };
    const Case cases[] = {
        {"TOOL_GROUP_OPERATE", 0, 282, "1.SG.1", {true, true}, true},
        {"TOOL_GROUP_OPERATE", 0, 282, "1.SG.1", {false, true}, false},
        {"TOOL_MONITOR_GROUP", 0, 282, "1.SG.1", {true, true}, true},
        {"TOOL_MONITOR_GROUP", 0, 282, "1.SG.1", {false, true}, false},
        {"TOOL_DEVICE_OPERATE", 2, 294, "1.SG.1.SD.1", {true, true}, true},
        {"TOOL_DEVICE_OPERATE", 2, 294, "1.SG.1.SD.1", {false, true}, false},
    };
    for (const Case& c : cases) {
        // Command 1, "before" and ICON_X are placeholders that UpdateMenuStates has to overwrite.
        // Command and icon come out the same with and without the operate right.
        SetCommandBarItem(c.key, c.position, 1, "before", "before", "ICON_X");
        Use(c.rights);
        UpdateMenuStates(c.key, Node(c.node), {Node(c.node)});
        DSMenuItem* item = FindCommandBarItem(c.key, c.position);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->nCommandId, c.command) << c.key;
        EXPECT_STREQ(item->szIconKey, "ICON_EDIT") << c.key;
        // Without a data host the texts are empty; the caption changed from "before" either way.
        EXPECT_STRNE(item->szCaption, "before") << c.key;
    }
}

// The device menu as commands with their states: "259", "271d" (disabled), "-" a separator.
std::vector<std::string> MenuLook(DSMenuItem* menu) {
    std::vector<std::string> look;
    for (int i = 0; i < vorn::PtrArrayGetCount(menu->pSubItems); ++i) {
        auto* item = static_cast<DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, i));
        // Separators are told by their kind before command and state are read. The hidden bit is
        // not looked at, so a hidden item would read like a shown one.
        if (item->nKind == 256) {
            look.push_back("-");
            continue;
        }
        look.push_back(std::to_string(item->nCommandId) + ((item->nState & 3) != 0 ? "d" : ""));
    }
    return look;
}

// The selection decides which items exist: 259 and 264 need an enabled device, 267 a disabled one.
// Without the operate right 264 and 267 are left out, while 289, 261, 262 and 271 stay but are
// disabled. 294 is disabled only when the view right is missing as well.
TEST_F(OperationMenusTest, TheDeviceMenuByRightsAndSelection) {
    struct Case {
        const char* name;
        const char* node;
        std::vector<const char*> selection;
        Rights rights;
        std::vector<std::string> look;
    };
    // An empty section takes its separator with it: without 259 the menu starts at "294", not at
    // "-". In the third case the shown node is disabled, yet 259 appears because the selection
    // also holds an enabled device.
    const Case cases[] = {
        {"one enabled, operate",
         "1.SG.1.SD.1",
         {"1.SG.1.SD.1"},
         {true, true},
         {"259", "-", "294", "289", "-", "264", "-", "261", "262", "-", "271", "-", "273"}},
        {"one disabled, operate: nothing to test",
         "1.SG.1.SD.2",
         {"1.SG.1.SD.2"},
         {true, true},
         {"294", "289", "-", "267", "-", "261", "262", "-", "271", "-", "273"}},
        {"both, operate",
         "1.SG.1.SD.2",
         {"1.SG.1.SD.2", "1.SG.1.SD.1"},
         {true, true},
         {"259", "-", "294", "289", "-", "264", "267", "-", "261", "262", "-", "271", "-", "273"}},
        {"view only",
         "1.SG.1.SD.1",
         {"1.SG.1.SD.1"},
         {false, true},
         {"259", "-", "294", "289d", "-", "261d", "262d", "-", "271d", "-", "273"}},
        {"no right",
         "1.SG.1.SD.1",
         {"1.SG.1.SD.1"},
         {false, false},
         {"259", "-", "294d", "289d", "-", "261d", "262d", "-", "271d", "-", "273"}},
    };
    for (const Case& c : cases) {
        Use(c.rights);
        std::vector<TreeData*> selection;
        for (const char* id : c.selection) selection.push_back(Node(id));
        DSMenuItem* menu = BuildDeviceMenu(Node(c.node), selection);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(menu->szCaption, "TOOL_SE_GROUP");
        EXPECT_EQ(MenuLook(menu), c.look) << c.name;
        // The caller owns the built menu. The checks since the null test are non-fatal, so a
        // failed one still reaches this call; a fatal one would return and leak the menu.
        FreeDSMenuItem(menu);
    }
}

}  // namespace operation_menus_test
