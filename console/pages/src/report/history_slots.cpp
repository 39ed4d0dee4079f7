#include "console/pages/report/history_slots.h"

#include <algorithm>
#include <numeric>

namespace {

// The numeric value of a field; false for any other type.
bool NumericValue(const vorn::VariableData& data, double* value) {
    switch (data.GetType()) {
        case vorn::VariableData::kInt:
            *value = data.GetInt();
            return true;
        case vorn::VariableData::kInt64:
            *value = static_cast<double>(data.GetInt64());
            return true;
        case vorn::VariableData::kDouble:
            *value = data.GetDouble();
            return true;
        case vorn::VariableData::kFloat:
            *value = data.GetFloat();
            return true;
        default:
            return false;
    }
}

std::int64_t RowTime(const RecordRow& row) {
    const auto found = row.find("zq_monitortime");
    if (found == row.end() || found->second.GetType() != vorn::VariableData::kTimeFace) return 0;
    vorn::TimeFace time;
    if (!found->second.GetTimeFace(time)) return 0;
    return time.GetTime();
}

int RowState(const RecordRow& row) {
    const auto found = row.find("zq_stat");
    if (found == row.end() || found->second.GetType() != vorn::VariableData::kInt) return 0;
    return found->second.GetInt();
}

// Puts the slots newest first when they are not, keeping the order of slots of equal time.
void OrderNewestFirst(HistorySlots* slots) {
    const auto& times = slots->times;
    if (std::is_sorted(times.rbegin(), times.rend())) return;
    std::vector<std::size_t> order(times.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&times](std::size_t a, std::size_t b) { return times[a] > times[b]; });
    std::vector<std::int64_t> sortedTimes(order.size());
    std::vector<double> sortedValues(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sortedTimes[i] = times[order[i]];
        sortedValues[i] = slots->values[order[i]];
    }
    slots->times = std::move(sortedTimes);
    slots->values = std::move(sortedValues);
}

}  // namespace

HistorySlots BuildHistorySlots(const RecordRows& rows, const std::string& field, double scale,
                               MissingField missing) {
    HistorySlots slots;
    slots.times.reserve(rows.size());
    slots.values.reserve(rows.size());
    double sum = 0.0;
    for (const RecordRow& row : rows) {
        const int state = RowState(row);
        if (state == 1) slots.counters[0] += 1;
        if (state == 2) slots.counters[1] += 1;
        if (state == 3 || state == 4) slots.counters[2] += 1;
        const auto entry = row.find(field);
        if (entry == row.end() && missing == MissingField::Dropped) continue;
        slots.times.push_back(RowTime(row));
        double value = 0.0;
        if (entry == row.end() || state == 4 || state == 5 ||
            !NumericValue(entry->second, &value)) {
            slots.values.push_back(kHistoryNoValue);
            continue;
        }
        slots.values.push_back(value * scale);
        sum += value;
        if (slots.valueCount == 0 || value > slots.maximum) slots.maximum = value;
        if (slots.valueCount == 0 || value < slots.minimum) slots.minimum = value;
        ++slots.valueCount;
    }
    if (slots.valueCount > 0) slots.average = sum / static_cast<double>(slots.valueCount);
    OrderNewestFirst(&slots);
    return slots;
}
