#include "console/common/alert_rules_source.h"

namespace {

AlertRulesSource& InstalledAlertRules() {
    static AlertRulesSource source;
    return source;
}

}  // namespace

void SetAlertRulesSource(AlertRulesSource source) { InstalledAlertRules() = std::move(source); }

const AlertRulesSource& GetAlertRulesSource() { return InstalledAlertRules(); }

std::vector<AlertGroupInfo> ListAlertGroups(bool reload) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.groups ? source.groups(reload) : std::vector<AlertGroupInfo>();
}

bool FindAlertRule(int alertId, AlertRuleInfo& out) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.findAlert && source.findAlert(alertId, out);
}

int AddAlertRuleGroup(const std::string& name) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.addGroup ? source.addGroup(name) : -1;
}

bool RenameAlertRuleGroup(int groupId, const std::string& name) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.renameGroup && source.renameGroup(groupId, name);
}

bool DeleteAlertRuleGroup(int groupId) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.deleteGroup && source.deleteGroup(groupId);
}

bool RemoveAlertRuleGroup(int groupId) {
    const AlertRulesSource& source = InstalledAlertRules();
    return source.removeGroup && source.removeGroup(groupId);
}
