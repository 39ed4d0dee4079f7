// The texts the history pages write from a parameter's statistics and buckets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class COneParam;

// Cells 5 to 10 of a parameter row: the shares of records in state 1, 2 and 3 or 4 (percent of
// all counted states), then average, maximum and minimum, each "%.2f". All empty when no record
// had one of the counted states (never queried, or every record disabled).
std::array<std::string, 6> ParameterStatisticCells(const COneParam& param);

// A bucket value of the average table: the scaled bucket value divided by the parameter's scale
// back to the field's own unit, "%.2f"; empty for a scale of 0, which has no such unit.
std::string AverageTableCell(double bucketValue, double scale);

// The statistics of one parameter row, as the summary reads them.
struct ParameterStatistics {
    double average = 0;
    double maximum = 0;
    double minimum = 0;
};

// The summary over the rows: the mean of their averages, the largest maximum and the smallest
// minimum, both taken from the first row to start. Nothing for no rows.
std::optional<ParameterStatistics> SummarizeParameters(
    const std::vector<ParameterStatistics>& rows);
