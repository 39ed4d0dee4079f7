// Accounts on the stand-in data server: new ids (also from two consoles at once), the stored
// record and its enciphered password, relation texts, deletion, login names, the root group ids
// and the grants of manager rights.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "console/core/user.h"
#include "user_store_fixture.h"

namespace {

class UserStoreTest : public UserStoreFixture {
protected:
    // The account exists only in memory: its id stays -1 until Save claims one.
    std::unique_ptr<CUser> NewAccount(const std::string& login) {
        auto user = std::make_unique<CUser>(server);
        user->m_strName = "Name of " + login;
        user->m_strLoginName = login;
        user->m_strPassword = login + "-pw";
        return user;
    }
};

// Save tries the number above "max" and leaves "max" at the id it took: with 12 stored, the
// account becomes user_13 and "max" reads 13. A missing "max" counts like 0, so both give id 1.
TEST_F(UserStoreTest, NewAccountsTakeTheIdAboveMax) {
    const struct {
        int max;  // -1: no "max" stored
        int id;
    } cases[] = {{-1, 1}, {12, 13}, {0, 1}};
    for (const auto& c : cases) {
        if (c.max < 0)
            Drop("USER", "max");
        else
            PutInt("USER", "max", c.max);
        // The sample's first account sits at 1: only an empty USER hands out 1.
        if (c.id == 1 && Exists("USER\\user_1")) Remove("USER\\user_1");
        auto user = NewAccount("n" + std::to_string(c.max));
        ASSERT_TRUE(user->Save()) << c.max;
        EXPECT_EQ(user->m_nId, c.id) << c.max;
        EXPECT_EQ(Prop("USER", "max"), std::to_string(c.id));
        const std::string path = "USER\\user_" + std::to_string(c.id);
        EXPECT_EQ(Prop(path, "LoginName"), user->m_strLoginName);
        EXPECT_EQ(Prop(path, "Id"), std::to_string(c.id));
        EXPECT_EQ(Prop("UAUGRelation", std::to_string(c.id)), "") << "an entry for no group";
        Remove(path);
    }
}

// "max" only says where the search starts; an existing account key is what makes an id taken. From
// 5, Save finds 6 and 7 in use and settles on 8, then stores 8 as the new "max".
TEST_F(UserStoreTest, AnIdTakenElsewhereIsSkipped) {
    // Another console created user_6 and user_7 but has not raised "max" (5) yet.
    Put("USER\\user_6", "LoginName", "elsewhere6");
    Put("USER\\user_7", "LoginName", "elsewhere7");
    auto user = NewAccount("mine");
    ASSERT_TRUE(user->Save());
    EXPECT_EQ(user->m_nId, 8);
    EXPECT_EQ(Prop("USER", "max"), "8");
    EXPECT_EQ(Prop("USER\\user_6", "LoginName"), "elsewhere6") << "nothing overwritten";
    EXPECT_EQ(Prop("USER\\user_7", "LoginName"), "elsewhere7");

    // Every attempt taken: the account stays new and nothing is written.
    PutInt("USER", "max", 100);
    // The bound is inclusive so that all the ids Save may try are occupied, from 101 up to 100 +
    // kNewIdAttempts. One fewer would leave a free id and the save would succeed.
    for (int id = 101; id <= 100 + CUser::kNewIdAttempts; ++id)
        Put("USER\\user_" + std::to_string(id), "LoginName", "taken");
    auto late = NewAccount("late");
    EXPECT_FALSE(late->Save());
    EXPECT_EQ(late->m_nId, -1);
    EXPECT_EQ(Prop("USER", "max"), "100");
}

TEST_F(UserStoreTest, ConsolesAddingAtOnceNeverShareAnId) {
    constexpr int kConsoles = 3, kEach = 4;
    // Sized before the threads start and not resized later: each thread appends only to its own
    // inner vector, so no lock is needed.
    std::vector<std::vector<int>> ids(kConsoles);
    std::vector<std::thread> consoles;
    for (int c = 0; c < kConsoles; ++c) {
        // c is captured by value because the loop changes it while the threads already run.
        consoles.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i) {
                CUser user(server);
                user.m_strLoginName = "c" + std::to_string(c) + "-" + std::to_string(i);
                user.m_strPassword = "p";
                // A failed save just leaves its id out; the size check after the join reports it.
                if (user.Save()) ids[c].push_back(user.m_nId);
            }
        });
    }
    for (auto& t : consoles) t.join();
    std::set<int> all;
    for (int c = 0; c < kConsoles; ++c) {
        EXPECT_EQ(ids[c].size(), static_cast<std::size_t>(kEach)) << "console " << c;
        for (int id : ids[c]) {
            // insert gives false in second when the id is already in the set, that is, when two
            // accounts got the same one.
            EXPECT_TRUE(all.insert(id).second) << "id " << id << " handed out twice";
            // The names written by the threads begin with "c", so this also shows that the key
            // holds one of their accounts.
            EXPECT_EQ(Prop("USER\\user_" + std::to_string(id), "LoginName").substr(0, 1), "c");
        }
    }
    ASSERT_FALSE(all.empty());
    // "max" is only a hint under such a race; the next account still gets a fresh id.
    auto next = NewAccount("next");
    ASSERT_TRUE(next->Save());
    EXPECT_EQ(all.count(next->m_nId), 0u);
    // Compared with the lowest id of the race only; the next id is not required to lie above the
    // highest one.
    EXPECT_GT(next->m_nId, *all.begin());
}

// Save gets a preset id here and writes to that id's key. The stored properties are looked at
// directly first, then a second object reads them back, so a mistake made alike in writing and
// reading does not go unnoticed.
TEST_F(UserStoreTest, AStoredAccountReadsBackWithItsPasswordEnciphered) {
    CUser user(server);
    user.m_nId = 7;
    user.m_strName = "Seven";
    user.m_strDescription = "Night shift";
    // Contains ';' and ',', which end the entries in the relation and rights texts, to show that a
    // password may hold them.
    user.m_strPassword = "s3cret;,";
    user.m_strLoginName = "seven";
    user.m_strEmail = "seven@example.org";
    user.m_strSms = "+100";
    user.m_bDisabled = 1;
    user.m_bLdap = 1;
    // Only the key is stored with the account, as "UG.1;". The name "Operators" that comes back
    // further down is read from the group itself.
    user.m_userGroups = {{"UG.1", "Operators"}};
    ASSERT_TRUE(user.Save());
    EXPECT_EQ(Prop("USER\\user_7", "Id"), "7");
    EXPECT_EQ(Prop("UAUGRelation", "7"), "UG.1;");
    const std::string stored = Prop("USER\\user_7", "Pwd");
    EXPECT_NE(stored, user.m_strPassword);
    std::string clear;
    // Differing from the clear text is not enough; the stored text must also decrypt to the same
    // password.
    ASSERT_TRUE(DecryptText(clear, stored));
    EXPECT_EQ(clear, "s3cret;,");

    CUser read;
    void* handle = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", handle, 8), 1);
    ASSERT_TRUE(read.LoadRecord("user_7", server, handle));
    CloseCTHandle(handle);
    EXPECT_EQ(read.m_nId, 7);
    EXPECT_EQ(read.m_strKeyName, "user_7");
    EXPECT_EQ(read.m_strName, "Seven");
    EXPECT_EQ(read.m_strDescription, "Night shift");
    EXPECT_EQ(read.m_strPassword, "s3cret;,");
    EXPECT_EQ(read.m_strLoginName, "seven");
    EXPECT_EQ(read.m_strEmail, "seven@example.org");
    EXPECT_EQ(read.m_strSms, "+100");
    EXPECT_EQ(read.m_bDisabled, 1);
    EXPECT_EQ(read.m_bLdap, 1);
    EXPECT_EQ(read.m_userGroups, (std::map<std::string, std::string>{{"UG.1", "Operators"}}));
    EXPECT_FALSE(read.CanViewReports()) << "an account read from the server holds no rights";
    EXPECT_FALSE(read.IsAdministrator());
}

// The length has to be checked before an id is claimed, or a refused account would still use up a
// number. The cases place the limit somewhere between 20 and 1000 characters without fixing it.
TEST_F(UserStoreTest, PasswordsThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
    const struct {
        std::size_t length;
        bool saved;
    } cases[] = {{0, true}, {20, true}, {1000, false}, {5000, false}};
    for (const auto& c : cases) {
        auto user = NewAccount("len" + std::to_string(c.length));
        user->m_strPassword.assign(c.length, 'p');
        // Read anew for each case, because the accounts that do get saved raise it.
        const std::string max = Prop("USER", "max");
        EXPECT_EQ(user->Save(), c.saved) << c.length;
        if (!c.saved) {
            EXPECT_EQ(user->m_nId, -1);
            EXPECT_EQ(Prop("USER", "max"), max) << "no id claimed for " << c.length;
        }
    }
    CUser admin(server);
    admin.m_nId = 1;
    const std::string before = Prop("USER\\user_1", "Pwd");
    EXPECT_FALSE(admin.SavePassword(std::string(1000, 'x')));
    EXPECT_EQ(Prop("USER\\user_1", "Pwd"), before);
    // Without an id there is no account key to write the password to, so the call fails.
    EXPECT_FALSE(CUser(server).SavePassword("new")) << "an account not stored yet";
}

// Each key in the text must be closed by ';': in "UG;UG.1" the last one is dropped. A text that
// starts with ';' gives no groups at all, and a key whose group cannot be read, such as NOPE, is
// left out while the others stay.
TEST_F(UserStoreTest, RelationTextsNameTheGroupsThatCanBeRead) {
    const struct {
        const char* text;
        std::map<std::string, std::string> groups;
    } cases[] = {
        {"UG;UG.1;", {{"UG", "Administrators"}, {"UG.1", "Operators"}}},
        {"UG;UG.1", {{"UG", "Administrators"}}},
        {";UG;", {}},
        {"", {}},
        {"UG.1;NOPE;", {{"UG.1", "Operators"}}},
    };
    for (const auto& c : cases) {
        Put("UAUGRelation", "2", c.text);
        CUser user;
        // This old entry would show up in the comparison if loading merged the groups instead of
        // replacing them.
        user.m_userGroups = {{"left", "over"}};
        ASSERT_TRUE(user.LoadRecord("user_2", server, key_));
        EXPECT_EQ(user.m_userGroups, c.groups) << c.text;
    }
    // Without UAUGRelation the groups stay as they were.
    CUser user;
    user.m_nId = 2;
    user.m_userGroups = {{"kept", "k"}};
    Remove("UAUGRelation");
    // Remove has just reopened key_ at ZQ_INI, so the lookup starts from the top. An empty
    // relation text clears the groups, whereas the missing key leaves them alone.
    user.LoadGroupRelations(key_);
    EXPECT_EQ(user.m_userGroups, (std::map<std::string, std::string>{{"kept", "k"}}));
}

// Key name and server address are set even when the read fails, so a filled m_strKeyName does not
// prove that the other fields belong to that account. Go by the returned status.
TEST_F(UserStoreTest, AFailedReadKeepsTheFieldsButNotTheKeyName) {
    CUser user;
    user.m_strName = "before";
    EXPECT_EQ(user.LoadRecordStatus("user_77", "elsewhere", key_), kKeyMissing);
    EXPECT_EQ(user.m_strKeyName, "user_77");
    EXPECT_EQ(user.m_strServerAddress, "elsewhere");
    EXPECT_EQ(user.m_strName, "before");
}

// A missing entry in UAUGRelation is harmless, but a missing UAUGRelation key makes Delete fail.
TEST_F(UserStoreTest, DeleteTakesKeyAndEntryAndCountsAMissingEntryAsEmpty) {
    CUser oper(server);
    ASSERT_TRUE(oper.LoadRecord("user_2", server, key_));
    ASSERT_TRUE(oper.Delete());
    EXPECT_FALSE(Exists("USER\\user_2"));
    EXPECT_EQ(Prop("UAUGRelation", "2"), "<none>");
    EXPECT_TRUE(oper.m_userGroups.empty());
    // The groups move to m_removedGroups, so after the delete it can still be told which groups
    // lost a member.
    EXPECT_EQ(oper.m_removedGroups, (std::map<std::string, std::string>{{"UG.1", "Operators"}}));

    // An account that never had a relation entry can be deleted too.
    Put("USER\\user_12", "Name", "no entry");
    CUser lone(server);
    lone.m_nId = 12;
    EXPECT_TRUE(lone.Delete());
    EXPECT_FALSE(Exists("USER\\user_12"));

    // A missing UAUGRelation stops the delete before the account key.
    Put("USER\\user_13", "Name", "kept");
    Remove("UAUGRelation");
    CUser kept(server);
    kept.m_nId = 13;
    EXPECT_FALSE(kept.Delete());
    EXPECT_TRUE(Exists("USER\\user_13"));
}

// The new list is compared with the old one: from {UG, UG.1} to {UG.1, UG.2}, UG.2 counts as added
// and UG as removed, while UG.1 appears in neither map. Null pointers in the list are skipped.
TEST_F(UserStoreTest, SetGroupsSaysWhichGroupsWereJoinedAndLeft) {
    CUser user(server);
    user.m_userGroups = {{"UG", "Administrators"}, {"UG.1", "Operators"}};
    CUserGroup stay("UG.1"), join("UG.2");
    stay.m_strName = "Operators";
    join.m_strName = "Night";
    user.SetGroups({&stay, nullptr, &join});
    EXPECT_EQ(user.m_userGroups,
              (std::map<std::string, std::string>{{"UG.1", "Operators"}, {"UG.2", "Night"}}));
    EXPECT_EQ(user.m_addedGroups, (std::map<std::string, std::string>{{"UG.2", "Night"}}));
    EXPECT_EQ(user.m_removedGroups, (std::map<std::string, std::string>{{"UG", "Administrators"}}));
}

// A key is skipped when it contains a listed id as text, so the order matters. The map yields "UG"
// first, and "UG.3" contains it and is dropped. With "UG.3" already listed, "UG" does not contain
// it and is added behind it.
TEST_F(UserStoreTest, RootGroupIdsSkipKeysContainingAListedOne) {
    const struct {
        std::vector<std::string> listed;
        std::map<std::string, std::string> groups;
        std::vector<std::string> ids;
    } cases[] = {
        {{}, {{"UG", ""}, {"UG.3", ""}}, {"UG"}},
        {{"UG.3"}, {{"UG", ""}, {"UG.3", ""}}, {"UG.3", "UG"}},
        {{}, {{"A.1", ""}, {"B", ""}}, {"A.1", "B"}},
        {{"UG.2"}, {}, {"UG.2"}},
    };
    for (const auto& c : cases) {
        CUser user;
        user.m_groupIds = c.listed;
        user.m_userGroups = c.groups;
        user.CollectGroupIds();
        // A repeat must add nothing: by now each group key contains a listed id, if only itself.
        user.CollectGroupIds();
        EXPECT_EQ(user.m_groupIds, c.ids);
    }
}

// The names are compared as a multiset, so their order is free but a name read twice would fail.
// An object that has loaded them does not see accounts added later.
TEST_F(UserStoreTest, LoginNamesAreReadOncePerObject) {
    CUser user(server);
    user.LoadLoginNames();
    std::multiset<std::string> names(user.m_loginNames.begin(), user.m_loginNames.end());
    EXPECT_EQ(names,
              (std::multiset<std::string>{"admin", "gone", "night", "oper", "reader", "solo"}));
    Put("USER\\user_20", "LoginName", "later");
    user.LoadLoginNames();
    EXPECT_EQ(user.m_loginNames.size(), 6u) << "a second call reads nothing";
}

// Grants go to the groups attached to the user, both in memory and on the server. Setting the id
// alone attaches none, so the first account's grant changes nothing.
TEST_F(UserStoreTest, ManagerRightsAreGrantedOnlyThroughGroups) {
    CUser lone(server);
    lone.m_nId = 2;
    lone.GrantAlertRights("12");
    EXPECT_FALSE(lone.CanViewAlertGroup("12"));
    EXPECT_TRUE(lone.m_alertRights.empty());
    EXPECT_EQ(Prop("UG.1", "Alert_12"), "<none>");

    CUser oper(server);
    oper.m_nId = 2;
    for (const char* key : {"UG.1", "UG"}) {
        auto group = std::make_unique<CUserGroup>(key);
        // The group is built from its key alone, so its server address has to be set separately.
        group->m_strServerAddress = server;
        // The user owns the group from here on and the local pointer is empty, which is why
        // FindGroup fetches it again below.
        oper.AddGroup(std::move(group));
    }
    oper.GrantAlertRights("12");
    oper.GrantSmsRights("12");
    // The property name is the prefix plus the number, and each right in its text is followed by a
    // comma.
    EXPECT_EQ(Prop("UG.1", "Alert_12"), "alertmanager,");
    EXPECT_EQ(Prop("UG", "Alert_12"), "alertmanager,");
    EXPECT_EQ(Prop("UG.1", "Sms_12"), "smsmanager,");
    // The later grant replaces the user's list instead of adding to it, so the order of the two
    // calls decides what "12" holds.
    EXPECT_EQ(oper.m_alertRights.at("12"), RightList{"smsmanager"})
        << "an SMS object and an alert group of one number share the entry";
    CUserGroup* operators = nullptr;
    ASSERT_TRUE(oper.FindGroup("UG.1", operators));
    // The groups keep a separate map for each prefix, so there the two objects numbered 12 do not
    // mix.
    EXPECT_EQ(operators->RightsOf("Alert_")->at("12"), RightList{"alertmanager"});

    // Removing the alert group's rights leaves the SMS object's alone.
    oper.RemoveAlertRights("12");
    EXPECT_EQ(Prop("UG.1", "Alert_12"), "<none>");
    EXPECT_EQ(Prop("UG.1", "Sms_12"), "smsmanager,");
    EXPECT_EQ(operators->RightsOf("Alert_")->count("12"), 0u);
    EXPECT_EQ(operators->RightsOf("Sms_")->count("12"), 1u);
    EXPECT_EQ(oper.m_alertRights.count("12"), 0u);
}

// OpenUserKey reuses the handle it has. A short reply or status 107 makes it open the key afresh
// once within the same call; status 14 is returned as a failure without a new open.
TEST_F(UserStoreTest, TheUserKeyIsOpenedAgainOnlyAfterABrokenConnection) {
    const struct {
        standins::FaultKind kind;
        int status;
        bool openFails;  // the fresh open is refused too
        bool opened;
        int opens;
    } cases[] = {
        {standins::FaultKind::ShortReply, 0, false, true, 1},
        {standins::FaultKind::ForceStatus, 107, false, true, 1},
        {standins::FaultKind::ForceStatus, 107, true, false, 1},
        {standins::FaultKind::ForceStatus, 14, false, false, 0},
    };
    for (const auto& c : cases) {
        CUser user(server);
        // The handle must be open before the fault is set and the log cleared, otherwise this
        // first open would be counted too.
        ASSERT_TRUE(user.OpenUserKey());
        server_->requests().Clear();
        Inject(c.kind, 4, "USER", c.status, 1);
        if (c.openFails) {
            standins::Fault refuse;
            refuse.kind = standins::FaultKind::ForceStatus;
            refuse.service = 3;
            refuse.command = 3;
            refuse.status = 13;
            server_->InjectFault(refuse);
        }
        EXPECT_EQ(user.OpenUserKey(), c.opened) << c.status;
        // Cleared before the next call, which has to find a working server.
        server_->ClearFaults();
        EXPECT_TRUE(user.OpenUserKey()) << "usable afterwards";
        // The open is logged before the next request on its connection is answered.
        ReopenSubKey(user.m_hKey, "USER", 8);
        int opens = 0;
        for (const auto& entry : server_->requests().Entries()) opens += entry.request == "3.3";
        // When the fresh open was refused, the call after the faults has to open once more: that
        // row expects 1 + 1 = 2. In the status 14 row the old handle still serves, so the count
        // stays 0.
        EXPECT_EQ(opens, c.opens + (c.openFails ? 1 : 0)) << c.status;
    }
}

}  // namespace
