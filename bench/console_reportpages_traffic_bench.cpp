// The history traffic report build's slot averaging: 50 interfaces of 10k records each (one a
// minute, newest first, statuses 1 to 5 in turn, so one record in five carries no values) over
// half-hour slots, against SQLite 3 averaging the same rows in memory grouped by interface and
// slot. Both sides hold their rows before the timed region; ours walks the records into the
// slots as the page does (ComputeTrafficSlotAverages), SQLite runs one GROUP BY over an
// indexed table and both produce every slot's received and sent averages of every interface.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/reportpages/traffic/traffic_records.h"
#include "console/reportpages/traffic/traffic_slot_averages.h"
#include "console/reportpages/traffic/traffic_time_axis.h"

namespace {

constexpr int kInterfaces = 50;
constexpr int kRecords = 10000;
constexpr std::int64_t kBegin = 1798761600;  // a whole half hour
constexpr std::int64_t kStep = 1800;
constexpr std::int64_t kSpacing = 60;

std::int64_t TimeOf(int i) { return kBegin + (kRecords - i) * kSpacing; }  // i 0: the newest
int StatusOf(int i) { return i % 5 + 1; }
double ReceivedOf(int m, int i) { return 1000.0 * m + i % 997; }
double SentOf(int m, int i) { return 500.0 * m + i % 389; }

class TrafficSet {
public:
    TrafficSet() {
        const std::int64_t end = TimeOf(0) + kStep;
        for (std::int64_t t = kBegin; t <= end; t += kStep) slots_.push_back(t);
        for (int m = 0; m < kInterfaces; ++m) {
            RecordRows rows;
            for (int i = 0; i < kRecords; ++i) {
                RecordRow row;
                row["zq_monitortime"].SetTimeFace(vorn::TimeFace(TimeOf(i)));
                row["zq_stat"] = vorn::VariableData(StatusOf(i));
                row["recivetraffic"] = vorn::VariableData(ReceivedOf(m, i));
                row["sendtraffic"] = vorn::VariableData(SentOf(m, i));
                rows.push_back(std::move(row));
            }
            auto monitor = std::make_unique<CTrafficMonitor>();
            TakeTrafficRecords(rows, *monitor);
            monitors_.push_back(std::move(monitor));
        }
        sqlite3_open(":memory:", &db_);
        sqlite3_exec(db_,
                     "CREATE TABLE records(iface INTEGER, t INTEGER, status INTEGER, recv REAL,"
                     " sent REAL);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO records VALUES(?,?,?,?,?)", -1, &insert, nullptr);
        for (int m = 0; m < kInterfaces; ++m)
            for (int i = 0; i < kRecords; ++i) {
                const bool values = StatusOf(i) < 4;
                sqlite3_bind_int(insert, 1, m);
                sqlite3_bind_int64(insert, 2, TimeOf(i));
                sqlite3_bind_int(insert, 3, StatusOf(i));
                if (values) {
                    sqlite3_bind_double(insert, 4, ReceivedOf(m, i));
                    sqlite3_bind_double(insert, 5, SentOf(m, i));
                } else {
                    sqlite3_bind_null(insert, 4);
                    sqlite3_bind_null(insert, 5);
                }
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
        sqlite3_finalize(insert);
        sqlite3_exec(db_, "COMMIT; CREATE INDEX records_by_time ON records(iface, t);", nullptr,
                     nullptr, nullptr);
    }
    ~TrafficSet() { sqlite3_close(db_); }

    const std::vector<std::int64_t>& Slots() const { return slots_; }
    std::vector<std::unique_ptr<CTrafficMonitor>>& Monitors() { return monitors_; }
    sqlite3* Db() const { return db_; }

private:
    std::vector<std::int64_t> slots_;
    std::vector<std::unique_ptr<CTrafficMonitor>> monitors_;
    sqlite3* db_ = nullptr;
};

TrafficSet& Set() {
    static TrafficSet set;
    return set;
}

void SlotAverages_ours(benchmark::State& state) {
    TrafficSet& set = Set();
    for (auto _ : state) {
        double sum = 0;
        for (auto& monitor : set.Monitors()) {
            ComputeTrafficSlotAverages(set.Slots(), *monitor);
            sum += monitor->m_receiveAverages[1];
        }
        if (sum <= 0) state.SkipWithError("no averages");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInterfaces * kRecords);
}

void SlotAverages_sqlite(benchmark::State& state) {
    TrafficSet& set = Set();
    sqlite3_stmt* select = nullptr;
    // A slot holds the records after its time up to and including the next slot's.
    sqlite3_prepare_v2(set.Db(),
                       "SELECT iface, (t - ?1 - 1) / ?2 AS slot, AVG(recv), -AVG(sent) "
                       "FROM records GROUP BY iface, slot ORDER BY iface, slot",
                       -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, kBegin);
    sqlite3_bind_int64(select, 2, kStep);
    for (auto _ : state) {
        int groups = 0;
        double sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++groups;
            sum += sqlite3_column_double(select, 2);
        }
        sqlite3_reset(select);
        if (groups < kInterfaces) state.SkipWithError("groups missing");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * kInterfaces * kRecords);
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "TrafficSlotAverages50x10k",
        {{"ours", SlotAverages_ours}, {"sqlite3", SlotAverages_sqlite}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
