// Which alert actions a monitor sets off: over every rule of every alert group, the rules that
// cover the monitor (AlertRuleCovers of console/common/alert_scope.h: the scope names the
// monitor or one of its ancestors, and the rule's monitor types let its plug-in through).
// User-interface thread only, like the alert rules' seam.
#pragma once

#include <string>
#include <vector>

struct AlertGroupInfo;
struct TreeData;

// The texts of the action kinds that occur, e-mail, SMS, sound and script in that order (texts
// 33213, 34370, 34851, 33212); text 226 when none does. Other kinds count for nothing.
std::string BuildAlertSummary(TreeData* node);
// The same over the given groups, for a monitor whose object the document holds or not
// (`objectFound`) with its plug-in name (zqpluginname).
std::string BuildAlertSummary(const std::string& monitorId, bool objectFound,
                              const std::string& pluginName,
                              const std::vector<AlertGroupInfo>& groups);
