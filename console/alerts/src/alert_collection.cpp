#include "console/alerts/alert_collection.h"

#include <algorithm>

#include "console/alerts/alert_list_text.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/cop_alert_json.h"
#include "console/alerts/operate_group.h"

namespace alerts {

namespace {

// The rule of an alert record, with its actions; null when an action has no kind or no
// condition (-1), which ends the whole loading.
std::unique_ptr<CAlert> RuleFromRecord(const AlertJsonRecord& record) {
    auto rule = std::make_unique<CAlert>();
    rule->GroupId = record.GroupId;
    rule->AlertId = record.AlertId;
    rule->AlertDisable = record.AlertDisable != 0 ? 1 : 0;
    rule->Label = record.Label;
    rule->Remark = record.Remark;
    rule->TplCondition = record.TplCondition;
    rule->IncludeType = record.IncludeType;
    rule->Scope = SplitAlertList(record.Scope);
    rule->TplId = SplitAlertList(record.TplId);
    for (const auto& actionRecord : record.actions) {
        if (actionRecord->ActionType == -1 || actionRecord->ActionCondition == -1) return nullptr;
        std::unique_ptr<CAlertAction> action = NewAlertAction(actionRecord->ActionType);
        if (!action) continue;  // a kind this console does not know: left to the service
        action->FromRecord(*actionRecord);
        rule->m_actions.push_back(std::move(action));
    }
    return rule;
}

}  // namespace

CAlertGroup* CAlertCollection::AddGroup(std::unique_ptr<CAlertGroup> group) {
    if (!group) return nullptr;
    CAlertGroup* added = group.get();
    m_groups.push_back(std::move(group));
    m_groupMap[added->m_nGroupId] = added;
    return added;
}

bool CAlertCollection::RemoveGroup(CAlertGroup* group) {
    const auto held = std::find_if(m_groups.begin(), m_groups.end(),
                                   [group](const auto& g) { return g.get() == group; });
    if (held == m_groups.end()) return false;
    for (const auto& rule : group->m_alerts) UnindexRule(rule.get());
    const auto mapped = m_groupMap.find(group->m_nGroupId);
    if (mapped != m_groupMap.end() && mapped->second == group) {
        m_groupMap.erase(mapped);
        // A group of the same id that arrived earlier stands in the map again.
        for (const auto& other : m_groups)
            if (other.get() != group && other->m_nGroupId == group->m_nGroupId)
                m_groupMap[group->m_nGroupId] = other.get();
    }
    m_groups.erase(held);
    return true;
}

void CAlertCollection::IndexByMonitor(CAlert* rule) {
    if (rule == nullptr) return;
    for (const std::string& id : rule->Scope) {
        IndexedRules& entry = m_monitorIndex[id];
        if (entry.listed.insert(rule).second) entry.rules.push_back(rule);
    }
}

void CAlertCollection::UnindexRule(const CAlert* rule) {
    if (rule == nullptr) return;
    for (const std::string& id : rule->Scope) {
        const auto entry = m_monitorIndex.find(id);
        if (entry == m_monitorIndex.end() || entry->second.listed.erase(rule) == 0) continue;
        auto& rules = entry->second.rules;
        rules.erase(std::remove(rules.begin(), rules.end(), rule), rules.end());
        if (rules.empty()) m_monitorIndex.erase(entry);
    }
}

CAlert* CAlertCollection::FindAlert(int alertId) const {
    for (const auto& group : m_groups)
        for (const auto& rule : group->m_alerts)
            if (rule->AlertId == alertId) return rule.get();
    return nullptr;
}

CAlertGroup* CAlertCollection::FindGroup(int groupId) const {
    const auto found = m_groupMap.find(groupId);
    return found == m_groupMap.end() ? nullptr : found->second;
}

const std::vector<CAlert*>* CAlertCollection::RulesOf(const std::string& objectId) const {
    const auto found = m_monitorIndex.find(objectId);
    return found == m_monitorIndex.end() ? nullptr : &found->second.rules;
}

bool CAlertCollection::Load(const std::string& server) {
    std::string reply;
    if (!AskAlertService(server, "/getgroup.se?server=127.0.0.1", reply)) return false;
    if (reply == "m_lstGroupData is empty") return true;
    if (reply == "error") return false;
    std::list<CGroupData::Record> groups;
    if (CoperateGroup::JsonAllin(groups, reply) != 1) return false;

    if (!AskAlertService(server, "/getlist.all?server=" + server, reply) || reply == "error")
        return false;
    AlertJsonList records;
    if (CopAlertJson::ParsetheList(records, reply) != 1) return false;

    for (const CGroupData::Record& record : groups) {
        if (record.GroupId == -1 || record.Label.empty()) continue;
        auto group = std::make_unique<CAlertGroup>(record.Label, record.GroupId);
        for (const auto& alertRecord : records) {
            if (alertRecord->GroupId != group->m_nGroupId || alertRecord->AlertId == -1) continue;
            std::unique_ptr<CAlert> rule = RuleFromRecord(*alertRecord);
            if (!rule) return false;  // the group being built is dropped with it
            group->m_alerts.push_back(std::move(rule));
        }
        for (const auto& rule : group->m_alerts) IndexByMonitor(rule.get());
        AddGroup(std::move(group));
    }
    return true;
}

bool CAlertCollection::Reload(const std::string& server) {
    Clear();
    return Load(server);
}

void CAlertCollection::Clear() {
    m_monitorIndex.clear();
    m_groupMap.clear();
    m_groups.clear();
}

}  // namespace alerts
