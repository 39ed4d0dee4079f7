// The group tree of the logged-in user on the stand-in data server: groups at and below the
// user's own, their members and the accounts in no group; reloads that keep group objects and
// rebuild accounts; stale relation entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/core/user.h"
#include "console/core/user_check.h"
#include "standins/web_service.h"
#include "user_store_fixture.h"

namespace {

// Loads the user and group tree through CUser::Load() or CUserGroupTree::Load() and checks which
// groups, members and accounts it holds afterwards. Groups are found by walking down from the root
// keys, accounts by way of the UAUGRelation entries, and a load also deletes entries whose account
// key is missing. Group objects keep their address across reloads, so the tests hold on to plain
// pointers and compare them, while the accounts are read anew. The last tests log in through a web
// service that runs on the same data server, joining the login check to the tree and the rights it
// yields.
class UserGroupTreeTest : public UserStoreFixture {
protected:
    // The base set-up must come first, as it prepares the data server the tests load from. The id
    // 1 is all the user is given; Load() finds the rest of the record by it.
    void SetUp() override {
        UserStoreFixture::SetUp();
        admin_ = std::make_unique<CUser>(server);
        admin_->m_nId = 1;
    }
    static std::vector<std::string> Keys(const std::vector<CUserGroup*>& groups) {
        std::vector<std::string> keys;
        // A null pointer turns into a visible entry, so a hole in the list shows up as a mismatch
        // and not as a crash.
        for (const CUserGroup* g : groups) keys.push_back(g ? g->m_strKey : "<null>");
        return keys;
    }
    // Lists the keys in map order, which compares them as text: UG.10 and UG.12 come before UG.6.
    // Child lists have an order of their own, so the two kinds of expectation differ.
    std::vector<std::string> GroupKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, group] : admin_->m_groupTree.m_groups) keys.push_back(key);
        return keys;
    }
    std::vector<int> UserIds() const {
        std::vector<int> ids;
        for (const auto& [id, user] : admin_->m_groupTree.m_users) ids.push_back(id);
        return ids;
    }

    std::unique_ptr<CUser> admin_;
};

TEST_F(UserGroupTreeTest, TheAdministratorsTreeHoldsEveryGroupBelowUGAndEveryAccount) {
    admin_->Load(false);
    const CUserGroupTree& tree = admin_->m_groupTree;
    EXPECT_TRUE(tree.IsLoaded());
    EXPECT_EQ(admin_->m_strLoginName, "admin");
    EXPECT_EQ(admin_->m_groupIds, (std::vector<std::string>{"UG"}));
    EXPECT_EQ(Keys(tree.m_roots), (std::vector<std::string>{"UG"}));
    EXPECT_EQ(GroupKeys(), (std::vector<std::string>{"UG", "UG.1", "UG.10", "UG.12", "UG.6"}));
    CUserGroup* ug = tree.FindGroup("UG");
    CUserGroup* operators = tree.FindGroup("UG.1");
    ASSERT_NE(ug, nullptr);
    ASSERT_NE(operators, nullptr);
    // Children stand in the order in which the load added them, not in text order as in the map
    // above.
    EXPECT_EQ(Keys(ug->m_children), (std::vector<std::string>{"UG.1", "UG.6", "UG.10", "UG.12"}));
    EXPECT_EQ(operators->m_strParentKey, "UG");
    EXPECT_EQ(operators->m_strName, "Operators");
    EXPECT_EQ(operators->m_members, (MemberMap{{2, "Operator"}, {3, "Former operator"}}));
    EXPECT_EQ(ug->m_members, (MemberMap{{1, "Administrator"}}));
    // Members of every group and the account in no group; the stale entry 9 is gone.
    EXPECT_EQ(UserIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The groups whose ids begin with UG.1's share their one account, not UG.1's.
    for (const char* key : {"UG.10", "UG.12"}) {
        ASSERT_NE(tree.FindGroup(key), nullptr) << key;
        EXPECT_EQ(tree.FindGroup(key)->m_members, (MemberMap{{6, "Night operator"}})) << key;
    }
    // The account's own view of its membership, group key to group name, must agree with the
    // member lists checked in the loop.
    EXPECT_EQ(
        tree.FindUser(6)->m_userGroups,
        (std::map<std::string, std::string>{{"UG.10", "Night shift"}, {"UG.12", "Network team"}}));
    CUserGroup* readers = tree.FindGroup("UG.6");
    ASSERT_NE(readers, nullptr);
    EXPECT_EQ(readers->m_members, (MemberMap{{5, "Report reader"}}));
    EXPECT_EQ(readers->m_funcRights, (RightList{"viewreport"}));
    EXPECT_EQ(tree.FindUser(4)->m_strLoginName, "solo");
    EXPECT_EQ(tree.FindUser(2)->m_strPassword, "oper7");
    // Entry 9 names an account that has no key, so the load removes it. Entry 4 is empty but its
    // account exists, so both the entry and the account are kept.
    EXPECT_EQ(Prop("UAUGRelation", "9"), "<none>");
    EXPECT_EQ(Prop("UAUGRelation", "4"), "");
}

// A load asks for each key once, whichever of its steps need it (a group's member list, the
// account itself, the account's list of groups): every account put into a group costs the load
// one more reading of its own key (a move and a read), nothing else.
TEST_F(UserGroupTreeTest, EachMemberCostsTheLoadOneReadingOfItsKey) {
    // Each call loads into a new tree, so nothing read earlier can lower the count. The accounts
    // are moved out because the tree itself ends with the lambda.
    auto load = [&] {
        server_->requests().Clear();
        CUserGroupTree tree;
        tree.Load(server, key_, {"UG"});
        // Counted before Fresh() runs, so that whatever it sends is not charged to the load.
        const std::size_t requests = server_->requests().Entries().size();
        Fresh();
        return std::make_pair(requests, std::move(tree.m_users));
    };
    // The baseline with the sample accounts alone; the second load is measured against it.
    const std::size_t before = load().first;
    constexpr int kAdded = 12;
    for (int id = 100; id < 100 + kAdded; ++id) {
        const std::string path = "USER\\user_" + std::to_string(id);
        PutInt(path, "Id", id);
        Put(path, "Name", "Account " + std::to_string(id));
        // Even ids join UG.1 only, odd ids both UG and UG.1. The odd ones are therefore needed by
        // two membership tests, which would show up as extra requests if each test read the
        // account again.
        Put("UAUGRelation", std::to_string(id), id % 2 == 0 ? "UG.1;" : "UG;UG.1;");
    }
    auto [after, users] = load();
    // Twelve accounts at two requests each allow 24 more than before. A further reading per group
    // would break the limit.
    EXPECT_LE(after - before, 2u * kAdded) << before << " requests before, " << after << " after";
    ASSERT_NE(users.count(100), 0u);
    ASSERT_NE(users.count(101), 0u);
    // What each account read is what it would read alone.
    EXPECT_EQ(users[100]->m_strName, "Account 100");
    EXPECT_EQ(users[100]->m_userGroups,
              (std::map<std::string, std::string>{{"UG.1", "Operators"}}));
    EXPECT_EQ(users[101]->m_userGroups, (std::map<std::string, std::string>{
                                            {"UG", "Administrators"}, {"UG.1", "Operators"}}));
    // An account read through the tree shares readings with other steps, so it is compared with
    // the same account read by itself: the saving must not change the result.
    CUser alone;
    ASSERT_TRUE(alone.LoadRecord("user_101", server, key_));
    EXPECT_EQ(alone.m_userGroups, users[101]->m_userGroups);
    EXPECT_EQ(alone.m_strName, users[101]->m_strName);
}

TEST_F(UserGroupTreeTest, AForcedReloadKeepsGroupObjectsAndUnlinksVanishedOnes) {
    // Two nested levels are needed: the first is removed later, and the second shows what happens
    // to a group whose parent has vanished.
    Put("UG.1.1", "Name", "Night");
    Put("UG.1.1.1", "Name", "Weekend");
    admin_->Load(false);
    CUserGroupTree& tree = admin_->m_groupTree;
    CUserGroup* ug = tree.FindGroup("UG");
    CUserGroup* operators = tree.FindGroup("UG.1");
    CUserGroup* night = tree.FindGroup("UG.1.1");
    ASSERT_NE(night, nullptr);
    ASSERT_NE(tree.FindGroup("UG.1.1.1"), nullptr);
    const CUser* before = tree.FindUser(2);

    // Not forced: nothing is read again.
    Put("UG.2", "Name", "Later");
    // The new key is already stored at this point, so the missing UG.2 proves that a tree once
    // loaded is left alone unless the reload is forced.
    admin_->Load(false);
    EXPECT_EQ(tree.FindGroup("UG.2"), nullptr);

    Remove("UG.1.1");
    admin_->Load(true);
    EXPECT_EQ(tree.FindGroup("UG"), ug);
    EXPECT_EQ(tree.FindGroup("UG.1"), operators) << "a non-root group keeps its object";
    // UG.2 comes last although its number is lower than the others: children already known keep
    // their places and a new one is added at the end.
    EXPECT_EQ(Keys(ug->m_children),
              (std::vector<std::string>{"UG.1", "UG.6", "UG.10", "UG.12", "UG.2"}));
    EXPECT_TRUE(operators->m_children.empty());
    EXPECT_EQ(tree.FindGroup("UG.1.1"), nullptr);
    EXPECT_EQ(tree.FindGroup("UG.1.1.1"), nullptr) << "descendants of a vanished group go too";
    // The pointer was taken before the reload. Unlinking must not destroy the object, or this
    // access would read freed memory.
    EXPECT_EQ(night->m_strName, "Night") << "unlinked, still alive for views that hold it";
    EXPECT_EQ(operators->m_members.size(), 2u) << "read again, not doubled";
    EXPECT_EQ(operators->m_funcRights, (RightList{"report", "viewreport"}));
    EXPECT_EQ(Keys(tree.m_roots), (std::vector<std::string>{"UG"}));
    EXPECT_EQ(UserIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(tree.FindUser(2), nullptr);
    (void)before;
}

TEST_F(UserGroupTreeTest, AnAccountInTwoGroupsIsReadOnce) {
    Put("UAUGRelation", "2", "UG;UG.1;");
    // Every move to user 2's key: the first group's membership test reads it; the second
    // group's test and the account itself take that reading.
    Inject(standins::FaultKind::Delay, 4, "USER\\user_2", 0, 0);
    // Cleared so that the log holds only what this load sends.
    server_->requests().Clear();
    admin_->Load(false);
    // The delay acts as a counter: it matches the moves to user 2's key, and Took() tells how many
    // there were, while the load still gets its answers.
    const int moves = Took(standins::FaultKind::Delay, admin_->m_hKey);
    server_->ClearFaults();
    ASSERT_EQ(admin_->m_groupTree.FindGroup("UG")->m_members.count(2), 1u);
    ASSERT_EQ(admin_->m_groupTree.FindGroup("UG.1")->m_members.count(2), 1u);
    EXPECT_EQ(moves, 1) << "one reading for both membership tests and the account";
    // A single reading of the account must still give the full list of groups, not only the group
    // whose test caused it.
    EXPECT_EQ(admin_->m_groupTree.FindUser(2)->m_userGroups.size(), 2u);
}

TEST_F(UserGroupTreeTest, OnlyAMissingAccountKeyDeletesARelationEntry) {
    // For this load, every move to account 4's key fails with 107 although the key is there. Entry
    // 9 fails for lack of a key in the same load, so both outcomes are seen side by side.
    Inject(standins::FaultKind::ForceStatus, 4, "USER\\user_4", 107, 0);
    admin_->Load(false);
    server_->ClearFaults();
    EXPECT_EQ(Prop("UAUGRelation", "9"), "<none>") << "14: the account is gone";
    EXPECT_EQ(Prop("UAUGRelation", "4"), "") << "107 says nothing about the account";
    // The account cannot be read, so it is left out of the tree, but its relation entry stays as
    // it was.
    EXPECT_EQ(admin_->m_groupTree.FindUser(4), nullptr);
    // Forced, because the tree already counts as loaded. With the fault gone, the account turns up
    // again.
    admin_->Load(true);
    EXPECT_NE(admin_->m_groupTree.FindUser(4), nullptr);
}

TEST_F(UserGroupTreeTest, AnUnreachableRootDropsAccountsAndKeepsGroups) {
    admin_->Load(false);
    CUserGroupTree& tree = admin_->m_groupTree;
    CUserGroup* ug = tree.FindGroup("UG");
    // The value -1 marks a handle that is not open, so the load cannot reach any key.
    void* closed = reinterpret_cast<void*>(-1);
    tree.Load(server, closed, {"UG"});
    // Accounts are dropped at the start of a load and come back only by reading, so a failed one
    // leaves none. Groups are treated differently: a root that cannot be reached is no proof that
    // it was deleted, and the known groups stay with their addresses.
    EXPECT_TRUE(tree.m_users.empty());
    EXPECT_EQ(tree.FindGroup("UG"), ug);
    EXPECT_EQ(GroupKeys(), (std::vector<std::string>{"UG", "UG.1", "UG.10", "UG.12", "UG.6"}));
}

TEST_F(UserGroupTreeTest, ARootNoLongerNamedIsUnlinked) {
    CUserGroupTree tree;
    Fresh();
    // UG.1 is named as a root and also lies below UG, so it has two places in the tree. The roots
    // follow the order of this list.
    tree.Load(server, key_, {"UG.1", "UG"});
    EXPECT_EQ(Keys(tree.m_roots), (std::vector<std::string>{"UG.1", "UG"}));
    CUserGroup* ug = tree.FindGroup("UG");
    tree.Load(server, key_, {"UG"});
    EXPECT_EQ(Keys(tree.m_roots), (std::vector<std::string>{"UG"}));
    EXPECT_EQ(tree.FindGroup("UG"), ug);
    // Dropping a root takes away only that place; the group is still reached as a child of UG.
    ASSERT_NE(tree.FindGroup("UG.1"), nullptr) << "still below UG";
    // UG.1 appears once, so the repeated load has not linked it a second time.
    EXPECT_EQ(Keys(ug->m_children), (std::vector<std::string>{"UG.1", "UG.6", "UG.10", "UG.12"}));
}

TEST_F(UserGroupTreeTest, RemovingAGroupTakesItsDescendantsAndItsPlaceInTheParent) {
    Put("UG.1.1", "Name", "Night");
    Put("UG.1.1.1", "Name", "Weekend");
    admin_->Load(false);
    CUserGroupTree& tree = admin_->m_groupTree;
    CUserGroup* ug = tree.FindGroup("UG");
    // Takes UG.1, UG.1.1 and UG.1.1.1 out of the map. UG.10 shares the leading text but not the
    // dot that a key below UG.1 would have.
    tree.RemoveUserGroup("UG.1");
    EXPECT_EQ(GroupKeys(), (std::vector<std::string>{"UG", "UG.10", "UG.12", "UG.6"}))
        << "UG.10 and UG.12 are not below UG.1";
    // The parent's list holds plain pointers, so the entry has to go together with the group.
    EXPECT_EQ(Keys(ug->m_children), (std::vector<std::string>{"UG.6", "UG.10", "UG.12"}));
    // A key that is not in the tree is ignored.
    tree.RemoveUserGroup("UG.404");
    // The removal concerned the tree in memory only: a forced reload finds all the groups in the
    // store again, nested ones included.
    admin_->Load(true);
    EXPECT_EQ(GroupKeys(), (std::vector<std::string>{"UG", "UG.1", "UG.1.1", "UG.1.1.1", "UG.10",
                                                     "UG.12", "UG.6"}));
}

TEST_F(UserGroupTreeTest, TheLoggedInAdministratorLoadsItsTreeAndKeepsItsDigest) {
    standins::WebServiceOptions options;
    // Points the web service at this fixture's data server, so the login and the tree load see the
    // same accounts.
    options.data_port = port_;
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    CUser user;
    ASSERT_EQ(CheckUserOnServer(user, "admin", "admin", server, web.port(), 0), kUserCheckPassed);
    ASSERT_TRUE(user.IsAdministrator());
    user.Load(false);
    // Stored accounts carry the password as text, as "oper7" does for account 2 above. Loading the
    // user's own record must not put that over the digest the login left.
    EXPECT_EQ(user.m_strPassword, PasswordDigest("admin")) << "never the clear password";
    EXPECT_EQ(user.m_userGroups, (std::map<std::string, std::string>{{"UG", "Administrators"}}));
    EXPECT_EQ(Keys(user.m_groupTree.m_roots), (std::vector<std::string>{"UG"}));
    // The same five groups and six accounts as in the tree that was loaded by id alone, so a login
    // beforehand changes nothing in what is read.
    EXPECT_EQ(user.m_groupTree.m_groups.size(), 5u);
    EXPECT_EQ(user.m_groupTree.m_users.size(), 6u);
    EXPECT_TRUE(user.CanManageUsers());
}

TEST_F(UserGroupTreeTest, EachSampleAccountLogsInWithItsGroupsReportRights) {
    standins::WebServiceOptions options;
    options.data_port = port_;
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    const struct {
        const char* login;
        const char* password;
        int result;
        // Two rights are told apart: "viewreport" opens reports for viewing and "report" allows
        // their use. The operators' group has both, the reader's only the first, so the reader
        // differs from the operator in editReports.
        bool viewReports, editReports, manageUsers;
    } cases[] = {
        {"admin", "admin", kUserCheckPassed, true, true, true},
        {"oper", "oper7", kUserCheckPassed, true, true, false},
        // The report reader's one group grants "viewreport" alone.
        {"reader", "reader9", kUserCheckPassed, true, false, false},
        {"reader", "reader", kUserCheckRejected, false, false, false},
        {"gone", "gone", kUserCheckRejected, false, false, false},
    };
    for (const auto& c : cases) {
        // Names login and password in every failure message, since "reader" occurs twice with
        // different passwords.
        SCOPED_TRACE(std::string(c.login) + "/" + c.password);
        CUser user;
        ASSERT_EQ(CheckUserOnServer(user, c.login, c.password, server, web.port(), 0), c.result);
        // A refused login leaves no rights to compare, so the flags in those rows are not looked
        // at.
        if (c.result != kUserCheckPassed) continue;
        EXPECT_EQ(user.CanViewReports(), c.viewReports);
        EXPECT_EQ(user.CanUseReports(), c.editReports);
        EXPECT_EQ(user.CanManageUsers(), c.manageUsers);
    }
}

// The operators' group is granted one of the sample's Visio drawings: the grant comes with the
// login among the drawing rights, and the other drawing is nobody's but the administrators'.
TEST_F(UserGroupTreeTest, TheOperatorsLoginCarriesOneDrawingAndWithholdsTheOther) {
    standins::WebServiceOptions options;
    options.data_port = port_;
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    CUser oper;
    ASSERT_EQ(CheckUserOnServer(oper, "oper", "oper7", server, web.port(), 0), kUserCheckPassed);
    ASSERT_FALSE(oper.IsAdministrator());
    ASSERT_EQ(oper.m_rightListsB.count("net.zip"), 1u);
    // The grant arrives in the list filled from the seventh place of the reply's rights element,
    // apart from the object and alert rights.
    EXPECT_EQ(oper.m_rightListsB.at("net.zip"), RightList{"view"});
    EXPECT_EQ(oper.m_rightListsB.count("plant.b.zip"), 0u);
    EXPECT_FALSE(oper.HasAlertGroupEntry("plant.b.zip")) << "the views tree leaves it out";
    // The drawing check reads the Visio grants, not the alert rights.
    EXPECT_TRUE(oper.HasVisioEntry("net.zip"));
    EXPECT_FALSE(oper.HasVisioEntry("plant.b.zip"));
    // The two checks read different lists: the same name is found among the drawings and not among
    // the alert groups.
    EXPECT_FALSE(oper.HasAlertGroupEntry("net.zip")) << "a drawing is no alert group";
    CUser admin;
    ASSERT_EQ(CheckUserOnServer(admin, "admin", "admin", server, web.port(), 0), kUserCheckPassed);
    for (const char* drawing : {"net.zip", "plant.b.zip"}) {
        // The administrator gets a yes from both checks for both drawings, even from
        // HasAlertGroupEntry(), which has just refused net.zip to the operator.
        EXPECT_TRUE(admin.HasAlertGroupEntry(drawing)) << drawing;
        EXPECT_TRUE(admin.HasVisioEntry(drawing)) << drawing;
    }
}

}  // namespace
