// The backup job model over a generated folder of 10k jobs ("NetworkConfig_job", each job key
// with its thirteen properties and two run times), in the stand-in data server of this process:
//   LoadAll  the model's load (every job key opened and listed, each record read and typed)
//            against a plain Datalane walk of the same keys (sub-keys listed, each key opened and
//            its properties listed, nothing read out of them): the floor of any reader of the
//            folder, which the model's own work must not raise much.
//   page     the job list page on a 1920 x 1080 headless desktop over the loaded model: its rows
//            made again from the model (309), a repaint of the list and a page scrolled down,
//            each followed by a frame; the repaint and the scroll against the 16 ms budget.
// The folder is written once through the server's fixture loader. Wall time: the model waits for
// the server.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/netconfig/net_config_job_model.h"
#include "console/netconfig/net_job_set_view.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int kJobs = 10000;
constexpr const char* kFolder = "NetworkConfig_job";
constexpr double kFrameBudgetMs = 16.0;
constexpr int kPageTurns = 5;

void* ClosedKey() { return reinterpret_cast<void*>(-1); }

struct JobSet {
    JobSet() {
        dir = fs::temp_directory_path() /
              ("tarvex-netconfig-jobs-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "fixtures");
        {
            std::ofstream out(dir / "fixtures" / "10_jobs.txt");
            out << "key ZQ_INI " << kFolder << "\nprop nMax int " << kJobs << "\n";
            for (int n = 1; n <= kJobs; ++n) {
                out << "key ZQ_INI " << kFolder << "\\job" << n << "\n"
                    << "prop label text Backup job " << n << "\n"
                    << "prop comments text Generated for the benchmark\n"
                    << "prop nId int " << n << "\n"
                    << "prop begin_time time 2026-12-01 00:00:00\n"
                    << "prop end_time time 2027-06-30 00:00:00\n"
                    << "prop create_time time 2026-12-01 09:15:00\n"
                    << "prop createuser int 1\n"
                    << "prop jobstate int " << (n % 3 + 1) << "\n"
                    << "prop devices text 1.SG." << n / 100 + 1 << ".SD." << n << ";1.SG."
                    << n / 100 + 1 << ".SD." << n + 1 << ";\n"
                    << "prop time0 time 2026-12-01 01:30:00\n"
                    << "prop time1 time 2026-12-01 13:30:00\n"
                    << "prop timecount int 2\n"
                    << "prop enabled int " << n % 2 << "\n";
            }
        }
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->Start(&error) || !data->LoadFixtures((dir / "fixtures").string(), &error))
            std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        std::printf("job folder: %d jobs\n", kJobs);
    }
    ~JobSet() {
        data.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
};

JobSet& TheSet() {
    static JobSet set;
    return set;
}

void LoadAll_ours(benchmark::State& state) {
    TheSet();
    for (auto _ : state) {
        void* key = ClosedKey();
        NetConfigJobModel model;
        if (!model.LoadAll(key, "127.0.0.1") || static_cast<int>(model.Jobs().size()) != kJobs)
            state.SkipWithError("jobs missing");
        CloseCTHandle(key);
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

void LoadAll_walk(benchmark::State& state) {
    TheSet();
    for (auto _ : state) {
        void* key = ClosedKey();
        std::list<std::string> names;
        std::size_t properties = 0;
        if (OpenKey("127.0.0.1", "ZQ_INI", kFolder, key, 8) == 1 &&
            SelectSubKeys(key, names) == 1) {
            for (const std::string& name : names) {
                std::list<std::pair<std::string, vorn::VariableData>> list;
                if (ReopenSubKey(key, std::string(kFolder) + "\\" + name, 8) == 1 &&
                    SelectKeyPropertys(key, list) == 1)
                    properties += list.size();
            }
        }
        if (static_cast<int>(names.size()) != kJobs) state.SkipWithError("jobs missing");
        benchmark::DoNotOptimize(properties);
        CloseCTHandle(key);
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
}

struct PageTimes {
    double rebuild = 0;
    double repaint = 0;
    double scroll = 0;
};

PageTimes MeasurePage(tarvex_bench::SkinSession& session, NetConfigJobModel& model) {
    using tarvex_bench::MillisecondsSince;
    using Clock = tarvex_bench::SkinClock;
    PageTimes t;
    CWnd host;
    host.CreateEx(0, nullptr, "Console", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1920, 1080,
                  nullptr, nullptr);
    CNetJobSetView page;
    page.m_model = [&model] { return &model; };
    page.Create(nullptr, "jobs", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(250, 100, 1670, 1040), &host, 161);
    session.Pump();
    auto start = Clock::now();
    page.SendMessage(WM_COMMAND, CNetJobSetView::kCmdRebuild, 0);
    skin::DrawControlNow(&page.List());
    t.rebuild = MillisecondsSince(start);
    if (page.List().GetItemCount() != kJobs) std::fprintf(stderr, "the page lacks rows\n");
    session.Pump();
    start = Clock::now();
    skin::DrawControlNow(&page.List());
    t.repaint = MillisecondsSince(start);
    start = Clock::now();
    page.List().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    skin::DrawControlNow(&page.List());
    t.scroll = MillisecondsSince(start);
    page.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

void MeasureAndPrintPage() {
    std::vector<PageTimes> times;
    {
        tarvex_bench::SkinSession session("console_netconfig_jobs_bench", 1920, 1080);
        NetConfigJobModel model;
        void* key = ClosedKey();
        TheSet();
        if (!model.LoadAll(key, "127.0.0.1")) std::fprintf(stderr, "the jobs did not load\n");
        CloseCTHandle(key);
        for (int turn = 0; turn < kPageTurns; ++turn) times.push_back(MeasurePage(session, model));
    }
    auto pick = [&times](double PageTimes::*member) {
        std::vector<double> out;
        for (const PageTimes& t : times) out.push_back(t.*member);
        return out;
    };
    const std::vector<double> budget(times.size(), kFrameBudgetMs);
    tarvex_bench::PrintComparison("job page rows made from 10k jobs", pick(&PageTimes::rebuild),
                                  "ms", "budget", budget, "ms");
    tarvex_bench::SetGoal("job page repaint, 10k jobs", "budget", 1.0, true);
    tarvex_bench::PrintComparison("job page repaint, 10k jobs", pick(&PageTimes::repaint), "ms",
                                  "budget", budget, "ms");
    tarvex_bench::SetGoal("job page scroll, 10k jobs", "budget", 1.0, true);
    tarvex_bench::PrintComparison("job page scroll, 10k jobs", pick(&PageTimes::scroll), "ms",
                                  "budget", budget, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    SetTimeout(120);
    // Both sides make the same requests but the model's read of the folder's counter; the model
    // adds the typed reads of every property and the records. Goal: at least 0.8 of the walk.
    tarvex_bench::SetGoal("LoadAll of 10k jobs", "walk", 0.8);
    tarvex_bench::RegisterInTurns(
        "LoadAll of 10k jobs", {{"ours", LoadAll_ours}, {"walk", LoadAll_walk}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    return tarvex_bench::RunComparisons(argc, argv, MeasureAndPrintPage);
}
