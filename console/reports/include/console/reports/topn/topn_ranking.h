// The TopN ranking of monitors: one result per monitor from its records of the range, the sort
// of the results, and the order in which the list and the chart show them. No windows, no server:
// the report page reads the records and calls these, so every rule is tested by tables.
//
// Records are taken newest first (OrderRecordsNewestFirst), whichever road read them.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/reports/topn/topn_result.h"

class CReturn;

// How one definition ranks.
struct TopNMode {
    bool ratio = false;  // by the share of records in a state
    bool good = false;   // ratio: state 1 (good), else states 3 and 4 (error)
    int calType = -1;    // parameter mode: 1 the average, 0 the first record, else nothing
    std::string param;   // parameter mode: the return value ranked by
};

// The result of monitor `id` from its records (ordered newest first here), or null when the
// monitor is left out of the ranking (ratio mode without records).
// - Ratio: c / R x 100, R the records, c those whose "zq_stat" is 1 (good) or 3 or 4 (error);
//   rows without a state count in R only; the value map stays empty.
// - Average (1): over the rows whose state is 1, 2 or 3, per return value of `returns` present
//   in the row: a text keeps its first value, numbers (int32, int64, double, float) are summed
//   and divided by the rows counted; other tags are ignored.
// - First record (0): the values of `returns` present in the newest row, whatever its state.
// The ranking value is the parameter's value as a double (int32, int64, float, double), else 0.
std::unique_ptr<TopNResult> ComputeTopNResult(const std::string& id, RecordRows& records,
                                              const std::list<CReturn*>& returns,
                                              const TopNMode& mode);

// Ascending by ranking value; equal values keep their order (the monitor list's).
void SortTopNResults(std::vector<TopNResult*>& results);

// The shown order of sorted results: sort 1 the first min(count, R) in order; sort 0 the last
// min(count, R) from the last backwards. A count below 1 shows nothing.
std::vector<TopNResult*> RankedTopNResults(const std::vector<TopNResult*>& results, int sort,
                                           int count);

// A value as the ranking takes it: int32, int64, float or double as a double; false otherwise.
bool TopNNumber(const vorn::VariableData& value, double& out);
