#include "console/pages/node/alert_summary.h"

#include <algorithm>
#include <list>

#include "console/common/alert_rules_source.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"

namespace {

std::string SummaryText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr unsigned kActionKindTexts[] = {33213, 34370, 34851, 33212};
constexpr unsigned kNoActionText = 226;

CCommObj* SummaryObjectOf(TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (node == nullptr || app == nullptr ||
        app->GetDataDocument().FindCommObj(node->GetId().str(), object) != 0)
        return nullptr;
    return object;
}

bool PluginListed(const std::string& pluginName, const std::vector<std::string>& plugins) {
    return std::find(plugins.begin(), plugins.end(), pluginName) != plugins.end();
}

}  // namespace

std::string BuildAlertSummary(const std::string& monitorId, const std::string& pluginName,
                              const std::vector<AlertGroupInfo>& groups) {
    bool occurs[4] = {false, false, false, false};
    for (const AlertGroupInfo& group : groups) {
        for (const AlertRuleInfo& rule : group.rules) {
            const std::list<std::string> scope(rule.scope.begin(), rule.scope.end());
            if (!IsUnderAnyParent(monitorId, scope)) continue;
            const bool listed = !pluginName.empty() && PluginListed(pluginName, rule.tplId);
            if ((rule.tplCondition == 1 && !listed) || (rule.tplCondition == 2 && listed)) continue;
            for (int kind : rule.actionTypes)
                if (kind >= 0 && kind < 4) occurs[kind] = true;
        }
    }
    std::string text;
    for (int kind = 0; kind < 4; ++kind)
        if (occurs[kind]) text += SummaryText(kActionKindTexts[kind]);
    return text.empty() ? SummaryText(kNoActionText) : text;
}

std::string BuildAlertSummary(TreeData* node) {
    if (node == nullptr) return SummaryText(kNoActionText);
    std::string pluginName;
    if (CCommObj* object = SummaryObjectOf(node))
        object->GetPropValueText("zqpluginname", pluginName);
    return BuildAlertSummary(node->GetId().str(), pluginName, ListAlertGroups(false));
}

int IsPluginInAlertScope(TreeData* node, const std::vector<std::string>& plugins) {
    if (plugins.empty()) return 0;
    CCommObj* object = SummaryObjectOf(node);
    if (object == nullptr) return 0;
    std::string pluginName;
    if (!object->GetPropValueText("zqpluginname", pluginName)) return 0;
    return PluginListed(pluginName, plugins) ? 1 : 0;
}
