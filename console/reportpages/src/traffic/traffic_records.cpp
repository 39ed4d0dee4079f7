/*
 * Copies raw records into a monitor as parallel arrays of times, receive values and send values,
 * ordered from newest to oldest. The slot averaging depends on that order, and index k refers to
 * the same record in all three arrays. Status counts are gathered in the same pass.
 */
#include "console/reportpages/traffic/traffic_records.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace {

// A missing field or a non-numeric type gives kNoValue, which the averaging leaves out, so it is
// not mistaken for a measured 0.
double TrafficValueOf(const RecordRow& row, const std::string& field) {
    const auto found = row.find(field);
    if (found == row.end()) return CTrafficMonitor::kNoValue;
    const vorn::VariableData& value = found->second;
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return static_cast<double>(value.GetInt());
        case vorn::VariableData::kInt64:
            return static_cast<double>(value.GetInt64());
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return static_cast<double>(value.GetFloat());
        default:
            return CTrafficMonitor::kNoValue;
    }
}

// A record without a readable time gets 0 and therefore sorts behind every record with a positive
// time.
std::int64_t TrafficTimeOf(const RecordRow& row) {
    const auto found = row.find("zq_monitortime");
    vorn::TimeFace time;
    if (found == row.end() || !found->second.GetTimeFace(time)) return 0;
    return time.GetTime();
}

int TrafficStatusOf(const RecordRow& row) {
    const auto found = row.find("zq_stat");
    if (found == row.end() || found->second.GetType() != vorn::VariableData::kInt) return 0;
    return found->second.GetInt();
}

}  // namespace

void TakeTrafficRecords(const RecordRows& rows, CTrafficMonitor& monitor) {
    // The status counts are only incremented below, so the monitor has to be cleared before the
    // rows are counted.
    monitor.ClearData();
    std::vector<const RecordRow*> ordered;
    ordered.reserve(rows.size());
    for (const RecordRow& row : rows) ordered.push_back(&row);
    std::vector<std::int64_t> times(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) times[i] = TrafficTimeOf(*ordered[i]);
    // Rows already in descending order, equal times included, skip the sort.
    if (!std::is_sorted(times.begin(), times.end(), std::greater<>())) {
        std::vector<std::size_t> order(ordered.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indexes, so that rows and times can be rearranged by the same permutation. The
        // stable sort keeps records with equal times in their incoming order: times 100, 300, 300
        // become indexes 1, 2, 0.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return times[a] > times[b]; });
        std::vector<const RecordRow*> sortedRows(ordered.size());
        std::vector<std::int64_t> sortedTimes(ordered.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sortedRows[i] = ordered[order[i]];
            sortedTimes[i] = times[order[i]];
        }
        ordered.swap(sortedRows);
        times.swap(sortedTimes);
    }
    monitor.m_nSampleCount = static_cast<int>(ordered.size());
    monitor.m_sampleTimes = times;
    monitor.m_receiveValues.assign(ordered.size(), CTrafficMonitor::kNoValue);
    // Both arrays start as kNoValue, so records skipped in the loop still occupy their index.
    monitor.m_sendValues.assign(ordered.size(), CTrafficMonitor::kNoValue);
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        const RecordRow& row = *ordered[k];
        const int status = TrafficStatusOf(row);
        if (status == 1) ++monitor.m_nGoodCount;
        if (status == 2) ++monitor.m_nWarningCount;
        if (status == 3 || status == 4) ++monitor.m_nBadCount;
        // Status 4 counts as bad and status 5 is not counted, and neither supplies values.
        // Statuses 1, 2, 4, 5 thus give one good, one warning, one bad and two records with values
        // read.
        if (status == 4 || status == 5) continue;
        monitor.m_receiveValues[k] = TrafficValueOf(row, monitor.m_strReceiveField);
        monitor.m_sendValues[k] = TrafficValueOf(row, monitor.m_strSendField);
    }
}
