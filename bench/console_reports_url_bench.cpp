// The URL availability report at scale: 100 monitors with seven days of 5-minute samples each
// (201,600 response-time records, a state change every few hours, an alert a day) turned into
// the report's figures and page, against reading the same records alone (the floor: a build
// reads them); and its response-time picture (100 series of 2,017 bucket averages, 518 x 901)
// drawn by the chart control against gnuplot's pngcairo drawing the same series, less gnuplot's
// start-up; and the report's index.html shown by the HTML view at 1920 x 1080: its first frame
// (the page read, laid out and drawn) against 100 ms, its page-down frames against 16 ms.
// Records are generated once per run, not read from the sample set.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "browser/browser.h"
#include "chart/chart.h"
#include "console/data/data_host.h"
#include "console/reports/url/url_cal_data.h"
#include "gnuplot_run.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

constexpr int kMonitors = 100;
// A day holds 24 * 60 / 5 = 288 five-minute samples, so each monitor gets 2,016 and the 100
// monitors 201,600.
constexpr int kSamples = 7 * 288;
constexpr std::int64_t kStart = 1'797'999'900;  // a whole 5 minutes
constexpr std::int64_t kEnd = kStart + 7 * 86400;
constexpr int kTurns = 5;
// An upper limit on page-downs in one turn; the scroll loop stops sooner when a press no longer
// moves the page.
constexpr int kScrollSteps = 40;
constexpr double kFirstFrameMs = 100.0;
constexpr double kFrameBudgetMs = 16.0;

vorn::VariableData UrlBenchTime(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

// Takes an index from 0 but names from 1, so index 0 gives the id ending in Url_1. The same string
// serves as the monitor's id in the report, as the MonitorId column of events and alerts, and as
// the name of its sample table, so all three have to come from here to match.
std::string UrlBenchId(int i) { return "1.SD.900.SubMonitor.Url_" + std::to_string(i + 1); }

// Events and alerts are single tables shared by all monitors and told apart by their MonitorId
// column. Samples carry no id: their place in the vector is the index handed to UrlBenchId.
struct UrlBenchRecords {
    RecordRows events;
    RecordRows alerts;
    std::vector<RecordRows> samples;  // per monitor, newest first
};

// Built at the first call and kept for the rest of the process, so every build and every plain
// read copies from the same rows. The generator has a fixed seed, which gives the same figures
// from one run to the next; adding or reordering a draw changes all the rows after it.
const UrlBenchRecords& Records() {
    static const UrlBenchRecords records = [] {
        UrlBenchRecords r;
        std::mt19937 random(17);
        r.samples.resize(kMonitors);
        for (int m = 0; m < kMonitors; ++m) {
            const std::string id = UrlBenchId(m);
            // Counting down puts the newest row first. Each sample lies 7 seconds into its five
            // minutes, so none falls on a boundary: k = 0 is kStart + 7, and k = 2015 is kStart +
            // 604,507, which is 293 seconds before kEnd.
            for (int k = kSamples - 1; k >= 0; --k) {
                RecordRow row;
                row.emplace("zq_monitortime", UrlBenchTime(kStart + k * 300 + 7));
                // About one sample in forty gets state 3, the others 1; the response time runs
                // from 50 to 449 whatever the state.
                row.emplace("zq_stat", vorn::VariableData(random() % 40 == 0 ? 3 : 1));
                row.emplace("totaltime", vorn::VariableData(50.0 + random() % 400));
                r.samples[m].push_back(std::move(row));
            }
            int state = 1;
            // Walks back from one hour before the end in steps of 3 to 11 hours, so a monitor's
            // events are newest first as well and stay inside the period.
            for (std::int64_t t = kEnd - 3600; t > kStart; t -= 3600 * (3 + random() % 9)) {
                const int next = state == 1 ? 3 : 1;
                RecordRow row;
                row.emplace("MonitorId", vorn::VariableData(id.c_str()));
                row.emplace("CreatTime", UrlBenchTime(t));
                row.emplace("zq_monitortime", UrlBenchTime(t));
                row.emplace("Rollup", vorn::VariableData(state));
                row.emplace("LastRollup", vorn::VariableData(next));
                r.events.push_back(std::move(row));
                // Keeps the chain of states whole going back in time: the newest row has Rollup 1
                // and LastRollup 3, the next older one Rollup 3 and LastRollup 1, so each row's
                // LastRollup is the Rollup of the row before it in time.
                state = next;
            }
            // One alert per day, ten minutes after the day's start as counted from kStart, newest
            // first. The angle brackets in the remark give the page text that HTML would otherwise
            // take for a tag.
            for (int day = 6; day >= 0; --day) {
                RecordRow row;
                row.emplace("MonitorId", vorn::VariableData(id.c_str()));
                row.emplace("SendTime", UrlBenchTime(kStart + day * 86400 + 600));
                row.emplace("zq_monitortime", UrlBenchTime(kStart + day * 86400 + 600));
                row.emplace("Remark", vorn::VariableData("Page answered 503 <twice>"));
                r.alerts.push_back(std::move(row));
            }
        }
        return r;
    }();
    return records;
}

// The records as a read hands them over: a copy per table.
void ReadBenchRecords(const std::string&, const std::string& table, vorn::TimeFace begin,
                      vorn::TimeFace, RecordRows& rows) {
    const UrlBenchRecords& r = Records();
    // Events are handed over only for a read that begins exactly at kStart; with another begin the
    // caller's rows stay as they were. The other tables ignore the time range and are copied
    // whole.
    if (table == "EventLog") {
        if (begin.GetTime() == kStart) rows = r.events;
        return;
    }
    if (table == "AlertReport") {
        rows = r.alerts;
        return;
    }
    for (int m = 0; m < kMonitors; ++m)
        if (table == UrlBenchId(m)) rows = r.samples[m];
}

// Builds a report up to the point where its page can be filled or its chart drawn. Records,
// monitor state and clock all come from the functions set here, so the result depends neither on a
// data host nor on the time of the run.
std::unique_ptr<CUrlCalData> BuildFigures() {
    UrlReportSources sources;
    sources.readRecords = &ReadBenchRecords;
    sources.readState = [](const std::string&, const std::string&, void*&, std::int32_t& state) {
        state = 1;
        return true;
    };
    // The report's present is fixed at one hour after the period's end, so the whole period lies
    // in its past.
    sources.now = [] { return vorn::TimeFace(kEnd + 3600); };
    auto report = std::make_unique<CUrlCalData>(sources);
    for (int m = 0; m < kMonitors; ++m)
        report->AddMonitor(UrlBenchId(m), "Shop page " + std::to_string(m + 1),
                           "http://shop.example/page/" + std::to_string(m + 1));
    report->m_start = vorn::TimeFace(kStart);
    report->m_end = vorn::TimeFace(kEnd);
    report->SetTimeUnit(0);
    report->ComputeSpan();
    report->LoadStateEvents();
    report->LoadAlertInfo();
    return report;
}

void UrlFigures_ours(benchmark::State& state) {
    for (auto _ : state) {
        auto report = BuildFigures();
        const std::string page = report->FillTemplate(
            "%%PIE%%%%URLAVL%%%%URLRESPONSETIME%%%%ALERTINFO%%%%Title%%%%KEEPTIMESPAN%%");
        benchmark::DoNotOptimize(page.size());
    }
    // Counts response-time samples only, not events or alerts. The read benchmark uses the same
    // count, which keeps the two item rates comparable.
    state.SetItemsProcessed(state.iterations() * kMonitors * kSamples);
}

void UrlFigures_read(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t n = 0;
        RecordRows events, alerts;
        ReadBenchRecords("", "EventLog", vorn::TimeFace(kStart), vorn::TimeFace(kEnd), events);
        ReadBenchRecords("", "AlertReport", vorn::TimeFace(kStart), vorn::TimeFace(kEnd), alerts);
        n += events.size() + alerts.size();
        // Each table is copied into a fresh container that is freed before the next one, so the
        // floor includes allocating and releasing the rows.
        for (int m = 0; m < kMonitors; ++m) {
            RecordRows rows;
            ReadBenchRecords("", UrlBenchId(m), vorn::TimeFace(kStart), vorn::TimeFace(kEnd), rows);
            n += rows.size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kMonitors * kSamples);
}

// The process id in the name keeps two runs at the same time out of each other's files. Callers
// remove the folder when they are done, and a later call in the same process makes it again under
// the same name.
std::string BenchFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("console_reports_url_bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The chart control's picture and gnuplot's, turn by turn.
void ComparePictures() {
    // Declared before the report so that it is destroyed after it; the windows below need the
    // display.
    tarvex::display::HeadlessDisplay display(1920, 1080);
    if (!chart::RegisterChartWindowClass()) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "UrlBenchParent";
    RegisterClass(&wc);
    // Created without WS_VISIBLE: it only serves as the parent for the report's chart.
    HWND parent = CreateWindowEx(0, "UrlBenchParent", "bench", WS_POPUP, 0, 0, 800, 600, nullptr,
                                 nullptr, nullptr, nullptr);
    auto report = BuildFigures();
    report->m_hParent = parent;
    const std::string folder = BenchFolder();
    const std::string data = folder + "/series.dat";
    {
        // One block per monitor, its buckets from the last down, as the chart gets them.
        std::ofstream out(data);
        for (const auto& [id, monitor] : report->Monitors()) {
            const auto& starts = report->BucketStarts();
            // The test comes before the decrement, so the unsigned index runs from size - 1 to 0
            // and an empty list is skipped. A bucket with no stored average is written as 0, which
            // gives every series the same number of points.
            for (std::size_t j = starts.size(); j-- > 0;)
                out << starts[j] << ' '
                    << (j < monitor->m_bucketAverages.size() ? monitor->m_bucketAverages[j] : 0)
                    << '\n';
            // With the line end already written this leaves two blank lines, which is how gnuplot
            // separates the data sets that "index i" picks; a single one would only break the line
            // within one set. The stream closes at the end of the enclosing block, before gnuplot
            // reads the file.
            out << "\n\n";
        }
    }
    // Integer division: 100 / 3 = 33, and 33 * 16 + 373 = 901 pixels, so gnuplot draws the picture
    // at the chart's size.
    const int height = (kMonitors / 3) * 16 + 373;
    const std::string terminal = "set terminal pngcairo size 518," + std::to_string(height) + "\n";
    std::ofstream(folder + "/series.gp")
        << terminal << "set output '" << folder << "/gnuplot.png'\nunset key\n"
        << "set xdata time\nset timefmt '%s'\nset format x '%m-%d %H:%M'\n"
        << "plot for [i=0:" << kMonitors - 1 << "] '" << data << "' index i using 1:2 with lines\n";
    // Sets the terminal and plots nothing, so running it costs gnuplot's start-up alone.
    std::ofstream(folder + "/empty.gp") << terminal;
    std::vector<double> ours, theirs;
    for (int turn = 0; turn < kTurns; ++turn) {
        auto start = tarvex_bench::SkinClock::now();
        report->DrawResponseTimeChart(folder + "/ours.png");
        ours.push_back(tarvex_bench::MillisecondsSince(start));
        start = tarvex_bench::SkinClock::now();
        // Start-up is measured anew in each turn, next to the plot it is subtracted from. If
        // gnuplot fails here or below, this turn's own time is already stored without a partner,
        // and the unequal sizes keep the comparison from being printed.
        if (!tarvex_bench::RunGnuplot(folder + "/empty.gp")) break;
        const double startup = tarvex_bench::MillisecondsSince(start);
        start = tarvex_bench::SkinClock::now();
        if (!tarvex_bench::RunGnuplot(folder + "/series.gp")) break;
        // Clamped at 0 because noise can make a start-up longer than the plot run that follows it.
        theirs.push_back(std::max(0.0, tarvex_bench::MillisecondsSince(start) - startup));
    }
    DestroyWindow(parent);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (theirs.size() == ours.size())
        tarvex_bench::PrintComparison("UrlResponsePicture100", ours, "ms", "gnuplot", theirs, "ms");
}

// The report written whole (charts and index.html) below a program folder of its own, then its
// index.html shown by the HTML view: the first frame and the page-down frames, turn by turn.
void ShowIndexPage() {
    namespace fs = std::filesystem;
    const fs::path program = fs::path(BenchFolder()) / "program";
    std::error_code ec;
    fs::create_directories(program / "Report", ec);
    fs::copy(fs::path(TARVEX_BENCH_PROGRAM_FOLDER) / "Report" / "urlreport",
             program / "Report" / "urlreport", fs::copy_options::recursive, ec);
    // Set before the report is built and written, so that its files go below the temporary folder
    // and not the real program folder.
    tarvex::set_program_folder(program.string() + "/");
    tarvex::display::HeadlessDisplay display(1920, 1080);
    if (!chart::RegisterChartWindowClass() || !RegisterBrowserWindowClass()) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "UrlBenchParent";
    RegisterClass(&wc);  // once per process: the picture comparison may have made it
    HWND parent = CreateWindowEx(0, "UrlBenchParent", "bench", WS_POPUP, 0, 0, 800, 600, nullptr,
                                 nullptr, nullptr, nullptr);
    auto report = BuildFigures();
    report->m_hParent = parent;
    const bool written = report->WriteReport() == 1;
    DestroyWindow(parent);
    const std::string index = (fs::path(report->OutputFolder()) / "index.html").string();
    // Unlike the report's parent this window is visible, since a hidden one gets no paint and
    // there would be no frame to time.
    const HWND view = CreateWindowEx(0, kBrowserWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 1920,
                                     1080, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> first, scroll, worst, rest;
    bool ok = written;
    for (int turn = 0; ok && turn < kTurns; ++turn) {
        // Each turn starts from a blank page with an empty message queue, so no work left from the
        // turn before falls into the first-frame time.
        BrowserNavigate(view, "about:blank");
        UpdateWindow(view);
        display.PumpUntilIdle();
        auto start = tarvex_bench::SkinClock::now();
        ok = BrowserNavigate(view, index);
        // Paints at once instead of waiting for the queue, so the time ends with the first frame
        // drawn; the pump that follows is timed apart as the rest.
        UpdateWindow(view);
        first.push_back(tarvex_bench::MillisecondsSince(start));
        start = tarvex_bench::SkinClock::now();
        display.PumpUntilIdle();  // the rest of a long page is read when the queue gets to it
        rest.push_back(tarvex_bench::MillisecondsSince(start));
        // A row of cells per monitor in each of the report's tables.
        ok = ok && BrowserFindElements(view, "td").size() >= static_cast<std::size_t>(kMonitors);
        std::vector<double> steps;
        for (int step = 0; ok && step < kScrollSteps; ++step) {
            const int before = BrowserScrollY(view);
            start = tarvex_bench::SkinClock::now();
            // Sent, not posted, so the scroll is done on return, and the update then paints it
            // within the same timing. The time is stored before the position is compared, so the
            // press that finds the end is among the steps too.
            SendMessage(view, WM_KEYDOWN, VK_NEXT, 0);
            UpdateWindow(view);
            steps.push_back(tarvex_bench::MillisecondsSince(start));
            if (BrowserScrollY(view) == before) break;  // the end
        }
        // The page must have moved at least once; one that fits the window whole counts as not
        // shown.
        ok = ok && BrowserScrollY(view) > 0 && !steps.empty();
        if (!ok) break;
        std::sort(steps.begin(), steps.end());
        // One median per turn goes into scroll and one maximum into worst. With all 40 steps taken
        // this is element 20, the upper of the two middle values.
        scroll.push_back(steps[steps.size() / 2]);
        worst.push_back(steps.back());
    }
    DestroyWindow(view);
    display.PumpUntilIdle();
    fs::remove_all(program.parent_path(), ec);
    // One failed turn, or a report that was not written, drops all the figures, including those of
    // turns that went well.
    if (!ok) {
        std::fprintf(stderr, "console_reports_url_bench: the report's index.html was not shown\n");
        return;
    }
    tarvex_bench::PrintAgainstBudget("UrlIndexView first frame, 1920x1080", first, "ms", "budget",
                                     kFirstFrameMs);
    tarvex_bench::PrintAgainstBudget("UrlIndexView page-down frame (median)", scroll, "ms",
                                     "budget", kFrameBudgetMs);
    tarvex_bench::PrintAgainstBudget("UrlIndexView page-down frame (slowest)", worst, "ms",
                                     "budget", kFrameBudgetMs);
    const tarvex_bench::Spread whole = tarvex_bench::SpreadOf(rest);
    std::printf(
        "UrlIndexView rest of the page read after the first frame: %.0f ms (%.0f-%.0f), "
        "no goal\n",
        whole.median, whole.min, whole.max);
}

// Runs during static initialisation, so the benchmarks are registered before main starts.
const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "UrlReport100x7d", {{"ours", UrlFigures_ours}, {"read", UrlFigures_read}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    // The figures within four times the cost of handing over their records.
    tarvex_bench::SetGoal("UrlReport100x7d", "read", 0.25);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    // Set before any report is built, so local times and day boundaries come out the same on every
    // machine.
    setenv("TZ", "UTC", 1);
    return tarvex_bench::RunComparisons(argc, argv, [] {
        ComparePictures();
        ShowIndexPage();
    });
}
