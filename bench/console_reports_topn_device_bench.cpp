// The TopN device report: its computation over 1k devices of 10 monitors with seven days of
// hourly records each (the values of three indicators by average, then the ranking) against a
// plain reader draining the same records (the floor); and the chooser's "ticked first" over
// 10k indicator rows on a 1920 x 1080 desktop (the row moves and the list's repaint) against the
// 16 ms frame budget; and page 122 showing 10k and 100k ranked devices (its list built from the
// samples, then a repaint and a wheel step at the list's middle) against its goals (1 s, 16 ms).
// The ranking alone sorts 100k unsorted samples against a stable sort of their bare numbers.
// TARVEX_BENCH_SMALL=1 runs 40 devices, 5k samples to sort, 1k chooser rows and pages of 1k and 5k
// rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "bench_timing.h"
#include "console/data/data_host.h"
#include "console/data/record_row.h"
#include "console/reports/topndevice/topn_deivce_detail_view.h"
#include "console/reports/topndevice/topn_device_chooser_rules.h"
#include "console/reports/topndevice/topn_device_item.h"
#include "console/reports/topndevice/topn_device_ranking.h"
#include "console/reports/topndevice/topn_device_sample.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin_session.h"

namespace {

constexpr int kMonitorsPerDevice = 10;
// One record an hour for a week, 168 per monitor.
constexpr int kHours = 7 * 24;
// Distinct record sets, shared by the monitors (device d's monitor m reads set (10d + m) % 97), so
// the generated records stay small while the devices' values differ.
constexpr int kRecordSets = 97;

bool Small() {
    const char* small = std::getenv("TARVEX_BENCH_SMALL");
    return small != nullptr && *small == '1';
}

int Devices() { return Small() ? 40 : 1000; }

// Built once, on the first call, and shared from then on. The seed is fixed, so every run and both
// sides of the comparison read the same records.
const std::vector<RecordRows>& RecordSets() {
    static const std::vector<RecordRows> sets = [] {
        std::vector<RecordRows> out(kRecordSets);
        std::uint32_t seed = 12345;
        for (RecordRows& rows : out)
            for (int h = 0; h < kHours; ++h) {
                // A linear congruential step; the unsigned arithmetic wraps modulo 2^32, which is
                // well defined.
                seed = seed * 1103515245u + 12345u;
                RecordRow row;
                // Records run from newest to oldest, an hour apart. Usage falls between 0.00 and
                // 99.99 and load between 0 and 976.
                row["zq_monitortime"].SetInt64(1798624800 - 3600ll * h);
                row["usage"].SetDouble(static_cast<double>(seed % 10000) / 100.0);
                row["load"].SetInt(static_cast<std::int32_t>(seed % 977));
                rows.push_back(std::move(row));
            }
        return out;
    }();
    return sets;
}

// Device 9's monitor 7 gives 97 % 97 = 0 and so shares its set with device 0's monitor 0. Devices
// 97 apart read the same sets throughout.
const RecordRows& MonitorRecords(int device, int monitor) {
    return RecordSets()[static_cast<std::size_t>((device * kMonitorsPerDevice + monitor) %
                                                 kRecordSets)];
}

// Monitors 0-4 of a device are processors, 5-9 pings.
const char* MonitorType(int monitor) { return monitor < 5 ? "Cpu" : "Ping"; }

// Two indicators apply to processors and one to pings, and the ranking goes by processor usage.
// Rank_ours, its check on the number of values and the detail page all rely on this list and its
// order.
TopNDeviceItem MakeDefinition() {
    TopNDeviceItem item;
    item.title = "Busiest";
    item.count = 20;
    item.calc = 0;
    item.sort = 1;
    item.lstMonitor.push_back(
        std::make_unique<MonitorIndicate>(MonitorIndicate{0, "Cpu", "usage"}));
    item.lstMonitor.push_back(std::make_unique<MonitorIndicate>(MonitorIndicate{1, "Cpu", "load"}));
    item.lstMonitor.push_back(
        std::make_unique<MonitorIndicate>(MonitorIndicate{2, "Ping", "load"}));
    *item.sortMonitor = MonitorIndicate{0, "Cpu", "usage"};
    return item;
}

// Times the whole computation: a sample is allocated for each device, its ten monitors' records
// are added, and then the samples are ranked.
void Rank_ours(benchmark::State& state) {
    const TopNDeviceItem definition = MakeDefinition();
    const int devices = Devices();
    std::size_t values = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TopNDeviceSample>> samples;
        samples.reserve(static_cast<std::size_t>(devices));
        for (int d = 0; d < devices; ++d) {
            auto sample = std::make_unique<TopNDeviceSample>();
            sample->id = "1.SD." + std::to_string(d);
            for (int m = 0; m < kMonitorsPerDevice; ++m)
                topn_device::AddMonitorValues(*sample, definition, MonitorType(m),
                                              MonitorRecords(d, m));
            samples.push_back(std::move(sample));
        }
        topn_device::SortSamples(samples, definition.sort);
        // Reset on each pass, so the check after the loop sees one pass's total and not the sum of
        // all passes.
        values = 0;
        for (const auto& sample : samples) values += sample->values.size();
        benchmark::DoNotOptimize(samples.data());
    }
    // Five processors with two indicators and five pings with one make 15 values a device: 600 for
    // the small run's 40 devices, 15000 for 1000. A computation that skipped values would
    // otherwise just look fast.
    if (values != static_cast<std::size_t>(devices) * 15) state.SkipWithError("values missing");
    // Items are records, 1000 * 10 * 168 = 1680000 a pass in the full run. Rank_drain counts the
    // same way, so the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * devices * kMonitorsPerDevice * kHours);
}

// The floor: every record of every monitor read once, the fields the definition's indicators of
// its type name (a processor's two, a ping's one) summed.
void Rank_drain(benchmark::State& state) {
    const int devices = Devices();
    for (auto _ : state) {
        double sum = 0;
        for (int d = 0; d < devices; ++d)
            for (int m = 0; m < kMonitorsPerDevice; ++m)
                for (const RecordRow& row : MonitorRecords(d, m)) {
                    // Usage is read for the processors alone, while load is read for both types,
                    // just as the definition's indicators ask.
                    if (m < 5)
                        if (const auto usage = row.find("usage"); usage != row.end())
                            sum += usage->second.GetDouble();
                    if (const auto load = row.find("load"); load != row.end())
                        sum += load->second.GetInt();
                }
        // Makes the sum count as used; without it the compiler could drop the reading loop
        // altogether.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * devices * kMonitorsPerDevice * kHours);
}

// The ranking alone over 100k unsorted samples against sorting their plain numbers stably.
int SortSamplesCount() { return Small() ? 5000 : 100000; }

// Both sorting benchmarks call this and get the same numbers, since the seed is fixed. They lie
// between 0 and about 142857.
std::vector<double> UnsortedNumbers() {
    std::vector<double> numbers;
    std::uint32_t seed = 4242;
    for (int i = 0; i < SortSamplesCount(); ++i) {
        seed = seed * 1103515245u + 12345u;
        numbers.push_back(static_cast<double>(seed % 1000003) / 7.0);
    }
    return numbers;
}

void Sort_ours(benchmark::State& state) {
    const std::vector<double> numbers = UnsortedNumbers();
    for (auto _ : state) {
        // The samples are made anew on each pass with the clock stopped: sorting works in place,
        // so from the second pass on the input would already be in order.
        state.PauseTiming();
        std::vector<std::unique_ptr<TopNDeviceSample>> samples;
        samples.reserve(numbers.size());
        for (double number : numbers) {
            auto sample = std::make_unique<TopNDeviceSample>();
            sample->sortValue.SetDouble(number);
            // Marks the number as present, next to the value itself.
            sample->hasSortValue = 1;
            samples.push_back(std::move(sample));
        }
        state.ResumeTiming();
        // The direction is the one MakeDefinition uses; the plain side sorts with std::greater,
        // largest first, to match.
        topn_device::SortSamples(samples, 1);
        benchmark::DoNotOptimize(samples.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(numbers.size()));
}

void Sort_plain(benchmark::State& state) {
    const std::vector<double> numbers = UnsortedNumbers();
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy each time, so that stable_sort never meets numbers it has already sorted.
        std::vector<double> copy = numbers;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), std::greater<double>());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(numbers.size()));
}

// The initialiser runs before main, so the benchmarks are registered by the time RunComparisons
// looks for them.
const bool g_registered = [] {
    // Generates the records now; otherwise the first timed pass to ask for them would pay for it.
    RecordSets();
    auto shape = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    tarvex_bench::RegisterInTurns("TopNDevice1kx10x7d",
                                  {{"ours", Rank_ours}, {"drain", Rank_drain}}, shape);
    // Within 4x of only draining the records: the average copies each value it counts.
    tarvex_bench::SetGoal("TopNDevice1kx10x7d", "drain", 0.25);
    tarvex_bench::RegisterInTurns("TopNDeviceSort100k",
                                  {{"ours", Sort_ours}, {"plain", Sort_plain}}, shape);
    // The samples sit behind pointers and tagged values: within 10x of sorting bare numbers.
    tarvex_bench::SetGoal("TopNDeviceSort100k", "plain", 0.1);
    return true;
}();

// ---- The chooser's "ticked first" ----------------------------------------------------------

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr double kFrameBudgetMs = 16.0;

// Fills a list with random ticks, then times reading the ticks, moving the ticked rows up and
// repainting. Each turn checks afterwards that the order came out right.
void RunTickedFirst() {
    const int rows = Small() ? 1000 : 10000;
    tarvex_bench::SkinSession session("console_reports_topn_device_bench", kWidth, kHeight);
    CWnd owner;
    owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                   kHeight, nullptr, nullptr);
    std::vector<double> times;
    for (int turn = 0; turn < kTurns; ++turn) {
        // A new list each turn, because the swaps leave the old one already ordered.
        CDSListCtrl list;
        // The window class has to be registered before Create can use it.
        CDSListCtrl::RegisterDSListCtrlClass();
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | 1 | 8, CRect(0, 0, 500, 700), &owner, 4261);
        list.InsertColumn(0, "", LVCFMT_LEFT, 50);
        list.InsertColumn(1, "Monitor type", LVCFMT_LEFT, 200);
        list.InsertColumn(2, "Value", LVCFMT_LEFT, 250);
        // Every turn has its own seed and so its own pattern of ticks.
        std::uint32_t seed = 777u + static_cast<std::uint32_t>(turn);
        for (int r = 0; r < rows; ++r) {
            const int row = list.InsertItem(r, "");
            seed = seed * 1103515245u + 12345u;
            // The tick comes from bit 16, not the lowest bit: with an odd multiplier and an odd
            // increment the lowest bit simply flips on each step, which would tick exactly every
            // other row.
            list.SetCheck(row, 0, (seed >> 16) % 2 == 0 ? 1 : 0);
            list.SetItemText(row, 1, ("Type " + std::to_string(r / 20)).c_str());
            list.SetItemText(row, 2, ("Value " + std::to_string(r)).c_str());
            list.SetItemData(row, r);
        }
        // Paints the filled list before the clock starts, leaving only the reordering to be timed.
        session.Pump();
        const auto start = tarvex_bench::SkinClock::now();
        std::vector<bool> ticked;
        ticked.reserve(static_cast<std::size_t>(rows));
        // All ticks are read before the first swap, as the swaps are worked out from the starting
        // order.
        for (int r = 0; r < rows; ++r) ticked.push_back(list.GetCheck(r, 0) == 1);
        // The pairs are applied in the order given. RDW_UPDATENOW below paints before the call
        // returns, so the repaint falls within the measured time.
        for (const auto& [a, b] : topn_chooser::TickedToTopSwaps(ticked)) list.SwapItems(a, b);
        ::RedrawWindow(list.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        times.push_back(tarvex_bench::MillisecondsSince(start));
        // Ticks of 1, 1, 0, 1 give a first unticked row of 2, and the tick in row 3 is then a
        // miss. If all rows are ticked this stays at `rows` and the second loop does not run.
        int firstUnticked = rows;
        for (int r = 0; r < rows && firstUnticked == rows; ++r)
            if (list.GetCheck(r, 0) != 1) firstUnticked = r;
        for (int r = firstUnticked; r < rows; ++r)
            if (list.GetCheck(r, 0) == 1) {
                tarvex_bench::Misses().push_back("ticked first left a ticked row below");
                // One misplaced row is enough, so a turn adds at most one miss.
                break;
            }
        list.DestroyWindow();
        session.Pump();
    }
    owner.DestroyWindow();
    session.Pump();
    const std::string name = "TopNDeviceChooserTickedFirst" + std::to_string(rows / 1000) + "k";
    tarvex_bench::PrintAgainstBudget(name, times, "ms", "frame budget", kFrameBudgetMs);
}

// ---- Page 122 with many ranked devices -----------------------------------------------------

// The local tree file describing the processor type the page's columns need.
class DetailHost : public CDataHost {
public:
    void* treeFile = reinterpret_cast<void*>(-1);
    // Returns the member itself by reference, so the page sees the handle that ARB_OpenFile stored
    // in it.
    void*& GetLocalTreeFile() override { return treeFile; }
};

bool PutTreeKey(void* file, const std::string& path,
                const std::vector<std::pair<std::string, std::string>>& props) {
    void* key = reinterpret_cast<void*>(-1);
    // If PluginData does not open, it is opened in the other mode, closed, and opened again in the
    // mode used for the rest of the function.
    if (ARB_OpenKey(file, key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, "PluginData", "", 1) != 1) return false;
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, "PluginData", "", 8) != 1) return false;
    }
    std::string prefix;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        // For the last part `end` is npos, and as a length that takes the rest of the path.
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        const std::string next = prefix.empty() ? part : prefix + "\\" + part;
        // Goes down one level at a time. If the next level does not open, the key is put back on
        // its parent and the part is appended there.
        if (ARB_ReopenSubKey(key, next, 8) != 1 &&
            (ARB_ReopenSubKey(key, prefix, 8) != 1 || ARB_AppendSubKey(key, part) != 1))
            return false;
        prefix = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Appending a part does not by itself mean that the key stands on it, so the full path is
    // opened before any property is written.
    bool done = ARB_ReopenSubKey(key, path, 8) == 1;
    for (const auto& [name, text] : props) {
        vorn::VariableData value(text.c_str());
        // `done` comes first in the condition, so nothing more is written after the first failure.
        done = done && ARB_AppendProperty(key, name, value) == 1;
    }
    ARB_CloseARBHandle(key);
    return done;
}

struct DetailTimes {
    double fill = 0, repaint = 0, wheel = 0;
    int rows = 0, columns = 0;
};

// Makes the page and its samples outside the clock, then times the showing, the repaint and the
// wheel steps. The page is destroyed at the end, so every turn starts from an empty one.
DetailTimes RunDetailPage(tarvex_bench::SkinSession& session, CWnd& owner, int devices) {
    DetailTimes t;
    CTopNDeivceDetailView page;
    page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &owner, 122);
    session.Pump();
    auto computed = std::make_unique<TopNDeviceItem>(MakeDefinition());
    // The definition asks for 20 devices; here all of them are wanted as rows, which the caller
    // checks.
    computed->count = devices;
    std::vector<std::unique_ptr<TopNDeviceSample>> samples;
    samples.reserve(static_cast<std::size_t>(devices));
    std::uint32_t seed = 4242;
    for (int d = 0; d < devices; ++d) {
        auto sample = std::make_unique<TopNDeviceSample>();
        sample->id = "1.SD." + std::to_string(d);
        sample->name = "Server " + std::to_string(d);
        // Two processors: two values of each of the type's two indicators.
        for (int m = 0; m < 2; ++m)
            for (std::size_t i = 0; i < 2; ++i) {
                auto value = std::make_unique<TopNDeviceValue>();
                // A plain pointer into the definition's list. It stays valid when `computed` is
                // moved below, because moving the unique_ptr leaves the objects where they are.
                value->indicator = computed->lstMonitor[i].get();
                value->name = value->indicator->returnName;
                seed = seed * 1103515245u + 12345u;
                // Indicator 0 is usage, a double, and indicator 1 is load, an integer, in line
                // with the zqdatatype values in the tree file.
                if (i == 0)
                    value->value.SetDouble(static_cast<double>(seed % 10000) / 100.0);
                else
                    value->value.SetInt(static_cast<std::int32_t>(seed % 977));
                sample->values.push_back(std::move(value));
            }
        samples.push_back(std::move(sample));
    }
    const auto start = tarvex_bench::SkinClock::now();
    // Ownership of the definition and the samples passes to the page together, so neither may be
    // used here afterwards.
    page.ShowComputed(std::move(computed), std::move(samples));
    session.Pump();
    t.fill = tarvex_bench::MillisecondsSince(start);
    CDSListCtrl& list = page.List();
    t.rows = list.GetItemCount();
    t.columns = list.GetColumnCount();
    const tarvex_bench::ListFrameTimes frames =
        tarvex_bench::TimeListFramesAtMiddle(session, list, kWidth / 2, kHeight - 100);
    t.repaint = frames.repaint;
    t.wheel = frames.wheel;
    int step = 0;
    // The wheel turns down and up by turns, which keeps the list near its middle while the median
    // of nine steps is taken.
    t.wheel = tarvex_bench::MedianMs(9, [&] {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120),
                         MAKELPARAM(kWidth / 2, kHeight - 100));
        session.Pump();
    });
    page.DestroyWindow();
    session.Pump();
    return t;
}

void RunDetailPages() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "topn_device_bench_tree").string();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    DetailHost host;
    const std::string path = folder + "/template.arb";
    // The conditions stop at the first failure, so no key is written to a file that did not open.
    // After a failure the pages are not run at all, since their columns need these descriptions.
    if (ARB_OpenFile(path.c_str(), host.treeFile, 1) != 1 ||
        !PutTreeKey(host.treeFile, "Cpu", {{"zqlabel", "Processor"}}) ||
        !PutTreeKey(host.treeFile, "Cpu\\Output\\usage",
                    {{"zqlabel", "Usage"}, {"zqdatatype", "double"}, {"zqunit", "%"}}) ||
        !PutTreeKey(host.treeFile, "Cpu\\Output\\load",
                    {{"zqlabel", "Load"}, {"zqdatatype", "int32"}})) {
        tarvex_bench::Misses().push_back("page 122: the tree file was not made");
        return;
    }
    // Set only once the tree file is complete, as the page takes its columns from there.
    SetDataHost(&host);
    {
        tarvex_bench::SkinSession session("console_reports_topn_device_bench", kWidth, kHeight);
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                       kHeight, nullptr, nullptr);
        const std::vector<int> sizes =
            Small() ? std::vector<int>{1000, 5000} : std::vector<int>{10000, 100000};
        for (int devices : sizes) {
            std::vector<double> fill, repaint, wheel;
            for (int turn = 0; turn < 3; ++turn) {
                const DetailTimes t = RunDetailPage(session, owner, devices);
                // Every device a row; the device column and two numbered columns of each of
                // the processor's two indicators (the ping's has no values).
                if (t.rows != devices || t.columns != 5)
                    tarvex_bench::Misses().push_back("page 122: rows or columns missing");
                fill.push_back(t.fill);
                repaint.push_back(t.repaint);
                wheel.push_back(t.wheel);
            }
            const std::string size = std::to_string(devices / 1000) + "k";
            tarvex_bench::PrintAgainstBudget("TopNDevicePageFill" + size, fill, "ms", "goal",
                                             1000.0);
            tarvex_bench::PrintAgainstBudget("TopNDevicePageRepaint" + size, repaint, "ms",
                                             "frame budget", kFrameBudgetMs);
            tarvex_bench::PrintAgainstBudget("TopNDevicePageWheel" + size, wheel, "ms",
                                             "frame budget", kFrameBudgetMs);
        }
        owner.DestroyWindow();
        session.Pump();
    }
    // The session has ended by now. The host is withdrawn before its file handle is closed, and
    // the folder is removed after that.
    SetDataHost(nullptr);
    ARB_CloseARBFHandle(host.treeFile);
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

int main(int argc, char** argv) {
    // The two page measurements run one after the other, each within a session of its own.
    return tarvex_bench::RunComparisons(argc, argv, [] {
        RunTickedFirst();
        RunDetailPages();
    });
}
