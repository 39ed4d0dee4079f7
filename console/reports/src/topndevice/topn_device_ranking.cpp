/*
 * Turns monitor records into ranked device samples. Chosen tree nodes are expanded into distinct
 * devices, a sample collects one value per matching indicator from a monitor's records, and the
 * samples are sorted by the value of the definition's sort indicator. Column counts are taken from
 * the samples, so the values have to be in place first. Values point at indicators they do not
 * own, which therefore must outlive the samples.
 */
#include "console/reports/topndevice/topn_device_ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "console/core/tree_data.h"

namespace topn_device {

namespace {

bool IsNumeric(int type) {
    return type == vorn::VariableData::kInt || type == vorn::VariableData::kInt64 ||
           type == vorn::VariableData::kDouble || type == vorn::VariableData::kFloat;
}

double NumberOf(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            // Beyond 2^53 a double cannot hold each integer, so two neighbouring large values may
            // rank as equal.
            return static_cast<double>(value.GetInt64());
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return value.GetFloat();
        default:
            return 0.0;
    }
}

bool IsSortIndicator(const TopNDeviceItem& definition, const std::string& pluginName,
                     const MonitorIndicate& indicator) {
    // Needs a definition whose sortMonitor is set. Both parts must match, since two plug-ins may
    // use the same return name.
    return pluginName == definition.sortMonitor->monitorType &&
           indicator.returnName == definition.sortMonitor->returnName;
}

// The ranking's classes: numbers first, then numbers that are not numbers (NaN), then every
// other value, grouped by its tag. Values of different tags never compare, so without the
// classes the order would not be one a sort can rely on.
int RankClass(const vorn::VariableData& value) {
    if (!IsNumeric(value.GetType())) return 2;
    return std::isnan(NumberOf(value)) ? 1 : 0;
}

// a before b among values that are not numbers: by tag, then by the values' order within one tag
// (smallest first for sort 0, largest first otherwise).
bool OtherRanksBefore(const vorn::VariableData& a, const vorn::VariableData& b, int sort) {
    if (a.GetType() != b.GetType()) return a.GetType() < b.GetType();
    return sort == 0 ? a < b : a > b;
}

// The linear search keeps first-seen order while dropping repeats, as when a device and its group
// are both chosen.
void AddDevice(TreeData* device, std::vector<TreeData*>& out) {
    if (device != nullptr && std::find(out.begin(), out.end(), device) == out.end())
        out.push_back(device);
}

void ExpandNode(TreeData* node, std::vector<TreeData*>& out) {
    if (node == nullptr) return;
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            // A monitor stands for the device above it, so three monitors of one device yield that
            // device once.
            AddDevice(node->m_pParent, out);
            break;
        case TreeData::kKindDevice:
            AddDevice(node, out);
            break;
        case TreeData::kKindGroup:
        case TreeData::kKindTopGroup: {
            std::vector<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (TreeData* child : children) ExpandNode(child, out);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Ints 3 and 4 give the int 3, the fraction cut. A numeric value of another type, or an int sum of
// zero or less, leads to a double, so -3 and -4 give -3.5. If no number is found, the first
// record's value is passed on as it is; if that record lacks the field, out stays untouched and
// the result is false.
bool AverageOf(const RecordRows& records, const std::string& field, vorn::VariableData& out) {
    // Kept in 64 bits so that the total of many large ints does not overflow before the division.
    std::int64_t integerSum = 0;
    double doubleSum = 0.0;
    int count = 0;
    bool onlyInt32 = true;
    for (const RecordRow& record : records) {
        const auto found = record.find(field);
        // The first record without the field ends the scan, even if later ones have it, whereas a
        // non-numeric value is merely skipped.
        if (found == record.end()) break;
        const vorn::VariableData& value = found->second;
        if (!IsNumeric(value.GetType())) continue;
        ++count;
        doubleSum += NumberOf(value);
        if (value.GetType() == vorn::VariableData::kInt)
            integerSum += value.GetInt();
        else if (value.GetType() == vorn::VariableData::kInt64)
            integerSum += value.GetInt64();
        if (value.GetType() != vorn::VariableData::kInt) onlyInt32 = false;
    }
    if (count > 0) {
        if (onlyInt32 && integerSum > 0)
            out = vorn::VariableData(static_cast<int>(integerSum / count));
        else
            out = vorn::VariableData(doubleSum / count);
        return true;
    }
    if (!records.empty()) {
        const auto first = records.front().find(field);
        if (first != records.front().end()) {
            out = first->second;
            return true;
        }
    }
    return false;
}

// Can run several times for one sample. Two monitors of the same plug-in then leave two values for
// one indicator, which ColumnCounts turns into two columns, and the last call to supply a sort
// value decides the rank.
void AddMonitorValues(TopNDeviceSample& sample, const TopNDeviceItem& definition,
                      const std::string& pluginName, const RecordRows& records) {
    for (const auto& indicator : definition.lstMonitor) {
        if (indicator->monitorType != pluginName) continue;
        const bool sorting = IsSortIndicator(definition, pluginName, *indicator);
        auto value = std::make_unique<TopNDeviceValue>();
        value->indicator = indicator.get();
        value->pluginName = pluginName;
        if (definition.calc == 1) {
            // The first record of the range; a monitor without records gives no value at all.
            if (records.empty()) return;
            const auto found = records.front().find(indicator->returnName);
            if (found != records.front().end()) {
                value->name = indicator->returnName;
                value->value = found->second;
            }
            if (sorting) {
                sample.sortValue = value->value;
                sample.hasSortValue = 1;
            }
        } else if (AverageOf(records, indicator->returnName, value->value)) {
            value->name = indicator->returnName;
            if (sorting) {
                sample.sortValue = value->value;
                sample.hasSortValue = 1;
            }
        }
        // Added even when the field was not found: the unnamed value keeps this indicator's place
        // in the sample.
        sample.values.push_back(std::move(value));
    }
}

std::vector<TreeData*> ExpandDevices(const std::vector<std::string>& ids,
                                     const std::function<TreeData*(const std::string&)>& find) {
    std::vector<TreeData*> devices;
    for (const std::string& id : ids) ExpandNode(find(id), devices);
    return devices;
}

// Ranks by class first, so the direction matters only inside a class: with sort 1 the values 5,
// NaN, text, none, 9 come out as 9, 5, NaN, text, none. Equal keys keep their incoming order.
void SortSamples(std::vector<std::unique_ptr<TopNDeviceSample>>& samples, int sort) {
    // Each sample's key is read once; the sort moves small keys, then the samples follow.
    struct Key {
        int rankClass;  // 3: no sort value
        double number;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const TopNDeviceSample& sample = *samples[i];
        if (sample.hasSortValue == 0) {
            keys.push_back({3, 0.0, i});
            continue;
        }
        const int rankClass = RankClass(sample.sortValue);
        // NaN is kept out of number, because comparing it would break the strict weak ordering
        // std::stable_sort requires.
        keys.push_back({rankClass, rankClass == 0 ? NumberOf(sample.sortValue) : 0.0, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [&samples, sort](const Key& a, const Key& b) {
        if (a.rankClass != b.rankClass) return a.rankClass < b.rankClass;
        if (a.rankClass == 0) return sort == 0 ? a.number < b.number : a.number > b.number;
        if (a.rankClass != 2) return false;
        // Reads the samples through their index, so they must stay in place until the sort is
        // done.
        return OtherRanksBefore(samples[a.index]->sortValue, samples[b.index]->sortValue, sort);
    });
    std::vector<std::unique_ptr<TopNDeviceSample>> ranked;
    ranked.reserve(samples.size());
    for (const Key& key : keys) ranked.push_back(std::move(samples[key.index]));
    samples = std::move(ranked);
}

// Takes the widest sample per indicator: one device with two values and another with one give 2.
// The map is ordered by pointer, not by the definition's order.
std::map<const MonitorIndicate*, int> ColumnCounts(
    const std::vector<std::unique_ptr<TopNDeviceSample>>& samples) {
    std::map<const MonitorIndicate*, int> columns;
    for (const auto& sample : samples) {
        std::map<const MonitorIndicate*, int> mine;
        for (const auto& value : sample->values) ++mine[value->indicator];
        for (const auto& [indicator, n] : mine)
            columns[indicator] = std::max(columns[indicator], n);
    }
    return columns;
}

// Example: CPU, Load, %, 2 columns and index 0 give CPU-Load(%)1; a single column gets no number.
std::string ColumnHeader(const std::string& typeLabel, const std::string& valueLabel,
                         const std::string& unit, int columns, int index) {
    std::string header = typeLabel + "-" + valueLabel;
    if (!unit.empty()) header += "(" + unit + ")";
    if (columns > 1) header += std::to_string(index + 1);
    return header;
}

}  // namespace topn_device
