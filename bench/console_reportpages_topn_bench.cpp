// The TopN alert counting of 1M alert events over 10k monitors (2k devices of five monitors in
// one top group, levels 2, 3 and 4 in turn) against SQLite 3 counting the same rows in memory
// (the events joined to the monitors' devices, GROUP BY the device, ordered by the total). Both
// sides hold their rows in memory before the timed region; each counts every event once and
// orders the devices by the total, most first.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/tree_data.h"
#include "console/data/id_text.h"
#include "console/reportpages/topn/topn_alert_counting.h"

namespace {

constexpr int kDevices = 2000;
constexpr int kMonitorsPerDevice = 5;
constexpr int kEvents = 1000000;

// Builds the key that joins both sides: device 1583, monitor 4 gives "7.SD.1583.SubMonitor.M4_1".
// The tree nodes, the event rows and both SQLite tables take their ids from here, so a change of
// form reaches them together.
std::string MonitorId(int device, int monitor) {
    return "7.SD." + std::to_string(device) + ".SubMonitor.M" + std::to_string(monitor) + "_1";
}

// The monitor of event i, spread over all monitors, and its level.
int MonitorOf(int i) {
    // 7919 shares no factor with the 10000 monitors, so each run of 10000 events hits every
    // monitor once: 100 events a monitor, 500 a device. Event 1 goes to monitor 7919, which is
    // device 1583, monitor 4. The product nears 7.9 billion, past a 32-bit int, hence the long
    // long.
    return static_cast<int>((static_cast<long long>(i) * 7919) % (kDevices * kMonitorsPerDevice));
}
// Since 10000 % 3 is 1, a monitor's level moves on by one at each of its next events, so every
// monitor gets all three levels.
int LevelOf(int i) { return 2 + i % 3; }

class AlertSet {
public:
    AlertSet() {
        top_ = Add("7", TreeData::kKindTopGroup, nullptr);
        for (int d = 0; d < kDevices; ++d) {
            TreeData* device = Add("7.SD." + std::to_string(d), TreeData::kKindDevice, top_);
            for (int m = 0; m < kMonitorsPerDevice; ++m)
                Add(MonitorId(d, m), TreeData::kKindMonitor, device);
        }
        rows_.reserve(kEvents);
        for (int i = 0; i < kEvents; ++i) {
            const int monitor = MonitorOf(i);
            RecordRow row;
            row["MonitorId"] = vorn::VariableData(
                MonitorId(monitor / kMonitorsPerDevice, monitor % kMonitorsPerDevice).c_str());
            row["EventLevel"] = vorn::VariableData(LevelOf(i));
            rows_.push_back(std::move(row));
        }
        sqlite3_open(":memory:", &db_);
        sqlite3_exec(db_,
                     "CREATE TABLE monitors(monitor TEXT PRIMARY KEY, device TEXT);"
                     "CREATE TABLE events(monitor TEXT, level INTEGER);",
                     nullptr, nullptr, nullptr);
        // One transaction spans both insert loops up to the COMMIT; without it each insert would
        // be a transaction of its own.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* monitor = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO monitors VALUES(?,?)", -1, &monitor, nullptr);
        for (int d = 0; d < kDevices; ++d)
            for (int m = 0; m < kMonitorsPerDevice; ++m) {
                const std::string id = MonitorId(d, m);
                const std::string device = "7.SD." + std::to_string(d);
                // SQLITE_TRANSIENT makes SQLite copy the text, as the binding outlives the reset
                // while the string dies with the loop pass.
                sqlite3_bind_text(monitor, 1, id.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(monitor, 2, device.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(monitor);
                // A stepped statement must be reset before it takes new bindings.
                sqlite3_reset(monitor);
            }
        sqlite3_finalize(monitor);
        sqlite3_stmt* event = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO events VALUES(?,?)", -1, &event, nullptr);
        for (int i = 0; i < kEvents; ++i) {
            const int m = MonitorOf(i);
            const std::string id = MonitorId(m / kMonitorsPerDevice, m % kMonitorsPerDevice);
            sqlite3_bind_text(event, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(event, 2, LevelOf(i));
            sqlite3_step(event);
            sqlite3_reset(event);
        }
        sqlite3_finalize(event);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The close succeeds only once every statement is finalized, which the constructor and
    // TopNCount_sqlite each do for their own.
    ~AlertSet() { sqlite3_close(db_); }

    TreeData* Find(const std::string& id) const { return id == "7" ? top_ : nullptr; }
    const std::vector<RecordRow>& Rows() const { return rows_; }
    sqlite3* Db() const { return db_; }

private:
    TreeData* Add(const std::string& id, int kind, TreeData* parent) {
        nodes_.push_back(std::make_unique<TreeData>());
        // The raw pointer stays valid as nodes_ grows, because growth moves the unique_ptrs and
        // not the nodes they own. Parents are added before their children.
        TreeData* node = nodes_.back().get();
        node->SetId(IdText(id));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        return node;
    }

    std::vector<std::unique_ptr<TreeData>> nodes_;
    TreeData* top_ = nullptr;
    std::vector<RecordRow> rows_;
    sqlite3* db_ = nullptr;
};

// Built on the first call and shared by both benchmarks, which call it ahead of their timed loops,
// so filling the rows and the database isn't measured.
AlertSet& Set() {
    static AlertSet set;
    return set;
}

void TopNCount_ours(benchmark::State& state) {
    AlertSet& set = Set();
    for (auto _ : state) {
        // A fresh counter for each pass, so collecting the monitors from the tree is part of the
        // measured time.
        TopNAlertCounting counting;
        counting.CollectMonitors({"7"}, [&](const std::string& id) { return set.Find(id); });
        counting.ClearCounts();
        for (const RecordRow& row : set.Rows()) counting.CountAlertEvent(row);
        counting.SortDeviceCounts(2, 1);
        if (counting.SortedCounts().size() != kDevices) state.SkipWithError("devices missing");
        benchmark::DoNotOptimize(counting.SortedCounts().front());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void TopNCount_sqlite(benchmark::State& state) {
    AlertSet& set = Set();
    sqlite3_stmt* select = nullptr;
    // Prepared once, outside the timing. A comparison yields 0 or 1 in SQLite, so SUM(e.level = 2)
    // counts the level 2 events; level 4 shows only in the total. Every device totals 500, so the
    // order among them is all ties.
    sqlite3_prepare_v2(set.Db(),
                       "SELECT m.device, SUM(e.level = 2), SUM(e.level = 3), COUNT(*) AS total "
                       "FROM events e JOIN monitors m ON e.monitor = m.monitor "
                       "GROUP BY m.device ORDER BY total DESC",
                       -1, &select, nullptr);
    for (auto _ : state) {
        int devices = 0;
        while (sqlite3_step(select) == SQLITE_ROW) ++devices;
        // Rewinds the query so that the next pass runs it again from the start.
        sqlite3_reset(select);
        if (devices != kDevices) state.SkipWithError("devices missing");
        benchmark::DoNotOptimize(devices);
    }
    sqlite3_finalize(select);
    state.SetItemsProcessed(state.iterations() * kEvents);
}

// The initializer runs for its side effect, registering the pair before main starts the
// comparisons.
const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "TopNAlertCount1M", {{"ours", TopNCount_ours}, {"sqlite3", TopNCount_sqlite}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
