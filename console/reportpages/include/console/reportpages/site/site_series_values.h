// The points and the legend's summary of one value over a monitor's rows, as both site chart
// panels draw them: rows in list order, a row without a time or without the field is skipped;
// the first row taken gives the first value whatever its status; rows of status 5 (disabled)
// give no point. 32-bit and 64-bit integers, doubles and floats give a point and count for the
// average and the maximum; the average is the sum of the values (kept in 64 bits for integers,
// in a double otherwise) divided once, in double, by the number of rows of another status than
// 5. Values are scaled for drawing: divided by the factor, or multiplied by it with the
// multiply flag. No window, no lock; pinned by tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/data/record_row.h"

namespace site_values {

struct Scale {
    double factor = 1.0;
    bool multiply = false;
};

double Scaled(double value, Scale scale);

struct Point {
    std::int64_t time = 0;  // seconds since 1970
    double value = 0.0;     // scaled
    bool numeric = true;    // false: a value of another type, drawn as 0 where the panel draws it
};

struct Series {
    std::vector<Point> points;
    bool hasValue = false;  // at least one numeric value was taken
    double first = 0.0;     // scaled, as the legend writes them
    double average = 0.0;
    double maximum = 0.0;
};

// The status of a row read through its text (0 when the row has none).
int RowStatus(const RecordRow& row);

// What every series of a build needs of a row, found once for all of them: a row is a map of
// its fields, and looking its time and status up again for each of 30 charts cost more than
// taking the values.
struct RowHead {
    const RecordRow* row = nullptr;
    std::int64_t time = 0;  // seconds since 1970
    bool timed = false;     // the row has a readable "zq_monitortime"
    int status = 0;         // RowStatus
};
// The head of one row, and of every row in list order.
RowHead HeadOf(const RecordRow& row);
std::vector<RowHead> RowHeads(const RecordRows& rows);
// The head of `row` from its time and status values already found (null: the row has none).
RowHead HeadFrom(const RecordRow& row, const vorn::VariableData* time,
                 const vorn::VariableData* status);

// The points and summary of `field` over `rows`. `keepOtherTypes`: a value of another type
// still gives a point of value 0 (the chart report); otherwise it gives none (the trend report).
Series CollectSeries(const RecordRows& rows, const std::string& field, Scale scale,
                     bool keepOtherTypes);
// The same over the heads of the rows.
Series CollectSeries(const std::vector<RowHead>& heads, const std::string& field, Scale scale,
                     bool keepOtherTypes);
// The series of every field (each with its scale) in one walk of each row's fields, as the
// single-field form gives them one by one (SeriesCollector takes the rows a slice at a time).
std::vector<Series> CollectSeries(const std::vector<RowHead>& heads,
                                  const std::vector<std::string>& fields,
                                  const std::vector<Scale>& scales, bool keepOtherTypes);

}  // namespace site_values
