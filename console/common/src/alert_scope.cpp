#include "console/common/alert_scope.h"

#include <algorithm>
#include <list>

#include "console/common/alert_rules_source.h"
#include "console/data/console_utilities.h"

bool AlertScopeCovers(const AlertRuleInfo& rule, const std::string& objectId) {
    const std::list<std::string> scope(rule.scope.begin(), rule.scope.end());
    return IsUnderAnyParent(objectId, scope);
}

bool IsPluginInAlertScope(const AlertRuleInfo& rule, bool objectFound,
                          const std::string& pluginName) {
    if (rule.tplId.empty() || !objectFound) return false;
    return std::find(rule.tplId.begin(), rule.tplId.end(), pluginName) != rule.tplId.end();
}

bool AlertRuleCovers(const AlertRuleInfo& rule, const std::string& objectId, bool objectFound,
                     const std::string& pluginName) {
    if (!AlertScopeCovers(rule, objectId)) return false;
    switch (rule.tplCondition) {
        case 1:
            return IsPluginInAlertScope(rule, objectFound, pluginName);
        case 2:
            return !IsPluginInAlertScope(rule, objectFound, pluginName);
        default:
            return true;
    }
}
