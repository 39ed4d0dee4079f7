// The JSON records the console exchanges with the web service: SMS sending devices, alert
// groups, alert rules with their actions, message templates and task plans.
#include <gtest/gtest.h>
#include <json/json.h>

#include "console/data/alert_json_record.h"
#include "console/data/group_data.h"
#include "console/data/json_text.h"
#include "console/data/message_templates.h"
#include "console/data/named_item_list.h"
#include "console/data/task_plans.h"
#include "foundation/http/url_helpers.h"

namespace {

// NamedItemList reads and writes its JSON URL-encoded, unlike the other records here, so its test
// input has to be encoded first.
std::string Encode(const std::string& text) { return vorn::UrlEncode(text.c_str(), 8, false); }

TEST(NamedItemListTest, NewRecordWritesEveryMemberCompactlyAndEncoded) {
    NamedItemList item;
    const std::string wire = item.Json();
    // The wire text is decoded before comparing. The JSON itself is on one line with a closing
    // newline, and a new record has the id -1.
    const std::string json = vorn::UrlDecode(wire.c_str(), false);
    EXPECT_EQ(json,
              "{\"m_nId\":-1,\"m_strBitsPerSec\":\"\",\"m_strCode\":\"\",\"m_strDataBits\":\"\","
              "\"m_strDes\":\"\",\"m_strDllName\":\"\",\"m_strLabel\":\"\",\"m_strName\":\"\","
              "\"m_strParam\":\"\",\"m_strParity\":\"\",\"m_strServer\":\"\",\"m_strStopBits\":"
              "\"\",\"m_strType\":\"\"}\n");
    // Each byte becomes a percent sign and two hex digits, so the encoded text is exactly three
    // times as long; letters and the final newline are encoded too.
    EXPECT_EQ(wire.size(), json.size() * 3) << "every byte encoded";
}

TEST(NamedItemListTest, ReadingSetsEveryMemberMissingOnesToTheirEmptyValue) {
    NamedItemList item;
    // The old values tell a member that was cleared from one that was left alone.
    item.m_strCode = "old";
    item.m_nId = 9;
    item.m_strName = "keep?";
    // The two bytes after "COM1 " are not valid UTF-8, yet they must come through encoding and
    // parsing unchanged.
    item.Jsonin(Encode("{\"m_strName\":\"COM1 \xC4\xE3\",\"m_strParity\":\"N\"}"));
    EXPECT_EQ(item.m_strName, "COM1 \xC4\xE3");
    EXPECT_EQ(item.m_strParity, "N");
    EXPECT_EQ(item.m_strCode, "") << "no m_strCode clears the code";
    EXPECT_EQ(item.m_nId, 0) << "no m_nId sets the id to 0";

    item.m_strCode = "kept";
    // Text that does not parse changes nothing, whereas an object that parses clears each member
    // it lacks. A caller gets no result code to tell the two apart.
    item.Jsonin(Encode("not json {"));
    EXPECT_EQ(item.m_strCode, "kept");
    EXPECT_EQ(item.m_strName, "COM1 \xC4\xE3");
}

TEST(NamedItemListTest, RoundTripKeepsMembersAndValues) {
    NamedItemList a;
    a.m_strLabel = "Modem";
    a.m_strDllName = "sms.dll";
    a.m_nId = 42;
    a.m_strBitsPerSec = "9600";
    a.m_strCode = "\xB9\xFA";
    // Quote and backslash need JSON escapes inside the URL encoding, so both layers have to undo
    // their own part.
    a.m_strDes = "quote \" and \\ back";
    NamedItemList b;
    b.Jsonin(a.Json());
    // Comparing the two encoded texts covers all written members at once, including those not
    // checked by name below.
    EXPECT_EQ(b.Json(), a.Json());
    EXPECT_EQ(b.m_nId, 42);
    EXPECT_EQ(b.m_strDes, a.m_strDes);
    EXPECT_EQ(b.m_strCode, "\xB9\xFA");
}

TEST(GroupDataTest, WritesStyledMembersInNameOrder) {
    CGroupData group;
    group.Label = "\xC4\xE3\xBA\xC3";
    group.IsGroup = 1;
    EXPECT_EQ(
        group.Json(),
        "{\n   \"GroupId\" : -1,\n   \"IsGroup\" : 1,\n   \"Label\" : \"\xC4\xE3\xBA\xC3\"\n}\n");
}

TEST(GroupDataTest, ReadsOnlyMembersOfTheExpectedType) {
    // Each case starts from 5, "old", 6, so an old value in the expectation means the member was
    // skipped. The result is 1 for any text that parses, even an array or an object with nothing
    // usable, and 1000 for text that does not.
    struct Case {
        std::string text;
        std::int32_t result;
        CGroupData::Record expected;
    } cases[] = {
        {"{}", 1, {5, "old", 6}},
        {"not json", 1000, {5, "old", 6}},
        {"{\"IsGroup\":\"1\",\"Label\":\"x\",\"GroupId\":3}", 1, {5, "x", 3}},
        {"{\"IsGroup\":1,\"Label\":7,\"GroupId\":2.5}", 1, {1, "old", 6}},
        {"[1,2]", 1, {5, "old", 6}},
        {"{\"GroupId\":99999999999}", 1, {5, "old", 6}},
    };
    // In the third case the string "1" is no integer, so IsGroup stays 5 while Label and GroupId
    // are taken. In the fourth, 7 is no text and 2.5 no integer, so only IsGroup changes.
    // 99999999999 is beyond 32 bits and leaves GroupId at 6.
    for (const Case& c : cases) {
        CGroupData::Record out{5, "old", 6};
        EXPECT_EQ(CGroupData::Jsonin(c.text, out), c.result) << c.text;
        EXPECT_EQ(out.IsGroup, c.expected.IsGroup) << c.text;
        EXPECT_EQ(out.Label, c.expected.Label) << c.text;
        EXPECT_EQ(out.GroupId, c.expected.GroupId) << c.text;
    }
}

// Fills the text and integer slots whatever the kind, including those the kind does not use, so
// that a test can see which of them the writer drops.
std::unique_ptr<AlertActionJsonRecord> Action(std::int32_t kind, std::int32_t id) {
    auto a = std::make_unique<AlertActionJsonRecord>();
    a->ActionType = kind;
    a->ActionId = id;
    a->ActionLabel = "action " + std::to_string(id);
    // Derived from the id so that actions differ: id 2 gives 20.
    a->maxnum = id * 10;
    // Slot i holds "t" and its number, so a value read back names its slot: "t4" came from slot 4.
    for (int i = 0; i < 5; ++i) a->m_strText[i] = "t" + std::to_string(i);
    a->m_nIntA = 1;
    a->m_nIntB = 2;
    a->m_nIntC = 3;
    return a;
}

TEST(AlertJsonTest, ActionWritesTheCommonMembersAndThoseOfItsKind) {
    // The kinds share the same text and integer slots and differ in the member names these are
    // written under. Reading an action with the wrong kind would therefore look for the wrong
    // names.
    struct Case {
        std::int32_t kind;
        std::vector<std::string> present, absent;
    } cases[] = {
        {0, {"EmailList", "EmailRecoveryTpl", "SendSever"}, {"SmsList", "SoundPwd", "nPort"}},
        {1, {"SmsList", "SmsSendType"}, {"EmailList", "TrapIp"}},
        {2, {"SoundIp", "SoundPwd"}, {"SendSever", "nPort"}},
        {3, {"ScriptName", "DllFucntion", "ArguName", "nPort", "isRemote", "isDll"}, {"Port"}},
        {4, {"TrapIp", "TrapComm", "TrapOid", "Port"}, {"nPort", "SoundPwd"}},
        {5,
         {"LEDIp"},
         {"EmailList", "SmsList", "SoundIp", "ScriptName", "TrapIp", "Port", "nPort"}},
    };
    for (const Case& c : cases) {
        const std::string json = CAlertAction::Json(*Action(c.kind, 1));
        EXPECT_NE(json.find("\"noticeatime\" : 0"), std::string::npos) << json;
        EXPECT_NE(json.find("\"ActionType\" : " + std::to_string(c.kind)), std::string::npos);
        // Searching with both quotes matches whole names only; without the opening quote, "nPort"
        // would also count as "Port", which kind 3 must not have.
        for (const std::string& m : c.present)
            EXPECT_NE(json.find("\"" + m + "\""), std::string::npos) << c.kind << " " << m;
        for (const std::string& m : c.absent)
            EXPECT_EQ(json.find("\"" + m + "\""), std::string::npos) << c.kind << " " << m;
    }
}

TEST(AlertJsonTest, RuleRoundTripCarriesActionsAsStrings) {
    AlertJsonRecord rule;
    rule.Label = "CPU \xB8\xDF";
    rule.AlertId = 12;
    rule.ActionMax = 3;
    rule.actions.push_back(Action(2, 1));  // sound, with its password in clear as stored
    rule.actions.push_back(Action(3, 2));
    rule.actions.push_back(Action(5, 3));
    const std::string json = CAlert::Json(rule);
    // Each action is a JSON text stored inside a string member, which is why a quote stands before
    // the brace. Numbers start at 1 and follow the list order, so three actions end at Action_3.
    EXPECT_NE(json.find("\"Action_3\" : \"{"), std::string::npos) << json;
    EXPECT_EQ(json.find("Action_4"), std::string::npos);

    AlertJsonRecord back;
    ASSERT_EQ(CAlert::Jsonin(json, back), 1);
    EXPECT_EQ(back.Label, rule.Label);
    EXPECT_EQ(back.AlertId, 12);
    EXPECT_EQ(back.ActionMax, 3);
    ASSERT_EQ(back.actions.size(), 3u);
    auto it = back.actions.begin();
    EXPECT_EQ((*it)->ActionType, 2);
    EXPECT_EQ((*it)->m_strText[4], "t4") << "SoundPwd";
    // Action() set this to 1, but kind 2 does not write its integers, so the value is lost on the
    // way and the new record's 0 remains.
    EXPECT_EQ((*it)->m_nIntA, 0) << "sound has no integers";
    ++it;
    EXPECT_EQ((*it)->m_nIntC, 3) << "isDll";
    EXPECT_EQ((*it)->maxnum, 20);
    ++it;
    EXPECT_EQ((*it)->m_strText[0], "t0") << "LEDIp";
    EXPECT_EQ((*it)->m_strText[1], "") << "kind 5 has one text";
    EXPECT_EQ((*it)->m_nIntA, 0) << "kind 5 has no integers";
    // Writing again gives the same text even though unused slots were lost, because they were
    // never part of it.
    EXPECT_EQ(CAlert::Json(back), json);
}

TEST(AlertJsonTest, RuleWithoutActionsReadsBackWithAnEmptyList) {
    AlertJsonRecord rule;
    const std::string json = CAlert::Json(rule);
    EXPECT_EQ(json.find("Action_"), std::string::npos);
    AlertJsonRecord back;
    // The 5 must be overwritten by the -1 that a new rule writes, so the result is known to come
    // from the text.
    back.AlertId = 5;
    EXPECT_EQ(CAlert::Jsonin(json, back), 1);
    EXPECT_TRUE(back.actions.empty());
    EXPECT_EQ(back.AlertId, -1);
}

TEST(AlertJsonTest, ReadingStopsAtTheFirstMissingOrUnreadableAction) {
    const std::string action = CAlertAction::Json(*Action(0, 1));
    // Leaves a gap at number 2 on purpose: Action_3 is there but must not be reached.
    Json::Value root(Json::objectValue);
    root["Action_1"] = action;
    root["Action_3"] = action;
    AlertJsonRecord rule;
    EXPECT_EQ(CAlert::Jsonin(WriteJsonStyled(root), rule), 1);
    EXPECT_EQ(rule.actions.size(), 1u) << "no Action_2: reading stops";

    // The wrong type counts as the end of the list, like a missing number, and the result stays 1.
    root["Action_2"] = 5;  // not a string: stops too
    AlertJsonRecord second;
    EXPECT_EQ(CAlert::Jsonin(WriteJsonStyled(root), second), 1);
    EXPECT_EQ(second.actions.size(), 1u);

    // A string that is not JSON is treated differently: the whole read returns 1000. The rule is
    // then partly filled with Action_1, so a caller must not take an error to mean an untouched
    // record.
    root["Action_2"] = "{ broken";
    AlertJsonRecord third;
    EXPECT_EQ(CAlert::Jsonin(WriteJsonStyled(root), third), 1000);
    EXPECT_EQ(third.actions.size(), 1u) << "the action read before stays";

    AlertJsonRecord fourth;
    EXPECT_EQ(CAlert::Jsonin("", fourth), 1000);
    EXPECT_EQ(CAlert::Jsonin("{", fourth), 1000);
}

TEST(AlertJsonTest, MembersOfAnotherTypeAreSkipped) {
    // The text names kind 4, so TrapComm lands in text slot 1 and Port in the first integer.
    // ActionId is the string "4" and ActionLabel a number; both are skipped and keep the new
    // record's values.
    AlertActionJsonRecord action;
    EXPECT_EQ(CAlertAction::JsonIn("{\"ActionId\":\"4\",\"ActionType\":4,\"TrapComm\":\"pub\","
                                   "\"Port\":162,\"ActionLabel\":1}",
                                   action),
              1);
    EXPECT_EQ(action.ActionId, -1);
    EXPECT_EQ(action.ActionType, 4);
    EXPECT_EQ(action.m_strText[1], "pub");
    EXPECT_EQ(action.m_nIntA, 162);
    EXPECT_EQ(action.ActionLabel, "");

    // Without ActionType the record's own kind picks the members.
    AlertActionJsonRecord sms;
    // The kind must be set before reading when the text has no ActionType. EmailList does not
    // belong to kind 1 and is ignored.
    sms.ActionType = 1;
    EXPECT_EQ(CAlertAction::JsonIn("{\"SmsList\":\"a;b\",\"EmailList\":\"x\"}", sms), 1);
    EXPECT_EQ(sms.m_strText[0], "a;b");
    EXPECT_EQ(CAlertAction::JsonIn("", sms), 1000);
    EXPECT_EQ(CAlertAction::JsonIn("]", sms), 1000);
}

TEST(TemplateTest, EachKindWritesOnlyItsMembers) {
    // One record carries the members of both kinds, and the kind argument decides which are
    // written or read.
    TemplateList tpl;
    tpl.email_TplName = "mail";
    tpl.mess_TplName = "sms";
    const std::string sms = TemplateList::Json(kSmsTemplate, tpl);
    EXPECT_EQ(sms,
              "{\n   \"mess_Id\" : -1,\n   \"mess_Title\" : \"\",\n   \"mess_TplName\" : "
              "\"sms\"\n}\n");
    const std::string mail = TemplateList::Json(kEmailTemplate, tpl);
    EXPECT_NE(mail.find("\"email_Content\""), std::string::npos);
    EXPECT_EQ(mail.find("mess_"), std::string::npos);
    // 7 is neither kind, and the writer answers with a JSON null, not with an empty text or
    // object.
    EXPECT_EQ(TemplateList::Json(7, tpl), "null\n");

    TemplateList back;
    EXPECT_EQ(TemplateList::Jsonin(mail, kEmailTemplate, back), 1);
    EXPECT_EQ(back.email_TplName, "mail");
    EXPECT_EQ(back.mess_TplName, "");
    // The id is a string and is skipped, so it keeps -1 while the read still returns 1.
    EXPECT_EQ(TemplateList::Jsonin("{\"email_Id\":\"3\"}", kEmailTemplate, back), 1);
    EXPECT_EQ(back.email_Id, -1);
    EXPECT_EQ(TemplateList::Jsonin("oops", kEmailTemplate, back), 1000);
}

TEST(TemplateTest, SetIsReadByNumberWhateverTheNames) {
    TemplateList one;
    one.email_TplName = "first";
    one.email_Id = 1;
    Json::Value root(Json::objectValue);
    // The number of members sets how many templates are read, and each is then looked up by
    // number. "Other" and "Third" only raise that count to 3; numbers 2 and 3 are not found and
    // give templates with default values.
    root["EmailTpl_1"] = TemplateList::Json(kEmailTemplate, one);
    root["Other"] = "x";
    root["Third"] = "y";
    TemplateSet set;
    // Placed there beforehand to show that reading the email kind leaves the SMS list alone.
    set.m_smsTemplates.push_back(std::make_unique<TemplateList>());
    ASSERT_EQ(set.Jsonin(WriteJsonStyled(root), kEmailTemplate), 1);
    ASSERT_EQ(set.m_emailTemplates.size(), 3u) << "three members: numbers 1 to 3";
    EXPECT_EQ(set.m_emailTemplates.front()->email_TplName, "first");
    EXPECT_EQ(set.m_emailTemplates.back()->email_Id, -1) << "missing number: defaults";
    EXPECT_EQ(set.m_smsTemplates.size(), 1u) << "the other kind is untouched";

    // A failed read still empties the list of its kind, unlike the single records above, which
    // keep their old values.
    EXPECT_EQ(set.Jsonin("not json", kEmailTemplate), 1000);
    EXPECT_TRUE(set.m_emailTemplates.empty());
}

TEST(JsonTextTest, TextsNestedBeyondTheReadersLimitAreNotJson) {
    // The brackets balance, so only the depth makes this unreadable. The reader must return false
    // here and let no exception out.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    Json::Value value;
    EXPECT_FALSE(ReadJsonText(deep, value));
    AlertJsonRecord rule;
    // The outer object is shallow and parses; the depth is met when the text inside Action_1 is
    // read, and that makes the whole rule 1000.
    EXPECT_EQ(CAlert::Jsonin("{\"Action_1\":\"" + std::string(5000, '[') + "\"}", rule), 1000);
    CGroupData::Record group;
    EXPECT_EQ(CGroupData::Jsonin(std::string(5000, '{'), group), 1000);
    TaskPlanList plans;
    EXPECT_EQ(plans.Jsonin(deep), 1000);
    NamedItemList item;
    item.m_strCode = "kept";
    item.Jsonin(std::string(3000, '['));
    EXPECT_EQ(item.m_strCode, "kept");
}

TEST(TaskPlanTest, PlanRoundTripAndTypedMembers) {
    TaskPlanData plan;
    plan.id = 4;
    plan.type = 1;
    plan.label = "Working days";
    plan.Day[0] = "08:00-18:00";
    plan.Day[6] = "";
    TaskPlanData back;
    ASSERT_EQ(TaskPlanData::Jsonin(TaskPlanData::Json(plan), back), 1);
    EXPECT_EQ(back.id, 4);
    EXPECT_EQ(back.label, "Working days");
    EXPECT_EQ(back.Day[0], "08:00-18:00");

    TaskPlanData stringId;
    // As in the other records, a member of the wrong type is passed over on its own: id stays -1
    // and type is still read.
    EXPECT_EQ(TaskPlanData::Jsonin("{\"id\":\"4\",\"type\":2}", stringId), 1);
    EXPECT_EQ(stringId.id, -1);
    EXPECT_EQ(stringId.type, 2);
    EXPECT_EQ(TaskPlanData::Jsonin("{", stringId), 1000);
}

TEST(TaskPlanTest, ReadingAListReplacesThePlansReadBefore) {
    TaskPlanData a, b;
    a.id = 1;
    b.id = 2;
    Json::Value root(Json::objectValue);
    // Plans are nested as strings and numbered from 1, like the actions of a rule.
    root["TaskPlan_1"] = TaskPlanData::Json(a);
    root["TaskPlan_2"] = TaskPlanData::Json(b);
    TaskPlanList list;
    ASSERT_EQ(list.Jsonin(WriteJsonStyled(root)), 1);
    ASSERT_EQ(list.m_plans.size(), 2u);
    // Uses plan 2 under number 1. Appending would give three plans, and keeping the old first plan
    // would give id 1, so one plan with id 2 proves replacement.
    Json::Value one(Json::objectValue);
    one["TaskPlan_1"] = TaskPlanData::Json(b);
    ASSERT_EQ(list.Jsonin(WriteJsonStyled(one)), 1);
    ASSERT_EQ(list.m_plans.size(), 1u);
    EXPECT_EQ(list.m_plans.front()->id, 2);
    // Text that cannot be read also leaves the list empty, so the earlier plans are gone after an
    // error.
    EXPECT_EQ(list.Jsonin("x"), 1000);
    EXPECT_TRUE(list.m_plans.empty());
}

}  // namespace
