#include "console/pages/report/history_slots.h"

#include "console/common/one_param.h"

#include <algorithm>
#include <numeric>

namespace {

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
void OrderNewestFirst(std::vector<std::int64_t>* times, std::vector<double>* values) {
    if (std::is_sorted(times->rbegin(), times->rend())) return;
    std::vector<std::size_t> order(times->size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [times](std::size_t a, std::size_t b) { return (*times)[a] > (*times)[b]; });
    std::vector<std::int64_t> sortedTimes(order.size());
    std::vector<double> sortedValues(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sortedTimes[i] = (*times)[order[i]];
        sortedValues[i] = (*values)[order[i]];
    }
    *times = std::move(sortedTimes);
    *values = std::move(sortedValues);
}

}  // namespace

bool HistoryNumericValue(const vorn::VariableData& data, double* value) {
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

void LoadHistorySlots(const RecordRows& rows, MissingField missing, COneParam* param) {
    param->ClearData();
    std::vector<std::int64_t>& times = param->m_times;
    std::vector<double>& values = param->m_values;
    times.reserve(rows.size());
    values.reserve(rows.size());
    const double scale = param->m_dScale;
    double sum = 0.0;
    int counted = 0;
    for (const RecordRow& row : rows) {
        const int state = RowState(row);
        if (state == 1) ++param->m_nCount1;
        if (state == 2) ++param->m_nCount2;
        if (state == 3 || state == 4) ++param->m_nCount3;
        const auto entry = row.find(param->m_strField);
        if (entry == row.end() && missing == MissingField::Dropped) continue;
        times.push_back(RowTime(row));
        double value = 0.0;
        if (entry == row.end() || state == 4 || state == 5 ||
            !HistoryNumericValue(entry->second, &value)) {
            values.push_back(kHistoryNoValue);
            continue;
        }
        values.push_back(value * scale);
        sum += value;
        if (counted == 0 || value > param->m_dMax) param->m_dMax = value;
        if (counted == 0 || value < param->m_dMin) param->m_dMin = value;
        ++counted;
    }
    if (counted > 0) param->m_dAvg = sum / counted;
    param->m_nCount = static_cast<int>(times.size());
    OrderNewestFirst(&times, &values);
}
