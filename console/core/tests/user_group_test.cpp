// User groups on the stand-in data server: what a load reads, how members reach the relation
// entries, new group keys chosen by the server, the bounded append, rights written before stale
// ones go, and a deleted group leaving no relation behind.
#include <gtest/gtest.h>

#include "console/core/user.h"
#include "user_store_fixture.h"

namespace {

// Exercises CUserGroup against the data server of the fixture, checking both the object in memory
// and the properties stored under its key. A group lives in two places: its own key holds name,
// description and rights, while membership is kept per account in UAUGRelation as a list of group
// keys, each closed by a semicolon. Tests prepare the store with Put(), run one operation and read
// the outcome back with Prop() or a new load. Operations that take key_ directly run after
// Fresh(), whereas Save() and Delete() need only m_strServerAddress set on the group.
class UserGroupTest : public UserStoreFixture {
protected:
    std::unique_ptr<CUserGroup> Loaded(const std::string& key) {
        auto group = std::make_unique<CUserGroup>();
        Fresh();
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. A failed load is reported with its key and the group is still handed back.
        EXPECT_TRUE(group->Load(key, server, key_)) << key;
        return group;
    }
};

TEST_F(UserGroupTest, LoadSplitsFunctionRightsAndRightLists) {
    const struct {
        const char* property;
        const char* text;
        const char* prefix;  // null: a function-rights case
        const char* id;
        // The expected lists follow from the separator, a semicolon for FuncRight and a comma for
        // the prefixed properties. A part counts only when its separator follows it:
        // "setting;report" gives one right and "alertmanager" none, while the gap in "view,,edit,"
        // is kept as an empty right.
        RightList rights;
    } cases[] = {
        {"FuncRight", "setting;report;", nullptr, "", {"setting", "report"}},
        {"FuncRight", "setting;report", nullptr, "", {"setting"}},
        {"FuncRight", "", nullptr, "", {}},
        {"Alert_12", "alertmanager,viewalert,", "Alert_", "12", {"alertmanager", "viewalert"}},
        {"Alert_12", "alertmanager", "Alert_", "12", {}},
        {"Topo_2", "view,,edit,", "Topo_", "2", {"view", "", "edit"}},
        // The prefix is looked for anywhere; the id is what follows the prefix's length.
        {"xSms_5", "smsmanager,", "Sms_", "_5", {"smsmanager"}},
        {"Scope_1.SG.1", "view,", "Scope_", "1.SG.1", {"view"}},
    };
    for (const auto& c : cases) {
        // The key is rebuilt for every case, otherwise a property such as Alert_12 would survive
        // into the next one and be loaded with it.
        Remove("UG.1");
        Put("UG.1", "Name", "Operators");
        Put("UG.1", c.property, c.text);
        auto group = Loaded("UG.1");
        EXPECT_EQ(group->m_strName, "Operators");
        if (c.prefix == nullptr) {
            EXPECT_EQ(group->m_funcRights, c.rights) << c.text;
        } else {
            const RightListMap& map = *group->RightsOf(c.prefix);
            // Also holds for a value without a comma: the id gets an entry, only its list is
            // empty. For "xSms_5" the id is "_5", since four characters, the length of "Sms_", are
            // cut from the front.
            ASSERT_EQ(map.count(c.id), 1u) << c.property;
            EXPECT_EQ(map.at(c.id), c.rights) << c.property << " = " << c.text;
        }
    }
}

TEST_F(UserGroupTest, MembersAreAccountsWhoseEntryNamesTheKeyWithItsSemicolon) {
    // The search is for "UG.1;" with its semicolon. This entry contains it; "UG.10;" does not,
    // because a 0 follows the 1, and neither does the bare "UG.1" of account 4.
    Put("UAUGRelation", "2", "UG;UG.1;");
    Put("UAUGRelation", "3", "UG.10;");
    Put("UAUGRelation", "4", "UG.1");
    Put("UAUGRelation", "12", "UG.1;");  // no account key
    Put("UAUGRelation", "x", "UG.1;");   // not an account id
    auto group = Loaded("UG.1");
    EXPECT_EQ(group->m_members, (MemberMap{{2, "Operator"}}));
    EXPECT_EQ(group->m_strDescription, "Watch and acknowledge the data centre");
    EXPECT_EQ(group->m_funcRights, (RightList{"report", "viewreport"}));
}

TEST_F(UserGroupTest, SyncTouchesOnlyAccountsWithAnEntry) {
    Put("UAUGRelation", "2", "UG.2;");
    Put("UAUGRelation", "3", "UG.5;UG.2;");
    Put("UAUGRelation", "4", "UG.5;");
    CUserGroup group("UG.5");
    group.m_members = {{2, "Operator"}, {4, "Standby"}, {30, "no entry"}};
    Fresh();
    // The sync compares the member map with every entry. Account 2 gains "UG.5;" at the end,
    // account 3 is no member and loses it while keeping "UG.2;", and account 4 already has it and
    // must not get it twice.
    ASSERT_TRUE(group.SyncMemberRelations(key_));
    EXPECT_EQ(Prop("UAUGRelation", "2"), "UG.2;UG.5;");
    EXPECT_EQ(Prop("UAUGRelation", "3"), "UG.2;");
    EXPECT_EQ(Prop("UAUGRelation", "4"), "UG.5;");
    EXPECT_EQ(Prop("UAUGRelation", "30"), "<none>") << "never made a member without an entry";
    EXPECT_EQ(Prop("UAUGRelation", "1"), "UG;");
}

TEST_F(UserGroupTest, ANewGroupTakesTheKeyTheServerAppends) {
    CUserGroup group;
    group.m_strServerAddress = server;
    group.m_strParentKey = "UG";
    group.m_strName = "Night shift";
    group.m_strDescription = "Weekends";
    group.m_funcRights = {"report", "setting"};
    group.m_members = {{4, "Standby"}};
    (*group.RightsOf("Alert_"))["3"] = {"viewalert"};
    // With m_strKey empty, Save() has the server append a key below the parent and stores the
    // result in the group. A save with the key set writes to that same key, as the second one
    // below shows.
    ASSERT_TRUE(group.Save());
    const std::string key = group.m_strKey;
    ASSERT_EQ(key.rfind("UG.", 0), 0u) << key;
    EXPECT_NE(key, "UG.1");
    EXPECT_EQ(Prop(key, "Name"), "Night shift");
    EXPECT_EQ(Prop(key, "Des"), "Weekends");
    EXPECT_EQ(Prop(key, "FuncRight"), "report;setting;");
    // The property name is the prefix joined to the id, and each right is closed by a comma,
    // unlike the semicolons of FuncRight.
    EXPECT_EQ(Prop(key, "Alert_3"), "viewalert,");
    EXPECT_EQ(Prop("UAUGRelation", "4"), key + ";");

    // Stored again: the same key, rewritten.
    group.m_strName = "Night";
    ASSERT_TRUE(group.Save());
    EXPECT_EQ(group.m_strKey, key);
    EXPECT_EQ(Prop(key, "Name"), "Night");
    auto read = Loaded(key);
    // The name differs from the "Standby" set above because the relation stores only keys; a load
    // takes member names from the accounts.
    EXPECT_EQ(read->m_members, (MemberMap{{4, "Standby engineer"}}));
    // Loading by key does not fill in the parent, so code that needs it must set it itself.
    EXPECT_EQ(read->m_strParentKey, "");
}

TEST_F(UserGroupTest, AnAppendRefusedWith16IsRetriedABoundedNumberOfTimes) {
    const struct {
        int refusals;  // 0: every append
        bool saved;
    } cases[] = {{2, true}, {0, false}};
    for (const auto& c : cases) {
        Inject(standins::FaultKind::ForceStatus, 6, "", 16, c.refusals);
        CUserGroup group;
        group.m_strServerAddress = server;
        group.m_strParentKey = "UG";
        group.m_strName = "Busy";
        int pauses = 0;
        // The hook takes the place of the wait between attempts, so the test can count the waits
        // without sitting through them.
        group.m_pause = [&](std::chrono::milliseconds pause) {
            EXPECT_GT(pause.count(), 0);
            ++pauses;
        };
        EXPECT_EQ(group.Save(), c.saved) << c.refusals;
        // Cleared before the store is read and before the next case, since the second fault would
        // otherwise go on refusing appends.
        server_->ClearFaults();
        if (c.saved) {
            // The store's own name generator may also hit a taken name once.
            EXPECT_GE(pauses, c.refusals);
            EXPECT_LT(pauses, CUserGroup::kAppendAttempts);
            EXPECT_EQ(Prop(group.m_strKey, "Name"), "Busy");
        } else {
            // There is a wait between attempts but none after the last, hence one fewer. The key
            // stays empty, which leaves the group marked as not yet stored.
            EXPECT_EQ(pauses, CUserGroup::kAppendAttempts - 1);
            EXPECT_TRUE(group.m_strKey.empty());
        }
    }
}

TEST_F(UserGroupTest, RightsAreWrittenBeforeStaleOnesAreDeleted) {
    auto group = Loaded("UG.1");
    group->m_strServerAddress = server;
    ASSERT_EQ(group->RightsOf("Alert_")->count("1"), 1u);
    // Removes the right from memory only. The stored Alert_1 is now stale and should go with the
    // next successful save.
    group->RightsOf("Alert_")->erase("1");
    (*group->RightsOf("Topo_"))["2"] = {"view", "edit"};
    (*group->RightsOf("Logic_"))["8"] = {"logicmanager"};

    // The write of Topo_2 fails: nothing is deleted, the handle is closed.
    Inject(standins::FaultKind::ForceStatus, -1, "Topo_2", 61, 0);
    // SaveObjectRights() works on the handle that OpenGroupKey() leaves in m_hKey, so the key has
    // to be opened first.
    ASSERT_TRUE(group->OpenGroupKey());
    EXPECT_FALSE(group->SaveObjectRights(group->m_hKey));
    EXPECT_EQ(group->m_hKey, reinterpret_cast<void*>(-1));
    server_->ClearFaults();
    EXPECT_EQ(Prop("UG.1", "Alert_1"), "viewalert,") << "kept until the rewrite succeeds";
    EXPECT_EQ(Prop("UG.1", "Scope_1.SG.1"), "view,edit,");
    // The refused write leaves the old value standing, so the group keeps its former rights
    // instead of losing them halfway.
    EXPECT_EQ(Prop("UG.1", "Topo_2"), "view,");

    ASSERT_TRUE(group->Save());
    EXPECT_EQ(Prop("UG.1", "Alert_1"), "<none>");
    EXPECT_EQ(Prop("UG.1", "Topo_2"), "view,edit,");
    EXPECT_EQ(Prop("UG.1", "Logic_8"), "logicmanager,");
    EXPECT_EQ(Prop("UG.1", "Scope_1.SG.1"), "view,edit,");
    EXPECT_EQ(Prop("UG.1", "Name"), "Operators");
}

TEST_F(UserGroupTest, ADeletedGroupLeavesNoRelationBehind) {
    // "UG.1.3" lies below UG.1 and has to go with it, while "UG.10" merely begins with the same
    // characters and has to stay.
    Put("UAUGRelation", "4", "UG.1.3;UG;UG.10;");
    auto group = Loaded("UG.1");
    group->m_strServerAddress = server;
    ASSERT_EQ(group->m_members, (MemberMap{{2, "Operator"}, {3, "Former operator"}}));
    ASSERT_TRUE(group->Delete());
    EXPECT_TRUE(group->m_members.empty());
    // The former members are moved to the removed list, so a caller can still see who was affected
    // after the group is gone.
    EXPECT_EQ(group->m_removedMembers, (MemberMap{{2, "Operator"}, {3, "Former operator"}}));
    EXPECT_FALSE(Exists("UG.1"));
    // The entry is emptied, not deleted: the account remains known to the relation without
    // belonging to a group.
    EXPECT_EQ(Prop("UAUGRelation", "2"), "");
    EXPECT_EQ(Prop("UAUGRelation", "3"), "");
    EXPECT_EQ(Prop("UAUGRelation", "4"), "UG;UG.10;");
    EXPECT_EQ(Prop("UAUGRelation", "1"), "UG;");

    // A group made afterwards inherits no member, whatever key the server gives it.
    CUserGroup fresh;
    fresh.m_strServerAddress = server;
    fresh.m_strParentKey = "UG";
    fresh.m_strName = "New";
    ASSERT_TRUE(fresh.Save());
    auto read = Loaded(fresh.m_strKey);
    // The new key may equal the deleted one. Any "UG.1;" left in the relation would then make old
    // members part of the new group.
    EXPECT_TRUE(read->m_members.empty()) << fresh.m_strKey;

    CUserGroup gone("UG.77");
    gone.m_strServerAddress = server;
    EXPECT_FALSE(gone.Delete()) << "a key that is not there";
}

TEST_F(UserGroupTest, SetMembersSaysWhoWasPutInAndTakenOut) {
    CUserGroup group("UG.1");
    group.m_members = {{2, "Operator"}, {3, "Former"}};
    CUser keep, join;
    keep.m_nId = 2;
    keep.m_strName = "Operator";
    join.m_nId = 4;
    join.m_strName = "Standby";
    // The new list is compared with the current members by id. Account 2 is in both and appears in
    // neither change list, 4 is added, 3 is taken out, and the null pointer is skipped.
    group.SetMembers({&keep, nullptr, &join});
    EXPECT_EQ(group.m_members, (MemberMap{{2, "Operator"}, {4, "Standby"}}));
    EXPECT_EQ(group.m_addedMembers, (MemberMap{{4, "Standby"}}));
    EXPECT_EQ(group.m_removedMembers, (MemberMap{{3, "Former"}}));
}

TEST_F(UserGroupTest, ScopeRightsAreNotGrantedOneByOne) {
    CUserGroup group("UG.1");
    Fresh();
    // "Scope_" is a known prefix, as RightsOf() below finds its map, yet it is refused here;
    // "Nope_" is not known at all. Both return null.
    EXPECT_EQ(group.GrantObjectRight(key_, "Scope_", "1", {"view"}), nullptr);
    EXPECT_EQ(group.GrantObjectRight(key_, "Nope_", "1", {"view"}), nullptr);
    EXPECT_TRUE(group.RightsOf("Scope_")->empty());
    const RightList* granted = group.GrantObjectRight(key_, "Viso_", "4", {"a", "b"});
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(*granted, (RightList{"a", "b"}));
    // The grant reaches the store at once, without a call to Save().
    EXPECT_EQ(Prop("UG.1", "Viso_4"), "a,b,");
}

}  // namespace
