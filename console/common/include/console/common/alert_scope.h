// Whether an alert rule covers a monitored object: the rule's scope names the object itself or
// one of its ancestors (an id and "." as a prefix of the object's id and ".", so 1.SD.1 covers
// 1.SD.1.3 but not 1.SD.10), and, for a monitor, the rule's plug-in limit lets it in. The
// monitor pages' alert summaries count the actions of exactly the rules this accepts.
#pragma once

#include <string>

struct AlertRuleInfo;

// The scope part alone.
bool AlertScopeCovers(const AlertRuleInfo& rule, const std::string& objectId);

// Whether the rule's plug-in list names `pluginName` (exact); false for an empty list or when
// the monitor's object is not known (`objectFound` false).
bool IsPluginInAlertScope(const AlertRuleInfo& rule, bool objectFound,
                          const std::string& pluginName);

// The scope, then the plug-in limit by the rule's mode: 0 any plug-in, 1 only the listed ones,
// 2 all but the listed ones (another mode counts as 0).
bool AlertRuleCovers(const AlertRuleInfo& rule, const std::string& objectId, bool objectFound,
                     const std::string& pluginName);
