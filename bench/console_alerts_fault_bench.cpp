// The fault computation at scale: a day of 1,000,000 EventLog records of 20,000 monitors in 50
// categories computed into a report, against producing the same records alone (the floor a
// build cannot go below: it reads them); and the covered-monitor step of the 50 categories
// through the sorted monitor names, against the scan that tests every monitor against every
// scope id.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/fault_static_data.h"
#include "datalane/datalane.h"

namespace {

constexpr int kGroups = 50;
constexpr int kDevicesPerGroup = 40;
constexpr int kMonitorsPerDevice = 10;
constexpr int kRecords = 1'000'000;
constexpr std::int64_t kDayStart = 1'798'000'000;

std::string MonitorId(int group, int device, int monitor) {
    return "1.SG." + std::to_string(group) + ".SD." + std::to_string(device) + ".SubMonitor.M_" +
           std::to_string(monitor);
}

const std::vector<std::string>& MonitorIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (int g = 1; g <= kGroups; ++g)
            for (int d = 1; d <= kDevicesPerGroup; ++d)
                for (int m = 1; m <= kMonitorsPerDevice; ++m) out.push_back(MonitorId(g, d, m));
        return out;
    }();
    return ids;
}

// The day's records, in the order a server might send them (by monitor, not by time).
void MakeRecords(RecordRows& rows) {
    const std::vector<std::string>& ids = MonitorIds();
    std::mt19937 random(7);
    const int perMonitor = kRecords / static_cast<int>(ids.size());
    for (const std::string& id : ids) {
        int state = 1;
        for (int k = 0; k < perMonitor; ++k) {
            const int next = state == 1 ? (random() % 2 == 0 ? 3 : 4) : 1;
            RecordRow row;
            row.emplace("MonitorId", vorn::VariableData(id.c_str()));
            row.emplace("Rollup", vorn::VariableData(next));
            row.emplace("LastRollup", vorn::VariableData(state));
            vorn::VariableData at;
            at.SetTimeFace(vorn::TimeFace(kDayStart + static_cast<std::int64_t>(random() % 86400)));
            row.emplace("CreatTime", std::move(at));
            rows.push_back(std::move(row));
            state = next;
        }
    }
}

std::unique_ptr<alerts::CFaultStaticData> MakeReport() {
    auto data = std::make_unique<alerts::CFaultStaticData>();
    data->m_pDefinition = std::make_unique<alerts::CFaultData>();
    data->m_pDefinition->m_nFaultMinMinutes = 5;
    for (const std::string& id : MonitorIds()) data->m_monitorNames.emplace(id, "monitor");
    for (int g = 1; g <= kGroups; ++g) {
        auto fault = std::make_unique<alerts::CFault>();
        fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
        fault->m_pCategory->m_nCategoryId = g;
        fault->m_pCategory->m_scope = {"1.SG." + std::to_string(g)};
        data->m_categories.push_back(std::move(fault));
    }
    return data;
}

void FaultBuild_ours(benchmark::State& state) {
    for (auto _ : state) {
        auto data = MakeReport();
        for (const auto& fault : data->m_categories) data->BuildCategoryMonitors(*fault);
        alerts::FaultBuildSources sources;
        sources.readEvents = [](vorn::TimeFace begin, vorn::TimeFace, RecordRows& rows) {
            if (begin.GetTime() == kDayStart) MakeRecords(rows);
        };
        sources.now = [] { return vorn::TimeFace(kDayStart + 2 * 86400); };
        sources.currentState = [](const std::string&) { return 1; };
        sources.remarks = [](const std::string&, std::string& error, std::string& warning) {
            error = "error";
            warning = "warning";
        };
        data->ReadStateChanges(vorn::TimeFace(kDayStart), vorn::TimeFace(kDayStart + 86400),
                               sources);
        data->CollectErrorEvents(sources);
        benchmark::DoNotOptimize(data->m_nFaultCountTotal);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void FaultBuild_read(benchmark::State& state) {
    for (auto _ : state) {
        RecordRows rows;
        MakeRecords(rows);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void Covered_ours(benchmark::State& state) {
    for (auto _ : state) {
        auto data = MakeReport();
        for (const auto& fault : data->m_categories) data->BuildCategoryMonitors(*fault);
        benchmark::DoNotOptimize(data->m_monitors.size());
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

// The scan as written down: every monitor id tested against every scope id of a category.
void Covered_scan(benchmark::State& state) {
    for (auto _ : state) {
        auto data = MakeReport();
        for (const auto& fault : data->m_categories) {
            std::vector<std::string> covered;
            for (const auto& [id, name] : data->m_monitorNames)
                for (const std::string& scope : fault->m_pCategory->m_scope)
                    if ((id + ".").rfind(scope + ".", 0) == 0) covered.push_back(id);
            for (const std::string& id : covered) {
                auto& monitor = data->m_monitors[id];
                if (!monitor) {
                    monitor = std::make_unique<alerts::CMonitorFault>();
                    monitor->m_strMonitorId = id;
                }
                auto& device = fault->m_devices[FindEntityID(id)];
                if (!device) device = std::make_unique<alerts::CDeviceFault>();
                device->m_monitors[id] = monitor.get();
            }
        }
        benchmark::DoNotOptimize(data->m_monitors.size());
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "FaultBuild1M", {{"ours", FaultBuild_ours}, {"read", FaultBuild_read}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::RegisterInTurns(
        "CoveredMonitors20k", {{"ours", Covered_ours}, {"scan", Covered_scan}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    // Within twice the time of reading the records alone.
    tarvex_bench::SetGoal("FaultBuild1M", "read", 0.5);
    tarvex_bench::SetGoal("CoveredMonitors20k", "scan", 1.0);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
