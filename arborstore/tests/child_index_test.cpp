// The child-name index answers every lookup as the walk of the child list on disk does, across
// appends, deletes (with page reuse), renames, duplicate names and eviction under its budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common_tree.h"
#include "test_support.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using tarvex_test::TempFolder;

// One engine with the index on and budget `budget`; lookups are compared with a walk.
class ChildIndexTest : public ::testing::TestWithParam<int64_t> {
protected:
    void SetUp() override {
        SetTraceObserver(nullptr, nullptr, true);
        settings_.storePath = dir_.File("e");
        settings_.growthPages = 16;
        settings_.childIndexBudget = GetParam();
        ASSERT_TRUE(tree_.Init(&settings_));
        ASSERT_TRUE(tree_.AppendSubNode(tree_.RootNode(), "m", main_));
    }
    int64_t Add(int64_t parent, const std::string& name) {
        int64_t node = 0;
        EXPECT_TRUE(tree_.AppendSubNode(parent, name.c_str(), node));
        return node;
    }
    // The answer of the index (or the walk when it is off) ...
    int64_t Find(int64_t parent, const std::string& name) {
        int64_t child = 0;
        return tree_.GetSubNodeIndex(parent, name, child) ? child : 0;
    }
    // ... and the answer of the list on disk.
    int64_t Walk(int64_t parent, const std::string& name) {
        std::list<std::pair<int64_t, std::string>> nodes;
        EXPECT_EQ(tree_.GetSubNodes(parent, nodes), 1);
        for (auto& [node, text] : nodes) {
            if (text == name) return node;
        }
        return 0;
    }
    void ExpectAgrees(int64_t parent, const std::vector<std::string>& names) {
        for (const auto& name : names) EXPECT_EQ(Find(parent, name), Walk(parent, name)) << name;
    }

    TempFolder dir_;
    StoreSettings settings_;
    CommonTree tree_;
    int64_t main_ = 0;
};

TEST_P(ChildIndexTest, LookupsFollowEveryChangeOfTheChildList) {
    std::vector<std::string> names = {"a", "b", "c", "d", "missing"};
    int64_t a = Add(main_, "a");
    Add(main_, "b");
    ExpectAgrees(main_, names);  // builds the map
    int64_t c = Add(main_, "c");
    EXPECT_EQ(Find(main_, "c"), c);  // appended into the map
    ExpectAgrees(main_, names);

    // A second child of one name: the first in child order still wins.
    int64_t second = Add(main_, "a");
    EXPECT_NE(second, a);
    EXPECT_EQ(Find(main_, "a"), a);
    // Deleting the first makes the second the answer.
    ASSERT_EQ(tree_.DeleteNode(a), 1);
    EXPECT_EQ(Find(main_, "a"), second);
    ExpectAgrees(main_, names);

    // A rename: the old name is gone, the new one found.
    ASSERT_EQ(tree_.EditNodeName(c, "d"), 1);
    EXPECT_EQ(Find(main_, "c"), 0);
    EXPECT_EQ(Find(main_, "d"), c);
    ExpectAgrees(main_, names);
}

TEST_P(ChildIndexTest, ADeletedNodesPageReusedElsewhereKeepsNoStaleChildren) {
    int64_t group = Add(main_, "g");
    int64_t inner = Add(group, "x");
    EXPECT_EQ(Find(group, "x"), inner);  // the group's map holds x
    ASSERT_EQ(tree_.DeleteNode(group), 1);
    // New nodes take the freed pages, one of them the group's own.
    std::vector<int64_t> made;
    for (int i = 0; i < 4; ++i) made.push_back(Add(main_, "n" + std::to_string(i)));
    for (int64_t node : made) {
        EXPECT_EQ(Find(node, "x"), 0) << node;
        EXPECT_EQ(Walk(node, "x"), 0) << node;
    }
    EXPECT_EQ(Find(main_, "g"), 0);
}

TEST_P(ChildIndexTest, ManyParentsUnderASmallBudgetStillAnswerRight) {
    std::vector<int64_t> parents;
    for (int p = 0; p < 12; ++p) {
        int64_t parent = Add(main_, "p" + std::to_string(p));
        for (int c = 0; c < 5; ++c) Add(parent, "c" + std::to_string(c));
        parents.push_back(parent);
    }
    for (int round = 0; round < 2; ++round) {
        for (int64_t parent : parents) ExpectAgrees(parent, {"c0", "c4", "c9"});
    }
    if (GetParam() > 0) {
        EXPECT_LE(tree_.Children().NamesHeld(), size_t(GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, ChildIndexTest, ::testing::Values(0, 12, 1000000),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Off")
                                                    : "Budget" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace arb
