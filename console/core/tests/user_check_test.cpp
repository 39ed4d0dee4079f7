// The user check against the stand-in web service, and the reading of its reply by position.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/core/user.h"
#include "console/core/user_check.h"
#include "login_fixture.h"
#include "testing/loopback_listener.h"

namespace {

// Drives the login check at two levels: CheckUserOnServer() over HTTP against the fixture's web
// service, and ReadUserCheckReply() on bodies built in memory. Both fill a CUser and return a
// kUserCheck result, so the tests compare the result first and then the fields, rights and groups
// left in the object. The HTTP tests depend on the accounts served behind webPort_; the reply
// tests need no service, because Reply() assembles the XML in the order the reader walks it. Each
// login or reply starts with its own CUser, so nothing carries over between cases.
bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class UserCheckTest : public LoginFixture {};

TEST_F(UserCheckTest, AdministratorGetsEveryRightAndTheDigestIsStored) {
    CUser user;
    ASSERT_EQ(CheckUserOnServer(user, "admin", "admin", server, webPort_, 0), kUserCheckPassed);
    EXPECT_EQ(user.m_nId, 1);
    EXPECT_EQ(user.m_strLoginName, "admin");
    EXPECT_EQ(user.m_strServerAddress, server);
    EXPECT_EQ(user.m_strPassword, PasswordDigest("admin"));
    // The literal pins the digest itself. The line above would still hold if PasswordDigest()
    // changed, since the expected value would change with it.
    EXPECT_EQ(user.m_strPassword, "21116c86a1014b6bfdd29734201ca434");
    EXPECT_TRUE(user.IsAdministrator());
    EXPECT_TRUE(Holds(user.m_rootIds, "1"));
    EXPECT_TRUE(user.CanOpenSettings());
    CUserGroup* ug = nullptr;
    ASSERT_TRUE(user.FindGroup("UG", ug));
    EXPECT_EQ(ug->m_strServerAddress, server);
    // The same right has to show up twice: in the group that grants it and in the user's own
    // merged list.
    EXPECT_TRUE(Holds(ug->m_funcRights, "setting"));
    EXPECT_TRUE(Holds(user.m_funcRights, "setting"));
}

TEST_F(UserCheckTest, ScopedUserSeesOnlyItsGroup) {
    CUser user;
    ASSERT_EQ(CheckUserOnServer(user, "oper", "oper7", server, webPort_, 0), kUserCheckPassed);
    EXPECT_FALSE(user.IsAdministrator());
    // The whole vector is compared, so a second root next to the group's own would fail here.
    EXPECT_EQ(user.m_rootIds, std::vector<std::string>{"1.SG.1"});
    EXPECT_TRUE(user.FindObjectRights("1.SG.1") != nullptr);
    EXPECT_EQ(user.FindObjectRights("1.SD.1"), nullptr) << "outside the scope";
    CUserGroup* group = nullptr;
    EXPECT_TRUE(user.FindGroup("UG.1", group));
    EXPECT_EQ(group->m_strName, "Operators");
}

TEST_F(UserCheckTest, RefusedLoginsAnswerTwo) {
    const struct {
        const char* login;
        const char* password;
    } cases[] = {{"admin", "wrong"}, {"nobody", "x"}, {"gone", "gone"}, {"", ""}};
    for (const auto& c : cases) {
        // A new user for every case, so that the empty password checked below cannot be the
        // leftover of an earlier pass.
        CUser user;
        EXPECT_EQ(CheckUserOnServer(user, c.login, c.password, server, webPort_, 0),
                  kUserCheckRejected)
            << c.login;
        EXPECT_TRUE(user.m_strPassword.empty()) << "nothing stored after a refusal";
    }
}

TEST_F(UserCheckTest, NoServiceAnswersOne) {
    int port = 0;
    {
        // The listener serves only to obtain a port number. It is destroyed at the end of this
        // block, before the check runs, so the connection attempt finds nobody listening there.
        tarvex_test::LoopbackListener closed;
        port = closed.Port();
    }
    CUser user;
    EXPECT_EQ(CheckUserOnServer(user, "admin", "admin", server, port, 0), kUserCheckNoConnection);
}

TEST_F(UserCheckTest, UnusableRepliesAnswerTwo) {
    // In these cases the service is reached but gives no reply that can be read. Even a connection
    // closed early counts as rejected, while kUserCheckNoConnection is what the test above gets
    // when nothing listens.
    for (auto kind : {standins::FaultKind::BadXml, standins::FaultKind::CutBody,
                      standins::FaultKind::CloseConnection}) {
        standins::WebFault fault;
        fault.kind = kind;
        // This is the page name from the check's URL, which ties the fault to that request.
        fault.match = "usercheck.dyn";
        web_->InjectFault(fault);
        CUser user;
        EXPECT_EQ(CheckUserOnServer(user, "admin", "admin", server, webPort_, 0),
                  kUserCheckRejected)
            << static_cast<int>(kind);
    }
}

TEST(UserCheckUrlTest, ParametersAreEncodedAndSpelledAsTheServiceExpects) {
    // The login holds a space and an ampersand on purpose: they become %20 and %26, and a bare
    // ampersand would end the username parameter after "a b". The digest goes in as given, and the
    // closing 0 comes out as idc.
    EXPECT_EQ(MakeUserCheckUrl("a b&c", "0123abcd", "10.0.0.5", 8080, 0),
              "http://10.0.0.5:8080/usercheck.dyn?username=a%20b%26c&password=0123abcd"
              "&newverion=1&idc=0");
}

// Replies built by hand: elements are taken by position, never by name.
std::string Reply(const std::string& status, const std::string& groups,
                  const std::string& rights = "<r><a/></r>") {
    // The children of the root are, in order, status, user, rights and groups, and the reader
    // counts on that order. The user's attributes are positional too, with "other" as a surplus
    // one at the end. The default rights element has one child because an empty one makes the
    // reader refuse the reply, as a case below shows.
    return "<?xml version=\"1.0\"?><x>" + status + "<u name=\"N\" id=\"7\" disable=\"1\" " +
           "email=\"e%40x\" sms=\"139\" ldap=\"0\" loginname=\"oper\" other=\"z\"/>" + rights +
           groups + "</x>";
}

// A reply passes when all four parts are there, the rights and groups elements have children, and
// the status does not say otherwise. Only the first status attribute counts: with code="fail" in
// front, the later id="fail" is not consulted and the login passes, whereas a status with no
// attribute at all is refused. The percent-encoded case shows that the value is decoded before it
// is compared with "suc".
TEST(UserCheckReplyTest, StatusAndStructureDecideTheResult) {
    const std::string group = "<g><k id=\"G1\" name=\"n\" des=\"d\" funcRight=\"report;\"/></g>";
    const struct {
        const char* what;
        std::string body;
        int result;
    } cases[] = {
        {"plain suc", Reply("<s id=\"suc\"/>", group), kUserCheckPassed},
        {"encoded suc", Reply("<s id=\"%73%75%63\"/>", group), kUserCheckPassed},
        {"fail", Reply("<s id=\"fail\"/>", group), kUserCheckRejected},
        {"first attribute not id", Reply("<s code=\"fail\" id=\"fail\"/>", group),
         kUserCheckPassed},
        {"status without attributes", Reply("<s/>", group), kUserCheckRejected},
        {"no groups element", Reply("<s id=\"suc\"/>", ""), kUserCheckRejected},
        {"groups without a group", Reply("<s id=\"suc\"/>", "<g/>"), kUserCheckRejected},
        {"rights without children", Reply("<s id=\"suc\"/>", group, "<r/>"), kUserCheckRejected},
        {"not XML", "<x><s id=\"suc\"", kUserCheckRejected},
        {"empty", "", kUserCheckRejected},
        {"root only", "<x/>", kUserCheckRejected},
    };
    for (const auto& c : cases) {
        CUser user;
        EXPECT_EQ(ReadUserCheckReply(user, c.body.data(), c.body.size(), "srv"), c.result)
            << c.what;
    }
}

TEST(UserCheckReplyTest, UserFieldsAreDecoded) {
    CUser user;
    // The group grants nothing but must be present, since a reply without a group is rejected
    // before these fields matter.
    const std::string body =
        Reply("<s id=\"suc\"/>", "<g><k id=\"G1\" name=\"n\" des=\"d\" funcRight=\"\"/></g>");
    ASSERT_EQ(ReadUserCheckReply(user, body.data(), body.size(), "srv"), kUserCheckPassed);
    EXPECT_EQ(user.m_strName, "N");
    EXPECT_EQ(user.m_nId, 7);
    EXPECT_EQ(user.m_bDisabled, 1);
    // The reply carries e%40x, so this fails if the percent decoding is skipped.
    EXPECT_EQ(user.m_strEmail, "e@x");
    EXPECT_EQ(user.m_strSms, "139");
    EXPECT_EQ(user.m_bLdap, 0);
    EXPECT_EQ(user.m_strLoginName, "oper");
    // The address comes from the caller's last argument; the reply has no such field.
    EXPECT_EQ(user.m_strServerAddress, "srv");
}

TEST(UserCheckReplyTest, RightsAreReadByPosition) {
    // The tags p0 to p8 are arbitrary, as only the place of an element decides which member it
    // fills. Places 0, 1, 4 and 6 hold name and right-list pairs, 2, 3 and 5 hold plain lists
    // spread over attributes, and 7 holds free texts. The ninth element is there to show that
    // nothing past the eighth is read.
    const std::string rights =
        "<r>"
        "<p0><i _name=\"1.SG.1\" _value=\"group;viewgroup;\"/><i _name=\"1.SD.2\" "
        "_value=\"a;b\"/></p0>"
        "<p1><i _name=\"Alert_3\" _value=\"viewalert;\"/></p1>"
        "<p2 v0=\"1.SG.1\" v1=\"1.SG.2\"/>"
        "<p3 v0=\"L1\"/>"
        "<p4><i _name=\"V\" _value=\"x;\"/></p4>"
        "<p5 v0=\"T1\" v1=\"T2\"/>"
        "<p6><i _name=\"W\" _value=\"\"/></p6>"
        "<p7><i _name=\"note\" _value=\"a;b\"/></p7>"
        "<p8 v0=\"ignored\"><i _name=\"ignored\" _value=\"x;\"/></p8>"
        "</r>";
    const std::string body = Reply(
        "<s id=\"suc\"/>", "<g><k id=\"G1\" name=\"n\" des=\"d\" funcRight=\"\"/></g>", rights);
    CUser user;
    ASSERT_EQ(ReadUserCheckReply(user, body.data(), body.size(), "srv"), kUserCheckPassed);
    EXPECT_EQ(user.m_objectRights.at("1.SG.1"), (RightList{"group", "viewgroup"}));
    EXPECT_EQ(user.m_objectRights.at("1.SD.2"), RightList{"a"}) << "a part without ';' is dropped";
    EXPECT_EQ(user.m_alertRights.at("Alert_3"), RightList{"viewalert"});
    EXPECT_EQ(user.m_rootIds, (std::vector<std::string>{"1.SG.1", "1.SG.2"}));
    EXPECT_EQ(user.m_logicMaps, std::vector<std::string>{"L1"});
    EXPECT_EQ(user.m_rightListsA.at("V"), RightList{"x"});
    EXPECT_EQ(user.m_topoMaps, (std::vector<std::string>{"T1", "T2"}));
    // An empty value still creates the entry, with no rights in it; at() would throw if the name
    // had been skipped.
    EXPECT_TRUE(user.m_rightListsB.at("W").empty());
    EXPECT_EQ(user.m_texts.at("note"), "a;b") << "texts are kept whole";
    EXPECT_EQ(user.m_objectRights.count("ignored"), 0u);
}

TEST(UserCheckReplyTest, GroupFunctionRightsAreCutAtSemicolons) {
    const std::string body =
        Reply("<s id=\"suc\"/>",
              "<g><k id=\"G1\" name=\"n\" des=\"d\" funcRight=\"report;setting\"/>"
              "<k id=\"G2\" name=\"m\" des=\"e\" funcRight=\"usermanager;OperateLog;\"/></g>");
    CUser user;
    ASSERT_EQ(ReadUserCheckReply(user, body.data(), body.size(), "srv"), kUserCheckPassed);
    // Rights are collected in group order. "report;setting" yields only "report", because
    // "setting" has no semicolon after it, and so the settings stay closed in the next check.
    EXPECT_EQ(user.m_funcRights, (std::vector<std::string>{"report", "usermanager", "OperateLog"}));
    EXPECT_FALSE(user.CanOpenSettings());
    ASSERT_EQ(user.GetGroups().size(), 2u);
    EXPECT_EQ(user.GetGroups()[0]->m_funcRights, std::vector<std::string>{"report"});
    EXPECT_EQ(user.GetGroups()[1]->m_strDescription, "e");
}

TEST(UserCheckReplyTest, AKnownGroupIsReusedAndTheRightsStartAfresh) {
    CUser user;
    auto existing = std::make_unique<CUserGroup>("G1");
    existing->m_funcRights = {"stale"};
    // AddGroup() takes over the ownership, so the plain pointer is kept to recognise the object
    // after the reply is read.
    CUserGroup* before = existing.get();
    user.AddGroup(std::move(existing));
    user.m_funcRights = {"stale"};
    user.m_objectRights["old"] = {"group"};
    const std::string body = Reply(
        "<s id=\"suc\"/>", "<g><k id=\"G1\" name=\"n\" des=\"d\" funcRight=\"setting;\"/></g>");
    ASSERT_EQ(ReadUserCheckReply(user, body.data(), body.size(), "srv"), kUserCheckPassed);
    ASSERT_EQ(user.GetGroups().size(), 1u);
    // Comparing addresses proves that the group was refilled in place, so pointers to it held
    // elsewhere stay valid across a new login.
    EXPECT_EQ(user.GetGroups()[0].get(), before);
    EXPECT_EQ(before->m_funcRights, std::vector<std::string>{"setting"});
    EXPECT_EQ(user.m_funcRights, std::vector<std::string>{"setting"});
    // The reply names no object rights, and the old entry must still go: the maps are emptied, not
    // merged.
    EXPECT_EQ(user.m_objectRights.count("old"), 0u);
}

}  // namespace
