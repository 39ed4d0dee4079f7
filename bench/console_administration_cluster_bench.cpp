// The cluster overview page at 1920 x 1080 on the headless desktop, over a generated HqU cache
// (200 task servers, 50 DB servers; TARVEX_BENCH_SMALL=1 makes it 20 and 5 for a quick run):
//   ClusterBuild250:   a new page's first show (lane table, 251 boxes set up) and its first frame;
//   ClusterRefresh250: a refresh: every record made afresh as LoadOverall does, every box set up
//                      again, and the frame;
//   ClusterRepaint250: the chart and the panel invalidated and drawn.
// Each is the median of seven runs, printed against the 16 ms frame budget (times: lower is
// better, goal ratio <= 1).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/administration/nimbus_center_view.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "flowchart/flow_chart_window.h"
#include "platform/display.h"
#include "skin_session.h"

namespace {

constexpr double kFrameBudgetMs = 16.0;

// Fills the cache as a reload does: every record new.
void FillCluster(CNimbusData& data, int taskServers, int dbServers, int generation) {
    data.Empty();
    for (int i = 0; i < taskServers; ++i) {
        auto record = std::make_unique<TSInfo>();
        record->name = "TS" + std::to_string(i + 1);
        record->label = "Hall " + std::to_string(i % 17);
        record->address = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250);
        record->number1 = 100 + generation;
        record->number2 = i;
        record->value1 = 0.5 * i;
        record->time = 1798680000 + generation;
        record->flag4 = (i % 9) != 0;
        data.m_taskServers[record->name] = std::move(record);
    }
    for (int i = 0; i < dbServers; ++i) {
        auto record = std::make_unique<DBSInfo>();
        record->name = "DB" + std::to_string(i + 1);
        record->flag1 = true;
        record->number1 = generation;
        data.m_dbServers[record->name] = std::move(record);
    }
}

class BenchHost : public CDataHost {};

struct ClusterBench {
    int taskServers = 200, dbServers = 50;
    int generation = 1;
    CHqUObject hqu;
    std::unique_ptr<CNimbusCenterView> page;

    void MakePage() {
        page = std::make_unique<CNimbusCenterView>();
        HqNimbusCenterChildView& body = page->Body();
        body.m_takeHqU = [this] { return &hqu; };
        body.m_refreshInterval = [] { return -1; };
        body.m_serverAddress = [] { return std::string("10.0.0.1"); };
        body.m_commands.reload = [this] {
            FillCluster(*hqu.m_data, taskServers, dbServers, ++generation);
        };
        page->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1920, 1080), nullptr, 0);
    }
    void Frame() {
        page->Body().ChartWindow().UpdateWindow();
        page->Body().Panel().UpdateWindow();
    }
};

void RunCluster() {
    tarvex_bench::SkinSession session("console_administration_cluster_bench", 1920, 1080);
    tarvex::display::HeadlessDisplay& display = *session.display;
    if (!flowchart::RegisterFlowChartClasses()) {
        std::printf("ClusterBuild250: the chart classes could not be registered\n");
        return;
    }
    BenchHost host;
    SetDataHost(&host);
    ClusterBench bench;
    if (const char* small = std::getenv("TARVEX_BENCH_SMALL"); small != nullptr && *small == '1') {
        bench.taskServers = 20;
        bench.dbServers = 5;
    }
    FillCluster(*bench.hqu.m_data, bench.taskServers, bench.dbServers, bench.generation);
    std::vector<double> build, refresh, repaint;
    for (int run = 0; run < 7; ++run) {
        bench.MakePage();
        display.PumpUntilIdle();
        auto start = tarvex_bench::SkinClock::now();
        bench.page->UpdateToolbarForTab();
        bench.Frame();
        build.push_back(tarvex_bench::MillisecondsSince(start));

        start = tarvex_bench::SkinClock::now();
        bench.page->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdRefresh, 0);
        bench.page->Body().ChartWindow().Invalidate(FALSE);
        bench.Frame();
        refresh.push_back(tarvex_bench::MillisecondsSince(start));

        start = tarvex_bench::SkinClock::now();
        bench.page->Body().ChartWindow().Invalidate(FALSE);
        bench.page->Body().Panel().Invalidate(FALSE);
        bench.Frame();
        repaint.push_back(tarvex_bench::MillisecondsSince(start));
        bench.page.reset();
        display.PumpUntilIdle();
    }
    const std::vector<double> budget(build.size(), kFrameBudgetMs);
    const std::pair<const char*, const std::vector<double>*> cases[] = {
        {"ClusterBuild250", &build},
        {"ClusterRefresh250", &refresh},
        {"ClusterRepaint250", &repaint}};
    for (const auto& [name, figures] : cases) {
        tarvex_bench::SetGoal(name, "frame", 1.0, true);
        tarvex_bench::PrintComparison(name, *figures, "ms", "frame", budget, "ms");
    }
    SetDataHost(nullptr);
}

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv, RunCluster); }
