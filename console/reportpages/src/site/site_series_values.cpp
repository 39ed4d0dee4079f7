/*
 * Turns rows into heads, each with a row's time, status and address, and heads into scaled series.
 * Callers that collect several times can make the heads once with RowHeads, so time and status are
 * not converted again. A head points at its row, so the rows must outlive the heads; the series
 * themselves come from a SeriesCollector.
 */
#include "console/reportpages/site/site_series_values.h"

#include <algorithm>
#include <utility>

#include "console/data/value_conversion.h"
#include "console/reportpages/site/site_series_collector.h"

namespace site_values {

// A factor of 1000 turns 1500 into 1.5 when dividing. A divisor of 0 leaves the value unchanged,
// while multiplying by 0 gives 0.
double Scaled(double value, Scale scale) {
    if (scale.multiply) return value * scale.factor;
    return scale.factor != 0.0 ? value / scale.factor : value;
}

int RowStatus(const RecordRow& row) {
    auto status = row.find("zq_stat");
    return status == row.end() ? 0 : VariableDataToInt(status->second);
}

RowHead HeadOf(const RecordRow& row) {
    auto time = row.find("zq_monitortime");
    auto status = row.find("zq_stat");
    return HeadFrom(row, time == row.end() ? nullptr : &time->second,
                    status == row.end() ? nullptr : &status->second);
}

RowHead HeadFrom(const RecordRow& row, const vorn::VariableData* time,
                 const vorn::VariableData* status) {
    RowHead head;
    head.row = &row;
    vorn::TimeFace when;
    // Without a readable time the head stays untimed; the collector still counts the row but takes
    // no value from it.
    if (time != nullptr && time->GetTimeFace(when)) {
        head.time = when.GetTime();
        head.timed = true;
    }
    // A missing status reads as 0, which the collector counts like any status other than 5.
    head.status = status == nullptr ? 0 : VariableDataToInt(*status);
    return head;
}

std::vector<RowHead> RowHeads(const RecordRows& rows) {
    std::vector<RowHead> heads;
    heads.reserve(rows.size());
    for (const RecordRow& row : rows) heads.push_back(HeadOf(row));
    return heads;
}

Series CollectSeries(const RecordRows& rows, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    return CollectSeries(RowHeads(rows), field, scale, keepOtherTypes);
}

Series CollectSeries(const std::vector<RowHead>& heads, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    SeriesCollector collector({field}, {scale}, keepOtherTypes, heads.size());
    for (const RowHead& head : heads) collector.Take(head);
    // One field makes exactly one series, even for no heads, so front() has something to return.
    return std::move(collector.Finish().front());
}

std::vector<Series> CollectSeries(const std::vector<RowHead>& heads,
                                  const std::vector<std::string>& fields,
                                  const std::vector<Scale>& scales, bool keepOtherTypes) {
    SeriesCollector collector(fields, scales, keepOtherTypes, heads.size());
    for (const RowHead& head : heads) collector.Take(head);
    return collector.Finish();
}

}  // namespace site_values
