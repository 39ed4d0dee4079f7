#include "console/alerts/alert_rule_requests.h"

#include <algorithm>
#include <atomic>

#include "console/alerts/alert_list_text.h"
#include "console/alerts/alert_service.h"
#include "console/data/data_host.h"
#include "foundation/http/url_helpers.h"

namespace alerts {

namespace {

std::atomic<int> g_ruleTimeout{60};

// What the service is asked for, and its reply when it answered other than "error".
bool AskForRule(const std::string& pathAndQuery, std::string& reply) {
    return AskAlertService(GetDataHost().GetServerAddress(), pathAndQuery, reply,
                           GetAlertRuleTimeout()) &&
           reply != "error";
}

}  // namespace

int GetAlertRuleTimeout() { return g_ruleTimeout.load(); }

void SetAlertRuleTimeout(int seconds) { g_ruleTimeout.store(std::max(1, seconds)); }

AlertJsonRecord RuleToRecord(const CAlert& rule, bool edit) {
    AlertJsonRecord record;
    record.IsGroup = 0;
    record.AlertId = rule.AlertId;
    record.GroupId = rule.GroupId;
    record.AlertDisable = rule.AlertDisable != 0 ? 1 : 0;
    record.Label = rule.Label;
    record.Remark = rule.Remark;
    record.Scope = JoinAlertList(rule.Scope);
    record.TplId = JoinAlertList(rule.TplId);
    record.TplCondition = rule.TplCondition;
    record.IncludeType = edit ? 0 : rule.IncludeType;
    for (const std::unique_ptr<CAlertAction>& action : rule.m_actions) {
        auto out = std::make_unique<AlertActionJsonRecord>();
        action->ToRecord(*out);
        if (!edit) out->ActionId = -1;
        if (out->ActionType == kActionSound) {
            out->m_strText[2].clear();  // PlayExe
            out->m_strText[4].clear();  // SoundPwd
        }
        record.actions.push_back(std::move(out));
    }
    return record;
}

std::string EncodedRuleJson(const CAlert& rule, bool edit) {
    const std::string json = ::CAlert::Json(RuleToRecord(rule, edit));
    return vorn::UrlEncode(json.c_str(), vorn::kUrlKeepUnreserved, false);
}

bool ReadRuleReply(const std::string& reply, AlertJsonRecord& record) {
    return ::CAlert::Jsonin(reply, record) == 1;
}

std::vector<std::unique_ptr<CAlertAction>> ActionsFromRecord(const AlertJsonRecord& record) {
    std::vector<std::unique_ptr<CAlertAction>> actions;
    for (const std::unique_ptr<AlertActionJsonRecord>& in : record.actions) {
        if (in->ActionType < kActionEmail || in->ActionType > kActionLed) continue;
        std::unique_ptr<CAlertAction> action = NewAlertAction(in->ActionType);
        if (!action) continue;
        action->FromRecord(*in);
        actions.push_back(std::move(action));
    }
    return actions;
}

std::unique_ptr<CAlert> RuleFromRecord(const AlertJsonRecord& record) {
    auto rule = std::make_unique<CAlert>();
    rule->AlertId = record.AlertId;
    rule->GroupId = record.GroupId;
    rule->AlertDisable = record.AlertDisable == 1 ? 1 : 0;
    rule->Label = record.Label;
    rule->Remark = record.Remark;
    rule->IncludeType = record.IncludeType;
    rule->TplCondition = record.TplCondition;
    rule->Scope = SplitAlertList(record.Scope);
    rule->TplId = SplitAlertList(record.TplId);
    rule->m_actions = ActionsFromRecord(record);
    return rule;
}

std::unique_ptr<CAlert> CopyRule(const CAlert& rule) {
    auto copy = std::make_unique<CAlert>();
    copy->AlertId = rule.AlertId;
    copy->GroupId = rule.GroupId;
    copy->Label = rule.Label;
    copy->Remark = rule.Remark;
    copy->Scope = rule.Scope;
    copy->TplCondition = rule.TplCondition;
    copy->TplId = rule.TplId;
    copy->IncludeType = rule.IncludeType;
    copy->AlertDisable = rule.AlertDisable;
    for (const std::unique_ptr<CAlertAction>& action : rule.m_actions)
        copy->m_actions.push_back(action->Clone());
    return copy;
}

std::unique_ptr<CAlert> AddAlertRule(const CAlert& rule) {
    std::string reply;
    if (!AskForRule("/getalert.all?content=" + EncodedRuleJson(rule, false), reply)) return nullptr;
    AlertJsonRecord record;
    if (!ReadRuleReply(reply, record)) return nullptr;
    return RuleFromRecord(record);
}

bool EditAlertRule(CAlert& rule, const CAlert& edited) {
    std::string reply;
    if (!AskForRule("/editalert.all?content=" + EncodedRuleJson(edited, true), reply)) return false;
    AlertJsonRecord record;
    if (!ReadRuleReply(reply, record)) return false;
    rule.Label = edited.Label;
    rule.Remark = edited.Remark;
    rule.Scope = edited.Scope;
    rule.TplCondition = edited.TplCondition;
    rule.TplId = edited.TplId;
    rule.AlertDisable = edited.AlertDisable;
    rule.m_actions = ActionsFromRecord(record);
    rule.m_removedActions.clear();
    return true;
}

bool DeleteAlertRule(const CAlert& rule) {
    std::string reply;
    return AskForRule("/delalert.all?groupid=" + std::to_string(rule.GroupId) +
                          "&alertid=" + std::to_string(rule.AlertId),
                      reply);
}

}  // namespace alerts
