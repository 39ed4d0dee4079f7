#include "console/core/tree_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"

namespace {

struct Nodes {
    std::vector<std::unique_ptr<TreeData>> all;
    TreeData* Make(const char* name, int index, int kind = TreeData::kKindGroup,
                   TreeData* parent = nullptr) {
        all.push_back(std::make_unique<TreeData>());
        TreeData* node = all.back().get();
        node->SetName(name);
        node->m_nIndex = index;
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent) TreeData::AddChild(node, parent);
        return node;
    }
};

std::vector<std::string> Names(const TreeData& parent) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(&parent, children);
    std::vector<std::string> names;
    for (TreeData* child : children) names.push_back(child->GetName().str());
    // The vector form appends the same children, after what the vector held.
    std::vector<TreeData*> inVector{nullptr};
    TreeData::CopyChildren(&parent, inVector);
    EXPECT_EQ(inVector.size(), children.size() + 1);
    EXPECT_TRUE(std::equal(children.begin(), children.end(), inVector.begin() + 1));
    return names;
}

TEST(TreeDataTest, ChildrenGoInOrderOfIndexAndEqualIndexesKeepArrival) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, int>> arrivals;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"5, 1, 5, none, 3",
         {{"a5", 5}, {"b1", 1}, {"c5", 5}, {"none", TreeData::kNoPosition}, {"d3", 3}},
         {"b1", "d3", "a5", "c5", "none"}},
        {"no-position first, then positions before it",
         {{"none1", TreeData::kNoPosition}, {"x2", 2}, {"none2", TreeData::kNoPosition}, {"y1", 1}},
         {"y1", "x2", "none1", "none2"}},
        {"descending", {{"c", 3}, {"b", 2}, {"a", 1}}, {"a", "b", "c"}},
        {"all equal keep arrival", {{"p", 0}, {"q", 0}, {"r", 0}}, {"p", "q", "r"}},
        // Eight F digits is an ordinary (large) position, not the no-position value.
        {"eight F digits is a position",
         {{"big", static_cast<int>(0xFFFFFFFFu)}, {"none", TreeData::kNoPosition}, {"one", 1}},
         {"big", "one", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Nodes nodes;
        TreeData* parent = nodes.Make("root", TreeData::kNoPosition);
        for (const auto& [name, index] : c.arrivals) nodes.Make(name, index, 2, parent);
        EXPECT_EQ(Names(*parent), c.expected);
    }
}

TEST(TreeDataTest, NoPositionIsSevenFDigits) {
    EXPECT_EQ(TreeData::kNoPosition, 268435455);
    TreeData node;
    EXPECT_EQ(node.m_nIndex, TreeData::kNoPosition);
    EXPECT_EQ(node.m_nState, 0);
    EXPECT_EQ(node.m_nData3, -1);
    EXPECT_EQ(node.m_pParent, nullptr);
}

TEST(TreeDataTest, PathJoinsNamesFromTheRootWithBackslashes) {
    Nodes nodes;
    TreeData* root = nodes.Make("All", TreeData::kNoPosition, TreeData::kKindTopGroup);
    TreeData* group = nodes.Make("Servers", 1, TreeData::kKindGroup, root);
    TreeData* device = nodes.Make("db01", 1, TreeData::kKindDevice, group);
    TreeData* monitor = nodes.Make("", 1, TreeData::kKindMonitor, device);
    EXPECT_EQ(TreeData::GetPath(device).str(), "All\\Servers\\db01");
    EXPECT_EQ(TreeData::GetPath(root).str(), "All");
    EXPECT_EQ(TreeData::GetPath(monitor).str(), "All\\Servers\\db01\\");
    EXPECT_EQ(TreeData::GetPath(nullptr).str(), "");
}

TEST(TreeDataTest, LoadedFlagReachesDescendantsButNotBelowAMonitor) {
    Nodes nodes;
    TreeData* root = nodes.Make("All", TreeData::kNoPosition, TreeData::kKindTopGroup);
    TreeData* group = nodes.Make("g", 1, TreeData::kKindGroup, root);
    TreeData* device = nodes.Make("d", 1, TreeData::kKindDevice, group);
    TreeData* monitor = nodes.Make("m", 1, TreeData::kKindMonitor, device);
    TreeData* belowMonitor = nodes.Make("x", 1, TreeData::kKindMonitor, monitor);
    TreeData* outside = nodes.Make("other", 1);

    TreeData::SetFlagRecursive(root);
    for (TreeData* node : {root, group, device, monitor}) EXPECT_EQ(node->m_bLoaded, 1);
    EXPECT_EQ(belowMonitor->m_bLoaded, 0);
    EXPECT_EQ(outside->m_bLoaded, 0);
    TreeData::SetFlagRecursive(nullptr);  // nothing to do, no crash
}

TEST(TreeDataTest, DocumentHasARootNodeForItsWholeLife) {
    CHqDataDocoment document;
    TreeData* root = document.GetRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_pParent, nullptr);
    EXPECT_TRUE(root->m_lstChildren.View().empty());
    EXPECT_EQ(document.GetRootNode(), root);
}

}  // namespace

namespace {

// The document's tree from its object map in one pass by depth: whatever order the map hands
// the objects over in (children before parents, groups nested in groups, a monitor whose id holds
// a second ".SubMonitor"), every object ends below the node of its parent's id, and an object
// whose parent is missing gets no node.
TEST(NaturalNameLessTest, DigitsCompareAsNumbersAndLettersWithoutCase) {
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"group 2", "group 10", true},
        {"group 10", "group 2", false},
        {"group 19", "group 2", false},
        {"a", "B", true},
        {"B", "a", false},
        {"abc", "abcd", true},
        {"x01", "x1", false},
        {"x1", "x01", false},  // the same number
        {"v1.10", "v1.9", false},
        {"9 lives", "10 lives", true},
        {"", "a", true},
        {"a", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NaturalNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
        // The three-way form agrees both ways round: equal names compare 0 either way.
        const int forth = NaturalNameCompare(c.a, c.b), back = NaturalNameCompare(c.b, c.a);
        EXPECT_EQ(forth < 0, c.less) << c.a << " <=> " << c.b;
        EXPECT_EQ(forth > 0, back < 0) << c.a << " <=> " << c.b;
        EXPECT_EQ(forth == 0, back == 0) << c.a << " <=> " << c.b;
    }
}

// Siblings of equal position are filed groups first, then devices, each by name in natural
// order; a position still comes before them all.
TEST(ObjectTreeBuildTest, SiblingsOfEqualPositionGoGroupsFirstInNaturalNameOrder) {
    constexpr int kNoPosition = 0xFFFFFFF;
    const struct {
        const char* id;
        int kind;
        const char* name;
        int index;
    } objects[] = {
        {"1.SD.1", 2, "dev 10", kNoPosition},   {"1.SG.1", 3, "group 10", kNoPosition},
        {"1.SD.2", 2, "Dev 9", kNoPosition},    {"1.SG.2", 3, "group 2", kNoPosition},
        {"1.SG.3", 3, "group 19", kNoPosition}, {"1.SD.3", 2, "dev 1", 1},
    };
    std::vector<std::unique_ptr<CCommObj>> owned;
    CHqDataDocoment document;
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    document.SetTreeData("1", root);
    for (const auto& o : objects) {
        owned.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        owned.back()->m_strId = o.id;
        owned.back()->m_strName = o.name;
        owned.back()->m_nType = o.kind;
        owned.back()->m_nIndex = o.index;
        document.SetCommObj(o.id, owned.back().get());
    }
    document.BuildObjectTree();
    std::list<TreeData*> children;
    TreeData::CopyChildren(root, children);
    std::vector<std::string> names;
    for (TreeData* child : children) names.push_back(child->GetName().GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"dev 1", "group 2", "group 10", "group 19", "Dev 9",
                                               "dev 10"}));
}

TEST(ObjectTreeBuildTest, EveryObjectEndsBelowItsParentWhateverTheOrder) {
    const std::vector<std::pair<std::string, int>> objects = {
        {"1.SG.2.SG.5.SD.1.SubMonitor.Ping_1", 1},
        {"1.SD.7.SubMonitor.A.SubMonitor.B", 1},
        {"1.SG.2.SG.5.SD.1", 2},
        {"1.SG.2.SG.5", 3},
        {"1.SD.7", 2},
        {"1.SG.2", 3},
        {"1.SG.9.SD.3", 2},  // its group is not in the map
        {"1.SG.2.SD.4", 2},
    };
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as listed");
        std::vector<std::unique_ptr<CCommObj>> owned;
        CHqDataDocoment document;
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        document.SetTreeData("1", root);
        auto list = objects;
        if (reversed) std::reverse(list.begin(), list.end());
        for (const auto& [id, kind] : list) {
            owned.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            owned.back()->m_strId = id.c_str();
            owned.back()->m_strName = id.c_str();
            owned.back()->m_nType = kind;
            document.SetCommObj(id, owned.back().get());
        }
        document.BuildObjectTree();
        for (const auto& [id, kind] : objects) {
            TreeData* node = document.LookupTreeData(id.c_str());
            if (id == "1.SG.9.SD.3") {
                EXPECT_EQ(node, nullptr);
                continue;
            }
            ASSERT_NE(node, nullptr) << id;
            ASSERT_NE(node->m_pParent, nullptr) << id;
            EXPECT_EQ(node->m_pParent->GetId().str(), GetParentId(id)) << id;
        }
        EXPECT_EQ(document.TreeDataCount(), objects.size());  // the root and seven nodes
    }
}

}  // namespace
