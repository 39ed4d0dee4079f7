// A parameter's records over a query range as the history pages show them: one slot per record
// (time and scaled value) and the statistics of the raw values.
//
// Records come from the record readers as rows of typed values: "zq_monitortime" a time,
// "zq_stat" the state, and the monitor's output fields by name. The state counts every record:
// state 1 the first counter, 2 the second, 3 and 4 the third. A record in state 4 or 5 has no
// value. Only numeric fields (32- and 64-bit integers, doubles, floats) are values; any other
// type fills its slot with the no-value mark and is not counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/data/record_row.h"

// The mark of a slot without a value; charts and averages skip it.
inline constexpr double kHistoryNoValue = 1.7e308;

struct HistorySlots {
    // Newest first. A record without a time has the time 0 and is left out of charts and
    // buckets (its value still counts in the statistics).
    std::vector<std::int64_t> times;
    std::vector<double> values;  // value x scale, or kHistoryNoValue
    double counters[3] = {0, 0, 0};
    // Of the raw values; all 0 while no value was counted.
    double average = 0;
    double maximum = 0;
    double minimum = 0;
    std::int64_t valueCount = 0;

    std::size_t size() const { return times.size(); }
};

// How a record without the parameter's field is treated.
enum class MissingField {
    Dropped,  // the record gives no slot (the original data page)
    NoValue,  // the record gives a slot without a value (the statistical page)
};

// The slots of `field` over `rows`, values multiplied by `scale`. Rows that do not come newest
// first are put in that order (by time, records of equal time keeping theirs), so nothing
// downstream depends on the order the server sent.
HistorySlots BuildHistorySlots(const RecordRows& rows, const std::string& field, double scale,
                               MissingField missing);
