#include "console/alerts/alert_rules_filler.h"

#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/event_tree_arguments.h"
#include "console/common/alert_rules_source.h"
#include "console/frame/hq_guide_view.h"

namespace alerts {

namespace {

std::function<CHqDataDocoment*()>& DocumentOfRules() {
    static std::function<CHqDataDocoment*()> document;
    return document;
}

CAlertCollection* AppCollection(bool reload) {
    CHqDataDocoment* document = DocumentOfRules() ? DocumentOfRules()() : nullptr;
    return document ? GetAlertCollection(*document, reload) : nullptr;
}

std::vector<AlertGroupInfo> GroupsOf(bool reload) {
    std::vector<AlertGroupInfo> out;
    CAlertCollection* collection = AppCollection(reload);
    if (collection == nullptr) return out;
    for (const auto& group : collection->Groups()) {
        group->CountAlerts();
        AlertGroupInfo info;
        info.groupId = group->m_nGroupId;
        info.name = group->m_strName;
        info.disabledCount = group->m_nDisabled;
        info.enabledCount = group->m_nEnabled;
        for (const auto& rule : group->m_alerts) info.rules.push_back(RuleInfoOf(*rule));
        out.push_back(std::move(info));
    }
    return out;
}

bool FindRule(int alertId, AlertRuleInfo& out) {
    CAlertCollection* collection = AppCollection(false);
    const CAlert* rule = collection ? collection->FindAlert(alertId) : nullptr;
    if (rule == nullptr) return false;
    out = RuleInfoOf(*rule);
    return true;
}

int AddGroup(const std::string& name) {
    CAlertCollection* collection = AppCollection(false);
    if (collection == nullptr) return -1;
    CAlert carrier;
    carrier.Label = name;
    const int id = AddAlertGroup(carrier);
    if (id == -1) return -1;
    collection->AddGroup(std::make_unique<CAlertGroup>(name, id));
    return id;
}

bool RenameGroup(int groupId, const std::string& name) {
    CAlertCollection* collection = AppCollection(false);
    CAlertGroup* group = collection ? collection->FindGroup(groupId) : nullptr;
    if (group == nullptr) return false;
    group->m_strName = name;
    return true;
}

bool DeleteGroup(int groupId) {
    CAlertCollection* collection = AppCollection(false);
    CAlertGroup* group = collection ? collection->FindGroup(groupId) : nullptr;
    if (group == nullptr) return false;
    CAlert carrier;
    carrier.GroupId = groupId;
    CAlert::DeleteGroup(carrier);  // the group goes whatever the service answered
    return collection->RemoveGroup(group);
}

bool RemoveGroupTheServiceDeleted(int groupId) {
    CAlertCollection* collection = AppCollection(false);
    CAlertGroup* group = collection ? collection->FindGroup(groupId) : nullptr;
    if (group == nullptr) return false;
    CAlert carrier;
    carrier.GroupId = groupId;
    if (!CAlert::DeleteGroup(carrier)) return false;  // still at the service: kept here too
    return collection->RemoveGroup(group);
}

void* FirstGroup(CHqDataDocoment& document) {
    CAlertCollection* collection = GetAlertCollection(document);
    return collection && !collection->Groups().empty() ? collection->Groups().front().get()
                                                       : nullptr;
}

}  // namespace

void InstallAlertRulesSource(std::function<CHqDataDocoment*()> document) {
    DocumentOfRules() = std::move(document);
    AlertRulesSource source;
    source.groups = GroupsOf;
    source.findAlert = FindRule;
    source.addGroup = AddGroup;
    source.renameGroup = RenameGroup;
    source.deleteGroup = DeleteGroup;
    source.removeGroup = RemoveGroupTheServiceDeleted;
    SetAlertRulesSource(std::move(source));
    SetGuideAlertGroupSource(&FirstGroup);
}

}  // namespace alerts
