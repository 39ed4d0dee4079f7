// The counts the statistics dialog shows: monitors per plug-in name and devices per template
// label, from the data document's objects. Kept apart from the dialog so that it can be run on
// any set of objects.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "console/configuration/tpl_count.h"

class CCommObj;

// The placeholders that are not counted anywhere, not even in the totals.
inline constexpr const char* kNullPluginName = "NullPlugin";
inline constexpr const char* kNullDeviceType = "Server\\Windows\\NullDevice";

// Answers the label of the entity template of a device type, false when the type has none.
using TemplateLabelLookup = std::function<bool(const std::string& type, std::string& label)>;

// Counts every monitor (kind 1) with a plug-in name other than NullPlugin under that name, and
// every device (kind 2) with a device type other than the null device whose template is known
// under the template's label (two types with one label make one group; a type without a
// template is not counted).
void CountObjectStatistics(const std::unordered_map<std::string, CCommObj*>& objects,
                           const TemplateLabelLookup& labelOf, CTplCountMap& monitors,
                           CTplCountMap& devices);
