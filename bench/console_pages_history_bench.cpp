// The statistical history page's averaging, records per second of wall time:
//   Bucketing  a report of 10 parameters over 100,000 records each (10^6 records: a generated
//              record set, 10 monitors of the mixed shapes at 6-second steps, their data lines
//              expanded as the record reads deliver them, newest first), every parameter's rows
//              made slots (scaled values, state counts, raw statistics) and averaged into the
//              hour buckets of the range; against sqlite3 grouping the same records, held in a
//              table of an in-memory database, by parameter and hour bucket (average, maximum,
//              minimum; the same rule for records on a boundary, disabled and no-value records
//              left out).
// Both sides start from the records in memory in the form each reads them, and run in turns.
// Ours does more in its pass (the state counts and the statistics of the whole range), so the
// ratio is a floor.
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/common/one_param.h"
#include "console/pages/report/history_buckets.h"
#include "console/pages/report/history_slots.h"
#include "history_test_data.h"
#include "standins/record_fixture.h"

namespace {

constexpr int kParameters = 10;
constexpr std::int64_t kStep = 6;
constexpr std::int64_t kSpan = 600000;  // 100,000 steps
constexpr std::int64_t kEnd = 1700006400;
constexpr const char* kField = "Data0";  // the round trip of the generated Ping records

struct HistorySet {
    std::vector<RecordRows> rows;  // per parameter, newest first
    std::int64_t records = 0;
    AlignedRange aligned;
    sqlite3* db = nullptr;
};

standins::RecordSetShape Shape() {
    standins::RecordSetShape shape;
    shape.monitors = standins::GeneratedMonitorIds({kParameters, kParameters, 1, 1});
    shape.monitors.resize(kParameters);
    shape.shapes = standins::MixedRecordShapes();
    shape.span = kSpan;
    shape.step = kStep;
    shape.end = kEnd;
    return shape;
}

HistorySet& Set() {
    static HistorySet* made = [] {
        auto* set = new HistorySet;
        const standins::RecordSetShape shape = Shape();
        sqlite3_open(":memory:", &set->db);
        sqlite3_exec(set->db,
                     "CREATE TABLE records(parameter INTEGER, time INTEGER, state INTEGER, "
                     "value REAL); BEGIN",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(set->db, "INSERT INTO records VALUES(?, ?, ?, ?)", -1, &insert, nullptr);
        set->rows.resize(kParameters);
        for (int p = 0; p < kParameters; ++p) {
            RecordRows& rows = set->rows[static_cast<std::size_t>(p)];
            rows = history_test_data::GeneratedRows(shape, static_cast<std::size_t>(p));
            for (const RecordRow& row : rows) {
                vorn::TimeFace time;
                row.at("zq_monitortime").GetTimeFace(time);
                double value = 0;
                const auto field = row.find(kField);
                sqlite3_bind_int(insert, 1, p);
                sqlite3_bind_int64(insert, 2, time.GetTime());
                sqlite3_bind_int(insert, 3, row.at("zq_stat").GetInt());
                if (field != row.end() && HistoryNumericValue(field->second, &value))
                    sqlite3_bind_double(insert, 4, value);
                else
                    sqlite3_bind_null(insert, 4);
                sqlite3_step(insert);
                sqlite3_reset(insert);
                ++set->records;
            }
        }
        sqlite3_finalize(insert);
        sqlite3_exec(set->db, "COMMIT", nullptr, nullptr, nullptr);
        set->aligned = AlignRange(AverageMode::Hour, {kEnd - kSpan, kEnd});
        return set;
    }();
    return *made;
}

void Bucketing_ours(benchmark::State& state) {
    HistorySet& set = Set();
    for (auto _ : state) {
        const std::vector<std::int64_t> boundaries = BuildBuckets(AverageMode::Hour, set.aligned);
        double total = 0;
        for (const RecordRows& rows : set.rows) {
            COneParam param("avgreport");
            param.m_strField = kField;
            LoadHistorySlots(rows, MissingField::NoValue, &param);
            AverageParameter(boundaries, &param);
            total += param.m_avgBuckets[0] + param.m_dAvg;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * set.records);
}

void Bucketing_sqlite3(benchmark::State& state) {
    HistorySet& set = Set();
    const std::int64_t start = set.aligned.range.start;
    const std::int64_t last =
        (set.aligned.range.end - start) / set.aligned.interval - 1;  // the last bucket
    sqlite3_stmt* select = nullptr;
    // A record on a boundary belongs to the bucket ending there; before the start, the first;
    // after the end, the last.
    sqlite3_prepare_v2(set.db,
                       "SELECT parameter, CASE WHEN time <= ?1 THEN 0 ELSE "
                       "MIN((time - ?1 - 1) / ?2, ?3) END AS bucket, AVG(value), MAX(value), "
                       "MIN(value) FROM records WHERE value IS NOT NULL AND state NOT IN (4, 5) "
                       "GROUP BY parameter, bucket",
                       -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, start);
    sqlite3_bind_int64(select, 2, set.aligned.interval);
    sqlite3_bind_int64(select, 3, last);
    for (auto _ : state) {
        double total = 0;
        while (sqlite3_step(select) == SQLITE_ROW) total += sqlite3_column_double(select, 2);
        sqlite3_reset(select);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * set.records);
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::RegisterInTurns(
        "Bucketing", {{"ours", Bucketing_ours}, {"sqlite3", Bucketing_sqlite3}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    return tarvex_bench::RunComparisons(argc, argv);
}
