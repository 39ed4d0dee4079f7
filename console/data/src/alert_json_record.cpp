/*
 * Turns alert rules and their actions into styled JSON text and back. Both directions walk the
 * same tables, which pair a JSON name with a pointer to a member, so a field added to a table is
 * written and read alike. An action's kind picks a further row of names for its five text and
 * three integer slots. A rule carries its actions as strings that hold JSON text of their own, so
 * the rule functions call the action functions. The readers return 1 on success and 1000 on an
 * empty or unparsable text.
 */
#include "console/data/alert_json_record.h"

#include <cstdio>
#include <iterator>

#include <json/json.h>

#include "console/data/json_text.h"

namespace {

// A null name marks a slot that the kind does not use; such a slot is neither written nor read.
struct KindMembers {
    const char* texts[5];
    const char* ints[3];
};

// The kind-dependent members, by kind 0 to 5.
constexpr KindMembers kKinds[] = {
    {{"EmailList", "Email", "EmailTpl", "EmailRecoveryTpl", nullptr},
     {"SendSever", nullptr, nullptr}},
    {{"SmsList", "Sms", "SmsTpl", "SmsRecoveryTpl", nullptr}, {"SmsSendType", nullptr, nullptr}},
    {{"SoundIp", "SoundName", "PlayExe", "SoundUser", "SoundPwd"}, {nullptr, nullptr, nullptr}},
    {{"ScriptName", "RemoteIp", "DllName", "DllFucntion", "ArguName"},
     {"nPort", "isRemote", "isDll"}},
    {{"TrapIp", "TrapComm", "TrapTpl", "TrapOid", nullptr}, {"Port", nullptr, nullptr}},
    {{"LEDIp", nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}},
};

// Null for a kind outside 0 to 5; both action functions then handle the common members alone.
const KindMembers* MembersOf(std::int32_t kind) {
    return kind >= 0 && kind < static_cast<std::int32_t>(std::size(kKinds)) ? &kKinds[kind]
                                                                            : nullptr;
}

struct IntMember {
    const char* name;
    std::int32_t AlertActionJsonRecord::*member;
};
struct TextMember {
    const char* name;
    std::string AlertActionJsonRecord::*member;
};

constexpr IntMember kActionInts[] = {
    {"ActionId", &AlertActionJsonRecord::ActionId},
    {"ActionType", &AlertActionJsonRecord::ActionType},
    {"ActionCondition", &AlertActionJsonRecord::ActionCondition},
    {"ActionStopNum", &AlertActionJsonRecord::ActionStopNum},
    {"sendbeOk", &AlertActionJsonRecord::sendbeOk},
    {"useflow", &AlertActionJsonRecord::useflow},
    {"caltime", &AlertActionJsonRecord::caltime},
    {"maxnum", &AlertActionJsonRecord::maxnum},
    {"outtime", &AlertActionJsonRecord::outtime},
    {"netouttime", &AlertActionJsonRecord::netouttime},
    {"flowintvtime", &AlertActionJsonRecord::flowintvtime},
    {"noticeatime", &AlertActionJsonRecord::noticeatime},
};
constexpr TextMember kActionTexts[] = {
    {"ActionStat", &AlertActionJsonRecord::ActionStat},
    {"ActionLabel", &AlertActionJsonRecord::ActionLabel},
    {"ActionParam", &AlertActionJsonRecord::ActionParam},
};

struct RuleInt {
    const char* name;
    std::int32_t AlertJsonRecord::*member;
};
struct RuleText {
    const char* name;
    std::string AlertJsonRecord::*member;
};

constexpr RuleInt kRuleInts[] = {
    {"IsGroup", &AlertJsonRecord::IsGroup},
    {"AlertId", &AlertJsonRecord::AlertId},
    {"GroupId", &AlertJsonRecord::GroupId},
    {"TplCondition", &AlertJsonRecord::TplCondition},
    {"IncludeType", &AlertJsonRecord::IncludeType},
    {"AlertDisable", &AlertJsonRecord::AlertDisable},
    {"ActionMax", &AlertJsonRecord::ActionMax},
};
constexpr RuleText kRuleTexts[] = {
    {"Label", &AlertJsonRecord::Label},
    {"Remark", &AlertJsonRecord::Remark},
    {"Scope", &AlertJsonRecord::Scope},
    {"TplId", &AlertJsonRecord::TplId},
};

// Flushes so that the line shows at once even when stdout is buffered, as it is for a pipe or a
// file.
void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

}  // namespace

std::string CAlertAction::Json(const AlertActionJsonRecord& action) {
    Json::Value root(Json::objectValue);
    for (const IntMember& m : kActionInts) root[m.name] = action.*m.member;
    for (const TextMember& m : kActionTexts) root[m.name] = action.*m.member;
    // The slot's position ties name to storage: for kind 1, m_strText[2] goes out as "SmsTpl" and
    // m_nIntA as "SmsSendType".
    if (const KindMembers* kind = MembersOf(action.ActionType)) {
        const std::int32_t ints[3] = {action.m_nIntA, action.m_nIntB, action.m_nIntC};
        for (int i = 0; i < 5; ++i)
            if (kind->texts[i]) root[kind->texts[i]] = action.m_strText[i];
        for (int i = 0; i < 3; ++i)
            if (kind->ints[i]) root[kind->ints[i]] = ints[i];
    }
    return WriteJsonStyled(root);
}

// On 1000 the action is untouched, since both failures come before the first copy.
std::int32_t CAlertAction::JsonIn(const std::string& text, AlertActionJsonRecord& action) {
    if (text.empty()) {
        Say("CAlertAction::JsonIn() string pData==");
        return 1000;
    }
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        Say("CAlertAction::Json() Reader.parse() failed");
        return 1000;
    }
    for (const IntMember& m : kActionInts) CopyJsonInt(root, m.name, action.*m.member);
    for (const TextMember& m : kActionTexts) CopyJsonString(root, m.name, action.*m.member);
    // ActionType is current only after the loop over kActionInts, so this lookup cannot move above
    // it.
    if (const KindMembers* kind = MembersOf(action.ActionType)) {
        std::int32_t* ints[3] = {&action.m_nIntA, &action.m_nIntB, &action.m_nIntC};
        for (int i = 0; i < 5; ++i)
            if (kind->texts[i]) CopyJsonString(root, kind->texts[i], action.m_strText[i]);
        for (int i = 0; i < 3; ++i)
            if (kind->ints[i]) CopyJsonInt(root, kind->ints[i], *ints[i]);
    }
    return 1;
}

std::string CAlert::Json(const AlertJsonRecord& rule) {
    Json::Value root(Json::objectValue);
    for (const RuleInt& m : kRuleInts) root[m.name] = rule.*m.member;
    for (const RuleText& m : kRuleTexts) root[m.name] = rule.*m.member;
    int n = 0;
    // Numbering starts at 1 and has no gaps, which Jsonin relies on to find the end. Each action
    // is stored as a string, not as a nested object, so its JSON is escaped inside the rule's.
    for (const auto& action : rule.actions)
        root["Action_" + std::to_string(++n)] = CAlertAction::Json(*action);
    return WriteJsonStyled(root);
}

std::int32_t CAlert::Jsonin(const std::string& text, AlertJsonRecord& rule) {
    if (text.empty()) {
        Say("CAlert::Json() pData==");
        return 1000;
    }
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        Say("CAlert()::Jsonin() reader.parse() failed");
        return 1000;
    }
    for (const RuleInt& m : kRuleInts) CopyJsonInt(root, m.name, rule.*m.member);
    for (const RuleText& m : kRuleTexts) CopyJsonString(root, m.name, rule.*m.member);
    // Reads Action_1, Action_2 and so on until a name gives no text or an empty one; with Action_1
    // and Action_3 present, just the first is taken. New actions go behind those already in the
    // list.
    for (int n = 1;; ++n) {
        std::string actionText;
        const std::string name = "Action_" + std::to_string(n);
        if (!CopyJsonString(root, name.c_str(), actionText) || actionText.empty()) break;
        auto action = std::make_unique<AlertActionJsonRecord>();
        // A bad action fails the whole rule, but the fields and actions read before it stay in
        // `rule`, so after 1000 the record may be partly filled.
        if (CAlertAction::JsonIn(actionText, *action) != 1) return 1000;
        rule.actions.push_back(std::move(action));
    }
    return 1;
}
