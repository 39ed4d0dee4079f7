// What the history page tests and the bucketing benchmark build their cases from: local time
// points of calendar fields, and a generated record set's records as the record readers deliver
// them (newest first, the data line expanded into "Data<n>" values).
#pragma once

#include <cstdint>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include "console/data/data_line.h"
#include "console/data/record_row.h"
#include "standins/record_fixture.h"

namespace history_test_data {

// The local time point of the fields, the zone (TZ) deciding daylight saving.
inline std::int64_t Local(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The records of monitor `monitor` of the set between `begin` and `end`, newest first.
inline RecordRows GeneratedRows(const standins::RecordSetShape& shape, std::size_t monitor,
                                std::int64_t begin = 0,
                                std::int64_t end = std::numeric_limits<std::int64_t>::max()) {
    standins::GeneratedRecords records(shape, monitor);
    RecordRows rows;
    std::int64_t time = 0;
    std::vector<vorn::VariableData> values;
    while (records.Next(time, values)) {
        if (time < begin || time > end) continue;
        RecordRow row;
        vorn::VariableData when;
        when.SetTimeFace(vorn::TimeFace(time));
        row["zq_monitortime"] = when;
        row["zq_stat"] = vorn::VariableData(values[0].GetInt());
        row["zq_statdes"] = values[1];
        ExpandDataLine(values[2].GetString(), row);
        rows.push_front(std::move(row));
    }
    return rows;
}

}  // namespace history_test_data
