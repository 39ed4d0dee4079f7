// The rights pages' shared routines on their own: the category read from a key's properties,
// which maps concern an object (ids that share digits stay apart), the parent test of the device
// page, and, over check-box trees on a headless screen, what a right tree shows and chooses and
// what a page hands the group dialog (the sub-group limit, also over random maps).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/administration/right_routines.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace right_routines_test {

TEST(RightRoutinesTest, CategoryKeepsTheServersOrderWithoutValueAndSort) {
    const std::list<std::pair<std::string, vorn::VariableData>> props = {
        {"opdevice", vorn::VariableData("Operate devices")},
        {"sort", vorn::VariableData(7)},
        {"value", vorn::VariableData("Devices")},
        {"viewdevice", vorn::VariableData("View devices")},
        {"opdevice", vorn::VariableData("Operate again")}};
    const RightCategory category = MakeRightCategory("device", props);
    EXPECT_EQ(category.m_strName, "device");
    EXPECT_EQ(category.m_strText, "Devices");
    const std::vector<std::pair<std::string, std::string>> rights = {
        {"opdevice", "Operate devices"},
        {"viewdevice", "View devices"},
        {"opdevice", "Operate again"}};
    EXPECT_EQ(category.m_rights, rights);
}

TEST(RightRoutinesTest, KeysAreRelatedOnlyAlongTheirOwnBranch) {
    const RightListMap parent = {{"1.SD.2", {"viewgroup"}}};
    struct Case {
        const char* key;
        bool related;
    };
    for (const Case& c : {Case{"1.SD.2", true}, Case{"1.SD.2.3", true}, Case{"1", true},
                          Case{"1.SD", true}, Case{"1.SD.20", false}, Case{"1.SD.20.1", false},
                          Case{"1.SD.3", false}, Case{"2", false}, Case{"", false}}) {
        EXPECT_EQ(IsKeyRelated(c.key, &parent), c.related) << c.key;
    }
    EXPECT_FALSE(IsKeyRelated("1", nullptr));
    const RightListMap empty;
    EXPECT_FALSE(IsKeyRelated("1", &empty));
}

TEST(RightRoutinesTest, ParentHoldsARightOnlyOnExactlyThatObject) {
    const RightListMap parent = {{"1.SD.2", {"viewdevice"}}, {"1.SD.4", {"device"}}};
    struct Case {
        const char* key;
        const char* right;
        bool holds;
    };
    for (const Case& c : {Case{"1.SD.2", "viewdevice", true}, Case{"1.SD.2", "opdevice", false},
                          Case{"1.SD.2.3", "viewdevice", false}, Case{"1.SD.4", "opdevice", true},
                          Case{"1.SD.4", "anything", true}, Case{"1", "viewdevice", false}}) {
        EXPECT_EQ(ParentHoldsRight(&parent, c.key, c.right, "device"), c.holds)
            << c.key << " " << c.right;
    }
    EXPECT_FALSE(ParentHoldsRight(nullptr, "1.SD.2", "viewdevice", "device"));
}

class RightTreeTest : public SkinDialogFixture<::testing::Test> {
protected:
    RightTreeTest() : SkinDialogFixture(640, 480, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                    nullptr, nullptr));
        ASSERT_TRUE(tree_.Create(WS_CHILD | WS_VISIBLE | kRightTreeStyle, RECT{0, 0, 300, 400},
                                 &owner_, 901));
    }
    void TearDown() override {
        tree_.DestroyWindow();
        owner_.DestroyWindow();
        SkinDialogFixture::TearDown();
    }
    RightNode* Category(const std::string& name, std::vector<std::string> rights) {
        RightCategory category;
        category.m_strName = name;
        category.m_strText = name + " text";
        for (const std::string& right : rights) category.m_rights.emplace_back(right, right + "!");
        return InsertRightCategory(tree_, category, props_,
                                   [](const std::string& text) { return "[" + text + "]"; });
    }
    RightNode* Child(RightNode* root, int index) {
        RightNode* node = root->pChild;
        while (index-- > 0 && node != nullptr) node = node->pNext;
        return node;
    }
    RightNode* Object(RightNode* parent, const std::string& key, RightList rights) {
        records_.push_back(std::make_unique<CommonRight>(key));
        records_.back()->m_rights = std::move(rights);
        return tree_.InsertItem(key.c_str(), parent, nullptr, kRightItemShow, 0, "", "", 0, 0,
                                records_.back().get());
    }

    CWnd owner_;
    CDSTreeCtrl tree_;
    RightPropList props_;
    CommonRightList records_;
};

TEST_F(RightTreeTest, InsertedCategoryCarriesNamesAndTranslatedTexts) {
    RightNode* root = Category("device", {"viewdevice", "opdevice"});
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->szText, "[device text]");
    EXPECT_EQ(PropOf(root)->m_strName, "device");
    EXPECT_TRUE(root->dwState & DSTIS_EXPANDED);
    ASSERT_NE(Child(root, 1), nullptr);
    EXPECT_STREQ(Child(root, 0)->szText, "[viewdevice!]");
    EXPECT_EQ(PropOf(Child(root, 1))->m_strName, "opdevice");
    EXPECT_EQ(Child(root, 2), nullptr);
    EXPECT_EQ(props_.size(), 3u);
}

TEST_F(RightTreeTest, ShowingAndChoosingRights) {
    RightNode* root = Category("device", {"viewdevice", "opdevice"});
    struct Case {
        RightList rights;
        bool rootTicked;
        bool firstTicked;
        bool secondTicked;
        RightList chosen;
    };
    const Case cases[] = {
        {{"device"}, true, true, true, {"device"}},
        {{"opdevice"}, false, false, true, {"opdevice"}},
        {{"viewdevice", "opdevice"}, true, true, true, {"device"}},
        {{}, false, false, false, {}},
        {{"other"}, false, false, false, {}},
    };
    for (const Case& c : cases) {
        CommonRight object("1.SD.2", 2);
        object.m_rights = c.rights;
        tree_.SetCheck(root, TRUE);  // whatever was shown before
        ShowObjectRights(object, tree_, root);
        EXPECT_EQ(IsTicked(root), c.rootTicked) << testing::PrintToString(c.rights);
        EXPECT_EQ(IsTicked(Child(root, 0)), c.firstTicked);
        EXPECT_EQ(IsTicked(Child(root, 1)), c.secondTicked);
        // Ticking both rights of a two-right category ticks the category: it alone is chosen.
        EXPECT_EQ(ChosenRights(root), c.chosen);
    }
    RightNode* three = Category("report", {"a", "b", "c"});
    tree_.SetCheck(Child(three, 2), TRUE);
    tree_.SetCheck(Child(three, 1), TRUE);
    EXPECT_TRUE(three->dwState & DSTIS_INDETERMINATE);
    EXPECT_EQ(ChosenRights(three), RightList{"b"});  // a partial choice keeps the first ticked
    EXPECT_EQ(ChosenRights(nullptr), RightList{});
}

TEST_F(RightTreeTest, CollectingKeepsTickedObjectsWithRightsUnderTheParentsKeys) {
    RightNode* top = Object(nullptr, "1", {"viewgroup"});
    RightNode* branch = Object(top, "1.SD.2", {});
    RightNode* device = Object(branch, "1.SD.2.3", {"opdevice", "opdevice"});
    Object(top, "1.SD.20", {"viewdevice"});
    RightNode* unticked = Object(top, "1.SD.30", {"opdevice"});
    tree_.SetCheck(top, TRUE);
    tree_.SetCheck(unticked, FALSE);
    ASSERT_TRUE(IsTicked(device));
    ASSERT_FALSE(IsTicked(top));  // partly ticked only
    tree_.SetCheck(unticked, TRUE);
    ASSERT_TRUE(IsTicked(top));
    tree_.SetCheck(unticked, FALSE);
    const RightListMap parent = {{"1.SD.2", {"group"}}};

    RightListMap limited;
    CollectObjectRights(tree_, limited, &parent, false);
    // "1" lies above the parent's object, "1.SD.20" beside it (its digits begin with the parent's
    // key); "1.SD.2" holds nothing; partly ticked and unticked nodes never count.
    EXPECT_EQ(limited, (RightListMap{{"1.SD.2.3", {"opdevice", "opdevice"}}}));

    RightListMap all;
    CollectObjectRights(tree_, all, &parent, true);
    EXPECT_EQ(all,
              (RightListMap{{"1.SD.2.3", {"opdevice", "opdevice"}}, {"1.SD.20", {"viewdevice"}}}));
    tree_.SetCheck(unticked, TRUE);
    all.clear();
    CollectObjectRights(tree_, all, &parent, true);
    EXPECT_EQ(all.size(), 4u);
    EXPECT_EQ(all["1"], RightList{"viewgroup"});

    RightListMap none;
    CollectObjectRights(tree_, none, nullptr, false);
    EXPECT_TRUE(none.empty());
}

TEST_F(RightTreeTest, NoSubGroupGainsAnObjectOutsideItsParentsMap) {
    std::mt19937 random(83);
    for (int round = 0; round < 40; ++round) {
        tree_.DeleteAllItems();
        records_.clear();
        std::vector<RightNode*> nodes{Object(nullptr, "1", {"view"})};
        std::vector<std::string> keys{"1"};
        for (int i = 0; i < 30; ++i) {
            const std::size_t parent = random() % nodes.size();
            const std::string key = keys[parent] + ".SD." + std::to_string(random() % 25);
            keys.push_back(key);
            nodes.push_back(Object(nodes[parent], key, {random() % 3 ? "view" : "op"}));
        }
        RightListMap parentMap;
        for (int i = 0; i < 3; ++i) parentMap[keys[random() % keys.size()]] = {"view"};
        for (RightNode* node : nodes)
            if (random() % 2) tree_.SetCheck(node, TRUE);
        RightListMap target;
        CollectObjectRights(tree_, target, &parentMap, false);
        for (const auto& [key, rights] : target) {
            bool under = false;
            for (const auto& [held, unused] : parentMap)
                under = under || (key + ".").starts_with(held + ".");
            EXPECT_TRUE(under) << key;
        }
    }
}

}  // namespace right_routines_test
