// The stored texts of groups and accounts: key lists ended by ";", right lists ended by ",",
// relation texts and the old/new comparison of group and member maps.
#include <gtest/gtest.h>

#include "console/core/right_lists.h"
#include "console/core/user_group.h"

namespace {

TEST(RightListsTest, KeyListsTakeOnlyItemsEndedBySemicolon) {
    const struct {
        const char* text;
        KeyList items;
    } cases[] = {
        {"setting;report;", {"setting", "report"}},
        {"setting;report", {"setting"}},
        {"UG;UG.2", {"UG"}},
        {";UG;", {}},
        {"", {}},
        {"a;;b;", {"a"}},
        {"UG.1;UG.1;", {"UG.1", "UG.1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitKeyList(c.text), c.items) << c.text;
}

TEST(RightListsTest, RightListsKeepEmptyPiecesAndDropTheUnterminatedLast) {
    const struct {
        const char* text;
        RightList rights;
    } cases[] = {
        {"alertmanager,viewalert,", {"alertmanager", "viewalert"}},
        {"alertmanager", {}},
        {"a,,b,", {"a", "", "b"}},
        {",", {""}},
        {"a,b", {"a"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitRightList(c.text), c.rights) << c.text;
    EXPECT_EQ(JoinRightList({"a", "", "b"}), "a,,b,");
    EXPECT_EQ(SplitRightList(JoinRightList({"a", "", "b"})), (RightList{"a", "", "b"}));
    EXPECT_EQ(JoinKeyList({"UG", "UG.1"}), "UG;UG.1;");
    EXPECT_EQ(JoinKeyList({}), "");
}

TEST(RightListsTest, StrippingAGroupTakesItsKeyAndTheKeysBelowIt) {
    const struct {
        const char* relation;
        const char* key;
        const char* stripped;
    } cases[] = {
        {"UG.1;", "UG.1", ""},
        {"UG;UG.1;UG.2;", "UG.1", "UG;UG.2;"},
        {"UG.1.3;UG.10;UG.1;", "UG.1", "UG.10;"},
        {"XUG.1;UG.1x;", "UG.1", "XUG.1;UG.1x;"},
        {"UG.1;UG.1;", "UG.1", ""},
        {"UG;UG.1", "UG.1", "UG;UG.1"},
        {"", "UG", ""},
        {"UG;", "", "UG;"},
        {"UG.1.;3UG;UG.10;", "UG.1", "3UG;UG.10;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripGroupFromRelation(c.relation, c.key), c.stripped)
            << c.relation << " - " << c.key;
}

TEST(RightListsTest, RemoveFirstOccurrenceTakesOneCopy) {
    std::string text = "UG.5;UG.2;UG.5;";
    EXPECT_TRUE(RemoveFirstOccurrence(text, "UG.5;"));
    EXPECT_EQ(text, "UG.2;UG.5;");
    EXPECT_FALSE(RemoveFirstOccurrence(text, "UG.7;"));
    EXPECT_FALSE(RemoveFirstOccurrence(text, ""));
    EXPECT_EQ(text, "UG.2;UG.5;");
}

TEST(RightListsTest, DiffLeavesTheNewSetWithWhatWasJoinedAndLeft) {
    std::map<std::string, std::string> groups{{"UG", "Admins"}, {"UG.1", "Operators"}};
    std::map<std::string, std::string> added{{"UG.1", "Operators"}, {"UG.2", "Night"}};
    std::map<std::string, std::string> removed{{"stale", "x"}};
    DiffGroupMaps(groups, added, removed);
    EXPECT_EQ(groups,
              (std::map<std::string, std::string>{{"UG.1", "Operators"}, {"UG.2", "Night"}}));
    EXPECT_EQ(added, (std::map<std::string, std::string>{{"UG.2", "Night"}}));
    EXPECT_EQ(removed, (std::map<std::string, std::string>{{"UG", "Admins"}}));

    MemberMap members{{2, "Operator"}, {3, "Former"}};
    MemberMap none, gone;
    DiffMemberMaps(members, none, gone);
    EXPECT_TRUE(members.empty());
    EXPECT_EQ(gone, (MemberMap{{2, "Operator"}, {3, "Former"}}));
}

TEST(RightListsTest, HandingOverListsEmptiesTheSource) {
    RightListMap destination{{"1", {"old"}}, {"2", {"old"}}};
    RightListMap source{{"3", {"alertmanager"}}};
    CopyStringListMap(destination, source);
    EXPECT_EQ(destination, (RightListMap{{"3", {"alertmanager"}}}));
    EXPECT_TRUE(source.empty());
}

}  // namespace
