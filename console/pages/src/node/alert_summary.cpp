#include "console/pages/node/alert_summary.h"

#include "console/common/alert_rules_source.h"
#include "console/common/alert_scope.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {

std::string SummaryText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr unsigned kActionKindTexts[] = {33213, 34370, 34851, 33212};
constexpr unsigned kNoActionText = 226;

}  // namespace

std::string BuildAlertSummary(const std::string& monitorId, bool objectFound,
                              const std::string& pluginName,
                              const std::vector<AlertGroupInfo>& groups) {
    bool occurs[4] = {false, false, false, false};
    for (const AlertGroupInfo& group : groups) {
        for (const AlertRuleInfo& rule : group.rules) {
            if (!AlertRuleCovers(rule, monitorId, objectFound, pluginName)) continue;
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
    const std::string id = node->GetId().str();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    const bool found = app != nullptr && app->GetDataDocument().FindCommObj(id, object) == 0;
    std::string pluginName;
    if (found) object->GetPropValueText("zqpluginname", pluginName);
    return BuildAlertSummary(id, found, pluginName, ListAlertGroups(false));
}
