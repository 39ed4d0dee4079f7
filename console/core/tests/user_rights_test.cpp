// The rights checks of the logged-in user: inheritance along the entity id, the alert map by
// exact id, the function rights, and the administrators' group passing everything.
#include <gtest/gtest.h>

#include "console/core/user.h"
#include "console/data/console_utilities.h"

namespace {

// The closest entry replaces the ones above it; lists are not merged. 1.SG.2 holds only
// viewdevice, so the "group" entry at "1" no longer lets anything at or below 1.SG.2 be operated.
// 1.SG.20 merely starts with the same characters: its parent is "1", so it keeps both rights. An
// id under another root and the empty id find no entry and are refused.
TEST(UserRightsTest, ObjectRightsComeFromTheNearestAncestor) {
    CUser user;
    user.m_objectRights["1"] = {"group"};
    user.m_objectRights["1.SG.2"] = {"viewdevice"};
    const struct {
        const char* id;
        bool operate;
        bool view;
    } cases[] = {
        {"1", true, true},
        {"1.SD.3", true, true},
        {"1.SD.3.SubMonitor.Ping_1", true, true},
        {"1.SG.2", false, true},
        {"1.SG.2.SD.5.SubMonitor.Cpu_1", false, true},
        {"1.SG.20", true, true},
        {"2.SD.1", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(user.CanOperateObject(c.id), c.operate) << c.id;
        EXPECT_EQ(user.CanViewObject(c.id), c.view) << c.id;
    }
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(user.FindObjectRights("1.SD.3.SubMonitor.Ping_1"), nullptr);
    EXPECT_EQ(*user.FindObjectRights("1.SD.3.SubMonitor.Ping_1"), RightList{"group"});
}

// The rights walk and GetParentId have to cut an id at the same place, for malformed ids such as
// "1..SD" or "." too. If one of them changed alone, a grant stored under a parent id would no
// longer be reached from its children.
TEST(UserRightsTest, InheritanceWalksTheSameParentsAsTheEntityIds) {
    const char* ids[] = {"1.SG.1.SG.2.SD.3.SubMonitor.Cpu_1",
                         "1.SD.3.SubMonitor.Ping_1.x",
                         "1.SG.20",
                         ".SG.1",
                         "a.b.c",
                         "1",
                         "",
                         ".",
                         "1..SD",
                         "x.SD.SD.SG"};
    for (const char* id : ids) {
        // Give only the parent GetParentId names an entry: the walk must reach it.
        const std::string parent = GetParentId(id);
        // An id that is its own parent would be found directly and say nothing about the walk.
        if (parent == id) continue;
        CUser user;
        user.m_objectRights[parent] = {"opdevice"};
        EXPECT_TRUE(user.CanOperateObject(id)) << id << " -> " << parent;
    }
}

// Group rights also count for objects, but device rights never count for groups: "device" passes
// both object checks and neither group check. Operating does not include viewing, so "opgroup"
// fails CanViewGroup. Names compare case-sensitively, which is why "Group" grants nothing.
TEST(UserRightsTest, EachCheckAcceptsItsOwnRightNames) {
    const struct {
        RightList rights;
        bool operateGroup, viewGroup, operateObject, viewObject;
    } cases[] = {
        {{"group"}, true, true, true, true},       {{"opgroup"}, true, false, true, false},
        {{"viewgroup"}, false, true, false, true}, {{"device"}, false, false, true, true},
        {{"opdevice"}, false, false, true, false}, {{"viewdevice"}, false, false, false, true},
        {{"Group"}, false, false, false, false},   {{}, false, false, false, false},
    };
    for (const auto& c : cases) {
        CUser user;
        // The entry sits one level above the id that is asked for, so the four checks have to
        // inherit as well as match the name.
        user.m_objectRights["1.SG.1"] = c.rights;
        const std::string id = "1.SG.1.SD.4";
        // front() on an empty list is undefined behaviour, so the case without rights gets a label
        // of its own.
        const std::string what = c.rights.empty() ? "(empty)" : c.rights.front();
        EXPECT_EQ(user.CanOperateGroup(id), c.operateGroup) << what;
        EXPECT_EQ(user.CanViewGroup(id), c.viewGroup) << what;
        EXPECT_EQ(user.CanOperateObject(id), c.operateObject) << what;
        EXPECT_EQ(user.CanViewObject(id), c.viewObject) << what;
    }
}

TEST(UserRightsTest, FunctionRights) {
    using Check = bool (CUser::*)() const;
    const struct {
        const char* right;
        // A check listed here must be a const member without parameters that returns bool.
        Check check;
        bool expected;
    } cases[] = {
        {"viewreport", &CUser::CanViewReports, true},
        {"viewreport", &CUser::CanUseReports, false},
        {"opreport", &CUser::CanUseReports, true},
        {"report", &CUser::CanOperateReports, true},
        {"setting", &CUser::CanOpenSettings, true},
        {"settings", &CUser::CanOpenSettings, false},
        {"usermanager", &CUser::CanManageUsers, true},
        {"OperateLog", &CUser::CanViewOperateLog, true},
        {"operatelog", &CUser::CanViewOperateLog, false},
        {"toolmanager", &CUser::CanUseTools, true},
    };
    for (const auto& c : cases) {
        CUser user;
        user.m_funcRights = {c.right};
        // The parentheses are needed: a call binds tighter than .* does.
        EXPECT_EQ((user.*c.check)(), c.expected) << c.right;
    }
}

// Having an entry and having a right are separate questions. "14" has an empty list, so
// HasAlertGroupEntry is true while CanViewAlertGroup is false.
TEST(UserRightsTest, AlertRightsNeedAnEntryOfExactlyTheId) {
    CUser user;
    user.m_alertRights["12"] = {"viewalert"};
    user.m_alertRights["13"] = {"smsmanager", "emailmanager"};
    user.m_alertRights["14"] = {};
    EXPECT_TRUE(user.CanViewAlertGroup("12"));
    EXPECT_FALSE(user.CanOperateAlertGroup("12"));
    EXPECT_FALSE(user.CanViewAlertGroup("1")) << "no inheritance for alert groups";
    EXPECT_TRUE(user.CanManageSms("13"));
    EXPECT_TRUE(user.CanManageEmail("13"));
    EXPECT_TRUE(user.HasAlertGroupEntry("14"));
    EXPECT_FALSE(user.CanViewAlertGroup("14"));
    EXPECT_FALSE(user.HasAlertGroupEntry("15"));
}

// The key's presence is the grant, whatever its list holds: "empty.zip" is visible with no rights
// in it. The key is compared whole, so neither a folder in front nor a missing extension still
// matches.
TEST(UserRightsTest, VisioDrawingsNeedAGrantOfExactlyTheKeyName) {
    CUser user;
    user.m_rightListsB["net.zip"] = {"view"};
    user.m_rightListsB["empty.zip"] = {};
    // An alert group of a drawing's name is no grant of the drawing.
    user.m_alertRights["plant.b.zip"] = {"viewalert"};
    struct Case {
        const char* key;
        bool visible;
    } cases[] = {{"net.zip", true},         {"empty.zip", true}, {"plant.b.zip", false},
                 {"Visio\\net.zip", false}, {"net", false},      {"", false}};
    for (const Case& c : cases) EXPECT_EQ(user.HasVisioEntry(c.key), c.visible) << c.key;
    user.AddGroup(std::make_unique<CUserGroup>("UG"));
    EXPECT_TRUE(user.HasVisioEntry("plant.b.zip")) << "administrators see every drawing";
}

// No rights map is filled in this test, so each check that passes does so through the "UG" group
// alone.
TEST(UserRightsTest, AdministratorsGroupPassesEveryCheck) {
    CUser user;
    user.AddGroup(std::make_unique<CUserGroup>("UG.1"));
    EXPECT_FALSE(user.IsAdministrator()) << "only the key UG itself";
    user.AddGroup(std::make_unique<CUserGroup>("UG"));
    EXPECT_TRUE(user.IsAdministrator());
    EXPECT_TRUE(user.CanOperateObject("9.SD.9"));
    EXPECT_TRUE(user.CanViewGroup("9"));
    EXPECT_TRUE(user.HasAlertGroupEntry("77"));
    EXPECT_TRUE(user.CanManageEmail("77"));
    EXPECT_TRUE(user.CanUseTools());
    EXPECT_TRUE(user.CanUseReports());
}

// Each container gets an entry first, since one that was empty from the start would pass even if
// ClearRights forgot it. A new rights container in CUser needs a line both here and in the checks
// below.
TEST(UserRightsTest, ClearRightsEmptiesWhatTheCheckFills) {
    CUser user;
    user.m_funcRights = {"setting"};
    user.m_objectRights["1"] = {"group"};
    user.m_alertRights["1"] = {"viewalert"};
    user.m_rightListsA["a"] = {"x"};
    user.m_rightListsB["b"] = {"y"};
    user.m_rootIds = {"1"};
    user.m_logicMaps = {"l"};
    user.m_topoMaps = {"t"};
    user.m_texts["k"] = "v";
    user.m_strLoginName = "kept";
    user.ClearRights();
    // The user has no groups, so these two checks depend only on the function and object rights
    // just cleared.
    EXPECT_FALSE(user.CanOpenSettings());
    EXPECT_FALSE(user.CanViewObject("1"));
    EXPECT_TRUE(user.m_alertRights.empty() && user.m_rightListsA.empty() &&
                user.m_rightListsB.empty() && user.m_rootIds.empty() && user.m_logicMaps.empty() &&
                user.m_topoMaps.empty() && user.m_texts.empty());
    EXPECT_EQ(user.m_strLoginName, "kept");
}

// The result points at the group the user owns, so the caller must not delete it. A failed search
// sets the pointer to null, which keeps a caller from going on with the group of an earlier
// search.
TEST(UserRightsTest, FindGroupByKey) {
    CUser user;
    user.AddGroup(std::make_unique<CUserGroup>("UG.1"));
    user.AddGroup(std::make_unique<CUserGroup>("UG.2"));
    CUserGroup* group = nullptr;
    ASSERT_TRUE(user.FindGroup("UG.2", group));
    EXPECT_EQ(group, user.GetGroups()[1].get());
    // "UG" begins both stored keys but equals neither, so it is not found.
    EXPECT_FALSE(user.FindGroup("UG", group));
    EXPECT_EQ(group, nullptr);
}

}  // namespace
