// The TopN device report's computation apart from its page and worker: a device's value of an
// indicator from its monitor's records, the devices a definition's objects stand for, the
// ranking and the value columns.
//
// The average (calc other than 1) scans the records in order up to the first one without the
// field; it counts the numeric values (32-bit and 64-bit integers, doubles, floats) and sums
// them in 64 bits and in double. When every counted value is a 32-bit integer and their sum is
// positive the value is the integer quotient (3, 4, 4 give 3), else the double quotient (1.5 and
// 2 give 1.75; 0 and 0 give 0.0; -2 and -4 give -3.0). No numeric value: a copy of the first
// record's value of the field, when it has one. calc 1 takes the first record's value.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/reports/topndevice/topn_device_item.h"
#include "console/reports/topndevice/topn_device_sample.h"

struct TreeData;

namespace topn_device {

// The average of `field` over `records`; false (and `out` untouched) when no value was set.
bool AverageOf(const RecordRows& records, const std::string& field, vorn::VariableData& out);

// Appends to `sample` the values of the definition's indicators of `pluginName` from one
// monitor's records, by the definition's calc, and takes the sort value from the sort indicator.
void AddMonitorValues(TopNDeviceSample& sample, const TopNDeviceItem& definition,
                      const std::string& pluginName, const RecordRows& records);

// The device nodes the objects stand for, each once, in order: a monitor gives its device, a
// device itself, a group (or top group) its members', recursively; unknown ids nothing.
std::vector<TreeData*> ExpandDevices(const std::vector<std::string>& ids,
                                     const std::function<TreeData*(const std::string&)>& find);

// Ranks the samples, stably, in O(n log n): those with a sort value first, by it (smallest first
// for sort 0, largest first otherwise; numbers of different types compare by their numeric
// values); among the sort values numbers come first, then NaN, then other values grouped by tag.
void SortSamples(std::vector<std::unique_ptr<TopNDeviceSample>>& samples, int sort);

// For every indicator among the samples' values, the most values of it in one sample.
std::map<const MonitorIndicate*, int> ColumnCounts(
    const std::vector<std::unique_ptr<TopNDeviceSample>>& samples);

// A value column's header: "<type label>-<value label>(<unit>)", without "(...)" when there is
// no unit, with `index` + 1 appended when the indicator has more than one column.
std::string ColumnHeader(const std::string& typeLabel, const std::string& valueLabel,
                         const std::string& unit, int columns, int index);

}  // namespace topn_device
