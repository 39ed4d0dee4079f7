// The object tree over a small document (a group with a router, a server with three monitors),
// driven by clicks on its expand buttons and check boxes: preset states from ids, children
// loaded once on the first expand, single choice, an excluded kind, and what an unloaded partly
// marked item gives back; its picture with "loading" placeholders
// (<build>/artefacts/console/controls/obj-tree-<language>.png).
#include "console/controls/obj_tree.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "object_document.h"

namespace obj_tree_test {

using controls_test::SampleObject;
using Node = CDSTreeCtrl::Node;

const std::vector<SampleObject> kObjects = {
    {"1.SG.1", 3, "Branch office", 1},
    {"1.SG.1.SD.5", 2, "Branch router", 1},
    {"1.SG.1.SD.5.SubMonitor.Ping_1", 1, "Ping", 1},
    {"1.SD.1", 2, "Windows server", 2},
    {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU", 2},
    {"1.SD.1.SubMonitor.Memory_1", 1, "Memory", 1},
    {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 1},
};

class ObjTreeTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        document_.Fill(kObjects);
    }
    void TearDown() override {
        if (tree_.m_hWnd != nullptr) tree_.DestroyWindow();
        ControlsTest::TearDown();
    }
    void Make(std::list<std::string> presets) {
        tree_.m_presetIds = std::move(presets);
        if (tree_.m_hWnd != nullptr) tree_.DestroyWindow();
        ASSERT_TRUE(tree_.Create(CObjTree::kStyle, CRect(10, 10, 390, 410), &parent, 301));
        tree_.DeleteAllItems();  // a tree made again starts empty
        tree_.InsertChildren(document_.Document().GetRootNode(), "All objects", 1);
        tree_.Expand(tree_.GetRootItem(), 2);
        display->PumpUntilIdle();
    }
    // The item of a node among the items shown so far.
    Node* ItemOf(const std::string& id) {
        TreeData* node = controls_test::ObjectDocument::Node(id);
        for (const auto& record : tree_.GetLayoutRecords())
            if (record.pItem->pData == node) return record.pItem;
        return nullptr;
    }
    // A click on the item's expand button (part 1) or check box (part 2).
    void ClickPart(Node* item, int wanted) {
        ASSERT_TRUE(controls_test::ClickItemPart(tree_, item, wanted))
            << "no part " << wanted << " on " << (item != nullptr ? item->szText : "(none)");
        display->PumpUntilIdle();
    }
    static std::vector<std::string> Texts(Node* first) { return controls_test::ItemTexts(first); }
    static DWORD Marks(const Node* item) {
        return item->dwState & (DSTIS_CHECKED | DSTIS_INDETERMINATE);
    }
    std::vector<std::string> Collected() {
        std::list<TreeData*> out;
        tree_.CollectCheckedObjects(DSTI_ROOTITEM, out);
        std::vector<std::string> ids;
        for (TreeData* node : out) ids.push_back(node->GetId().GetString());
        return ids;
    }

    controls_test::ObjectDocument document_;
    CObjTree tree_;
};

TEST_F(ObjTreeTest, PresetIdsMarkTheirItemsAndTheirAncestorsByHowManyMonitorsArePreset) {
    const struct {
        std::list<std::string> presets;
        DWORD server;
        DWORD group;
    } cases[] = {
        // Two of the server's three monitors (and an id the document does not know).
        {{"1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Gone_1"},
         DSTIS_INDETERMINATE,
         0},
        {{"1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Memory_1", "1.SD.1.SubMonitor.Ping_1"},
         DSTIS_CHECKED,
         0},
        {{"1.SD.1"}, DSTIS_CHECKED, 0},
        {{"1.SG.1.SD.5.SubMonitor.Ping_1"}, 0, DSTIS_CHECKED},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presets.empty() ? "none" : c.presets.front());
        Make(c.presets);
        EXPECT_EQ(Marks(ItemOf("1.SD.1")), c.server);
        EXPECT_EQ(Marks(ItemOf("1.SG.1")), c.group);
    }
    // Expanding a partly preset device marks each preset monitor; a checked one checks them all.
    Make({"1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Ping_1"});
    ClickPart(ItemOf("1.SD.1"), 1);
    EXPECT_EQ(Marks(ItemOf("1.SD.1.SubMonitor.Cpu_1")), DSTIS_CHECKED);
    EXPECT_EQ(Marks(ItemOf("1.SD.1.SubMonitor.Memory_1")), 0u);
    Make({"1.SD.1"});
    ClickPart(ItemOf("1.SD.1"), 1);
    EXPECT_EQ(Marks(ItemOf("1.SD.1.SubMonitor.Memory_1")), DSTIS_CHECKED);
}

TEST_F(ObjTreeTest, TheFirstExpandLoadsTheChildrenOnceAndCollapsingKeepsThem) {
    Make({});
    Node* top = tree_.GetRootItem();
    // The top item holds its children at once, groups and devices before their contents.
    EXPECT_EQ(Texts(top->pChild), (std::vector<std::string>{"Branch office", "Windows server"}));
    Node* server = ItemOf("1.SD.1");
    EXPECT_EQ(Texts(server->pChild), (std::vector<std::string>{"loading"}));

    ClickPart(server, 1);
    EXPECT_EQ(Texts(server->pChild), (std::vector<std::string>{"CPU", "Memory", "Ping"}));
    EXPECT_TRUE(server->dwState & DSTIS_EXPANDED);
    ClickPart(server, 1);  // collapses
    EXPECT_FALSE(server->dwState & DSTIS_EXPANDED);
    ClickPart(server, 1);
    EXPECT_EQ(Texts(server->pChild), (std::vector<std::string>{"CPU", "Memory", "Ping"}));
    // Monitors get no placeholder; each click was told to the parent.
    for (Node* monitor = server->pChild; monitor != nullptr; monitor = monitor->pNext)
        EXPECT_EQ(monitor->pChild, nullptr);
    std::size_t expandNotices = 0;
    for (const controls_test::Seen& s : parent.Of(WM_NOTIFY))
        if (s.code == DSTN_EXPANDCLICK) ++expandNotices;
    EXPECT_EQ(expandNotices, 3u);
}

TEST_F(ObjTreeTest, ClickingACheckBoxFlipsTheItemWithItsChildrenAndAncestors) {
    Make({});
    Node* server = ItemOf("1.SD.1");
    ClickPart(server, 1);
    ClickPart(ItemOf("1.SD.1.SubMonitor.Cpu_1"), 2);
    EXPECT_EQ(Marks(server), DSTIS_INDETERMINATE);
    ClickPart(server, 2);
    EXPECT_EQ(Marks(server), DSTIS_CHECKED);
    EXPECT_EQ(Marks(ItemOf("1.SD.1.SubMonitor.Memory_1")), DSTIS_CHECKED);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"1.SD.1"}));
}

TEST_F(ObjTreeTest, SingleChoiceMovesTheMarkAndShowsOnlyTheTargetKindAsSelectable) {
    tree_.m_dwSelectMask = DSTIS_SHOW_RADIO;
    tree_.m_nTargetKind = TreeData::kKindDevice;
    Make({});
    Node* group = ItemOf("1.SG.1");
    ClickPart(group, 1);
    Node* router = ItemOf("1.SG.1.SD.5");
    ASSERT_NE(router, nullptr);
    // The router is a choice: no placeholder, a radio button.
    EXPECT_EQ(router->pChild, nullptr);
    EXPECT_TRUE(router->dwShow & DSTIS_SHOW_RADIO);
    Node* server = ItemOf("1.SD.1");
    ClickPart(server, 2);
    EXPECT_EQ(tree_.m_pSingleItem, server);
    ClickPart(router, 2);
    EXPECT_EQ(tree_.m_pSingleItem, router);
    EXPECT_EQ(Marks(server), 0u);
    EXPECT_EQ(Marks(router), DSTIS_CHECKED);
}

TEST_F(ObjTreeTest, AnExcludedKindLoadsNothing) {
    tree_.m_nExcludedKind = TreeData::kKindDevice;
    Make({});
    Node* server = ItemOf("1.SD.1");
    ClickPart(server, 1);
    EXPECT_EQ(server->pChild, nullptr);
    // A group still opens.
    Node* group = ItemOf("1.SG.1");
    ClickPart(group, 1);
    EXPECT_EQ(Texts(group->pChild), (std::vector<std::string>{"Branch router"}));
}

TEST_F(ObjTreeTest, AnUnloadedPartlyMarkedItemGivesItsPresetObjectsOnceInPresetOrder) {
    const struct {
        std::list<std::string> presets;
        std::vector<std::string> unloaded;
        std::vector<std::string> loaded;
    } cases[] = {
        // Preset order (not the children's), an id the document does not hold; the router's
        // group is checked whole and gives itself.
        {{"1.SD.1.SubMonitor.Memory_1", "1.SD.1.SubMonitor.Gone_1", "1.SD.1.SubMonitor.Cpu_1",
          "1.SG.1.SD.5.SubMonitor.Ping_1"},
         {"1.SG.1", "1.SD.1.SubMonitor.Memory_1", "1.SD.1.SubMonitor.Cpu_1"},
         {"1.SG.1", "1.SD.1.SubMonitor.Cpu_1", "1.SD.1.SubMonitor.Memory_1"}},
        // An id preset twice is given once.
        {{"1.SD.1.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Ping_1"},
         {"1.SD.1.SubMonitor.Ping_1"},
         {"1.SD.1.SubMonitor.Ping_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presets.front());
        Make(c.presets);
        ASSERT_EQ(Marks(ItemOf("1.SD.1")), DSTIS_INDETERMINATE);
        ASSERT_TRUE(CObjTree::IsPlaceholder(ItemOf("1.SD.1")->pChild));
        EXPECT_EQ(Collected(), c.unloaded);
        // Once loaded, the checked children give themselves, in the tree's order.
        ClickPart(ItemOf("1.SD.1"), 1);
        EXPECT_EQ(Collected(), c.loaded);
    }
}

TEST_F(ObjTreeTest, PictureShowsTheLoadingPlaceholders) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        Make({"1.SD.1.SubMonitor.Cpu_1"});
        tree_.Expand(ItemOf("1.SG.1"), 2);
        tree_.RecalcLayout();
        display->PumpUntilIdle();
        Shot(std::string("obj-tree-") + tag);
    }
}

}  // namespace obj_tree_test
