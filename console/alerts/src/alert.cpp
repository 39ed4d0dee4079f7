#include "console/alerts/alert.h"

#include <algorithm>

#include "alert_key_modes.h"
#include "console/alerts/alert_list_text.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr int kRuleClaimTries = 64;
const char kAlertKey[] = "Alert";

// Brings AlertMax up to `next` when it holds less; the handle stands at Alert afterwards.
bool RaiseAlertMax(void*& key, int next) {
    if (ReopenSubKey(key, kAlertKey, kOpenPath) != kKeyOk) return false;
    if (GetKeyPropertyInt("AlertMax", 1, key) >= next) return true;
    return WriteAlertProperty("AlertMax", next, key);
}

}  // namespace

int CAlert::AllocateId(void*& key, CAlert& rule) {
    const int opened = ReopenSubKey(key, kAlertKey, kOpenPath);
    if (opened == kKeyMissing) {
        if (ReopenSubKey(key, "", kOpenPath) != kKeyOk) return -1;
        std::string name = kAlertKey;
        if (AppendSubKey(key, name) != kKeyOk) return -1;
        if (ReopenSubKey(key, kAlertKey, kOpenPath) != kKeyOk) return -1;
        if (!WriteAlertProperty("AlertMax", 0, key)) return -1;
        rule.AlertId = 0;
        return 0;
    }
    if (opened != kKeyOk) return -1;
    rule.AlertId = GetKeyPropertyInt("AlertMax", 1, key);
    return rule.AlertId;
}

int CAlert::Save(void*& key, CAlert& rule) {
    int result = 1;
    if (AllocateId(key, rule) == -1) return 0;  // no id: nothing may move the counter
    if (rule.GroupId == -1) result = 0;
    if (ReopenSubKey(key, kAlertKey, kOpenPath) != kKeyOk) return 0;
    if (!WriteAlertProperty("AlertMax", rule.AlertId + 1, key)) result = 0;
    if (rule.GroupId == -1) return result;
    const std::string groupKey = "G_Group" + std::to_string(rule.GroupId);
    // A group that has no key holds nothing: the save failed, whatever came before.
    if (ReopenSubKey(key, groupKey, kOpenChild) != kKeyOk) return 0;

    // The rule key is the claim: a console that made this id's key first keeps it.
    int id = rule.AlertId;
    int made = 0;
    for (int attempt = 0; attempt < kRuleClaimTries; ++attempt) {
        std::string name = "A_Alert" + std::to_string(id);
        made = AppendSubKey(key, name);
        if (made != kSubKeyExists) break;
        if (ReopenSubKey(key, kAlertKey, kOpenPath) != kKeyOk) return 0;
        id = std::max(id + 1, GetKeyPropertyInt("AlertMax", 1, key));
        if (ReopenSubKey(key, groupKey, kOpenChild) != kKeyOk) return 0;
    }
    if (made != kKeyOk) return 0;
    rule.AlertId = id;
    if (!RaiseAlertMax(key, id + 1)) result = 0;

    const std::string rulePath =
        std::string(kAlertKey) + "\\" + groupKey + "\\A_Alert" + std::to_string(id);
    if (!SaveProperties(key, rule, rulePath, true)) result = 0;
    if (!SaveActions(key, rule, rulePath)) result = 0;
    return result;
}

bool CAlert::SaveProperties(void*& key, const CAlert& rule, const std::string& rulePath,
                            bool withGroup) {
    if (ReopenSubKey(key, rulePath, kOpenPath) != kKeyOk) return false;
    return WriteAlertProperty("IsGroup", 0, key) &&
           (!withGroup || WriteAlertProperty("GroupId", rule.GroupId, key)) &&
           WriteAlertProperty("AlertId", rule.AlertId, key) &&
           WriteAlertProperty("AlertDisable", rule.AlertDisable != 0 ? 1 : 0, key) &&
           PutKeyPropertyString("Label", rule.Label, key) &&
           PutKeyPropertyString("Remark", rule.Remark, key) &&
           WriteAlertProperty("IncludeType", rule.IncludeType, key) &&
           PutKeyPropertyString("Scope", JoinAlertList(rule.Scope), key) &&
           WriteAlertProperty("TplCondition", rule.TplCondition, key) &&
           PutKeyPropertyString("TplId", JoinAlertList(rule.TplId), key);
}

bool CAlert::SaveActions(void*& key, CAlert& rule, const std::string& rulePath) {
    bool all = true;
    for (const auto& action : rule.m_actions) {
        const bool known = action->ActionType >= 0 && action->ActionType <= 5;
        if (!known || !action->Save(key, rulePath)) all = false;
    }
    return all;
}

}  // namespace alerts
