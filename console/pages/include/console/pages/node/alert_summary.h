// Which alert actions a monitor sets off: over every rule of every alert group, the rules that
// cover the monitor (their scope names the monitor or one of its ancestors) and whose monitor
// types let its plug-in through. User-interface thread only, like the alert rules' seam.
#pragma once

#include <string>
#include <vector>

struct AlertGroupInfo;
struct TreeData;

// The texts of the action kinds that occur, e-mail, SMS, sound and script in that order (texts
// 33213, 34370, 34851, 33212); text 226 when none does. Other kinds count for nothing.
std::string BuildAlertSummary(TreeData* node);
// The same over the given groups, with the monitor's plug-in name as the document holds it.
std::string BuildAlertSummary(const std::string& monitorId, const std::string& pluginName,
                              const std::vector<AlertGroupInfo>& groups);

// 1 when the monitor's object is found and its plug-in (zqpluginname, exact) is in the list; 0
// for an empty list or a monitor the document does not hold.
int IsPluginInAlertScope(TreeData* node, const std::vector<std::string>& plugins);
