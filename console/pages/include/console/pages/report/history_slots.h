// A parameter's records over a query range as the history pages show them: one slot per record
// (time and scaled value) and the statistics of the raw values, kept in the parameter's run-time
// buffers (COneParam).
//
// Records come from the record readers as rows of typed values: "zq_monitortime" a time,
// "zq_stat" the state, and the monitor's output fields by name. The state counts every record:
// state 1 the first counter, 2 the second, 3 and 4 the third. A record in state 4 or 5 has no
// value. Only numeric fields (32- and 64-bit integers, doubles, floats) are values; any other
// type fills its slot with the no-value mark and is not counted.
#pragma once

#include "console/data/record_row.h"

class COneParam;

// The mark of a slot without a value; charts and averages skip it.
inline constexpr double kHistoryNoValue = 1.7e308;

// How a record without the parameter's field is treated.
enum class MissingField {
    Dropped,  // the record gives no slot (the original data page)
    NoValue,  // the record gives a slot without a value (the statistical page)
};

// The value of a numeric field (32- or 64-bit integer, double, float); false for any other type.
bool HistoryNumericValue(const vorn::VariableData& data, double* value);

// Clears the parameter's data, then makes its slots of its field over `rows`, the values times
// its scale, newest first: rows that do not come in that order are sorted by time (records of
// equal time keeping theirs), so nothing downstream depends on the order the server sent. A
// record without a time has the time 0 and is left out of charts and buckets (its value still
// counts in the statistics). Average, maximum and minimum are of the raw values, the extremes
// starting from the first value; all 0 while no value was counted.
void LoadHistorySlots(const RecordRows& rows, MissingField missing, COneParam* param);
