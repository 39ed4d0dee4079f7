// The TopN ranking: 5k and 20k monitors with seven days of hourly records each (generated here,
// in memory) ranked by their average against a plain loop draining the same records (the floor:
// every record read once, its value added), and the stable sort of 20k results against the
// exchange sort it replaced, both giving the same order.
//
// The TopN report page (page 47) on a 1920 x 1080 headless desktop with 10k and 100k ranked
// monitors of a generated document: the fill (list rows and chart bars, with the frame) against
// its goal of 1 s and against Qt 5's QTableWidget taking the same texts; a repaint, a wheel step
// and the bar's thumb dragged at the list's middle against the 16 ms budget and against the same
// on the QTableWidget (console_reports_peer.cpp: Qt's headers and the platform's never meet in
// one translation unit); the chart's repaint with 10k bars against a Qt 5 Charts QBarSeries of the
// same values; the chart saved as a GIF against gnuplot's gif terminal drawing the same 10k bars
// (its start-up, a run that only opens the terminal, taken off); the process's peak memory.
// Page figures are taken in five turns, the sides interleaved.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "chart/chart.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/topn/hq_topn_report_view.h"
#include "console/reports/topn/topn_data.h"
#include "console/reports/topn/topn_ranking.h"
#include "console_reports_peer.h"
#include "gnuplot_run.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"

namespace {

constexpr int kHours = 7 * 24;

// One monitor's hourly records, newest first as the log database answers, states 1-3 and now and
// then a record without a value.
std::vector<RecordRows> MakeMonitors(int count) {
    // The fixed seed gives the same records in each run, so figures of different runs stay
    // comparable.
    std::mt19937 random(75);
    std::vector<RecordRows> monitors(static_cast<std::size_t>(count));
    for (RecordRows& rows : monitors)
        for (int h = 0; h < kHours; ++h) {
            RecordRow row;
            vorn::VariableData time;
            // Hour 0 is the newest record at 1800000000 and hour 167, the last, lies 601200
            // seconds before it.
            time.SetTimeFace(vorn::TimeFace(1'800'000'000 - h * 3600));
            row["zq_monitortime"] = time;
            row["zq_stat"] = vorn::VariableData(static_cast<int>(1 + random() % 3));
            // About one record in sixteen gets no "usage" key at all, so readers have to look the
            // key up instead of relying on it. The others hold 0.0 to 99.9 in steps of 0.1.
            if (random() % 16 != 0)
                row["usage"] = vorn::VariableData(static_cast<double>(random() % 1000) / 10.0);
            row["name"] = vorn::VariableData("probe");
            rows.push_back(std::move(row));
        }
    return monitors;
}

// The first call builds both sets, whichever count it asks for, and later calls share them. Any
// count other than 5000 gets the set of 20000, so a new size needs its own set here. Both callers
// fetch the set before their timed loop, which keeps the generation out of the figures.
const std::vector<RecordRows>& Monitors(int count) {
    static std::vector<RecordRows> five = MakeMonitors(5000);
    static std::vector<RecordRows> twenty = MakeMonitors(20000);
    return count == 5000 ? five : twenty;
}

// Times the whole path from records to order: each monitor's records are copied and reduced to one
// result, then the results are sorted.
void Rank_ours(benchmark::State& state, int count) {
    const std::vector<RecordRows>& monitors = Monitors(count);
    CReturn usage;
    usage.m_strName = "usage";
    CReturn name;
    name.m_strName = "name";
    const std::list<CReturn*> returns = {&usage, &name};
    const TopNMode mode{false, false, 1, "usage"};
    for (auto _ : state) {
        // The sort rearranges plain pointers while this vector keeps the results alive. Both are
        // made anew in each iteration, so allocating and freeing the results is part of the
        // measured time.
        std::vector<std::unique_ptr<TopNResult>> owned;
        std::vector<TopNResult*> results;
        owned.reserve(monitors.size());
        for (const RecordRows& rows : monitors) {
            // The ranking takes each monitor's records as a read hands them over.
            RecordRows records = rows;
            owned.push_back(ComputeTopNResult("m", records, returns, mode));
            results.push_back(owned.back().get());
        }
        SortTopNResults(results);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The floor for Rank_ours: it makes the same copy of the records inside the timed loop, so the two
// differ only in the work done on them.
void Rank_drain(benchmark::State& state, int count) {
    const std::vector<RecordRows>& monitors = Monitors(count);
    for (auto _ : state) {
        double total = 0;
        for (const RecordRows& rows : monitors) {
            RecordRows records = rows;  // the same copy a read makes
            for (const RecordRow& row : records) {
                const auto it = row.find("usage");
                // A record without the key adds nothing to the sum.
                if (it != row.end()) total += it->second.GetDouble();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// With 20000 results and only 5000 possible values, equal values are certain, so the order of
// equals matters in the comparison of the sorts. The seed is fixed, so both sort benchmarks work
// on the same sequence of values.
std::vector<std::unique_ptr<TopNResult>> MakeResults() {
    std::mt19937 random(7);
    std::vector<std::unique_ptr<TopNResult>> results;
    for (int i = 0; i < 20000; ++i) {
        results.push_back(std::make_unique<TopNResult>());
        results.back()->m_dValue = static_cast<double>(random() % 5000);
    }
    return results;
}

// Each pass carries the smallest remaining value to the front: {3, 1, 2} becomes {1, 3, 2}, then
// {1, 2, 3}. The strict comparison never swaps equals, so the sort is stable. It does not stop
// early, so 20000 results take about 200 million comparisons. An empty vector never enters the
// outer loop, so size() - 1 is not evaluated for it.
void ExchangeSort(std::vector<TopNResult*>& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = v.size() - 1; j > i; --j)
            if (v[j - 1]->m_dValue > v[j]->m_dValue) std::swap(v[j - 1], v[j]);
}

void Sort_ours(benchmark::State& state) {
    static const auto owned = MakeResults();
    std::vector<TopNResult*> base;
    for (const auto& r : owned) base.push_back(r.get());
    for (auto _ : state) {
        // Sorting works in place, so each iteration starts from a fresh copy. Without it, later
        // iterations would sort input that is already in order.
        std::vector<TopNResult*> v = base;
        SortTopNResults(v);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

void Sort_exchange(benchmark::State& state) {
    static const auto owned = MakeResults();
    std::vector<TopNResult*> base;
    for (const auto& r : owned) base.push_back(r.get());
    std::vector<TopNResult*> ours = base;
    // The expected order is worked out once, before the timed loop.
    SortTopNResults(ours);
    for (auto _ : state) {
        std::vector<TopNResult*> v = base;
        ExchangeSort(v);
        // Compares the pointers, not the values, so two equal results in swapped places also count
        // as a difference.
        if (v != ours) state.SkipWithError("the orders differ");
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}

// Initialising this constant registers the benchmarks before main runs, so they are in place when
// main starts the comparisons. The value itself only gives the initialiser something to return.
const bool g_registered = [] {
    using tarvex_bench::RegisterInTurns;
    auto shape = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    for (int count : {5000, 20000}) {
        const std::string name = "TopNRank" + std::to_string(count / 1000) + "k";
        // The count is captured by value because the benchmarks run long after this loop variable
        // is gone.
        RegisterInTurns(name,
                        {{"ours", [count](benchmark::State& s) { Rank_ours(s, count); }},
                         {"drain", [count](benchmark::State& s) { Rank_drain(s, count); }}},
                        shape);
        // Within 2x of draining the records.
        tarvex_bench::SetGoal(name, "drain", 0.5);
    }
    // One iteration per run, since a single pass of the exchange sort is already quadratic in
    // 20000 results.
    RegisterInTurns(
        "TopNSort20k", {{"ours", Sort_ours}, {"exchange", Sort_exchange}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::SetGoal("TopNSort20k", "exchange", 10.0);
    return true;
}();

// ---- The TopN report page ------------------------------------------------------------------

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using PageClock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPageTurns = 5;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kBars = 10000;

// Device numbers run on across the groups. Monitor 12345 becomes
// 1.SG.3.SD.1235.SubMonitor.Probe_6: 12345 / 5000 + 1 = 3, 12345 / 10 + 1 = 1235 and 12345 % 10 +
// 1 = 6.
std::string PageMonitorId(int i) {
    return "1.SG." + std::to_string(i / 5000 + 1) + ".SD." + std::to_string(i / 10 + 1) +
           ".SubMonitor.Probe_" + std::to_string(i % 10 + 1);
}

// The application's document with `monitors` monitors: groups of 500 devices of 10 monitors.
std::vector<std::unique_ptr<CCommObj>> GenerateDocument(int monitors) {
    // Starts from a new application instance, so that the objects of the previous size do not stay
    // in the document.
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    // This vector owns the objects and the document is handed their addresses, so the caller has
    // to keep it while pages work on the document.
    std::vector<std::unique_ptr<CCommObj>> made;
    const auto add = [&](const std::string& id, int kind, const std::string& name) {
        made.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *made.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        if (kind == 1) object.SetProp("", "zqpluginname", false, PropertyValue("Probe"));
        document.SetCommObj(id, &object);
    };
    // Device and group ids are cut from the monitor's own id, so the three levels agree by
    // construction. A parent is added just before its first child: i = 5000 adds group 1.SG.2,
    // then device 1.SG.2.SD.501, then the monitor. For 10000 monitors that makes 2 groups and 1000
    // devices.
    for (int i = 0; i < monitors; ++i) {
        const std::string monitor = PageMonitorId(i);
        const std::string device = monitor.substr(0, monitor.find(".SubMonitor."));
        const std::string group = device.substr(0, device.rfind(".SD."));
        if (i % 5000 == 0) add(group, 3, "Group " + std::to_string(i / 5000 + 1));
        if (i % 10 == 0) add(device, 2, "Server " + std::to_string(i / 10 + 1));
        add(monitor, 1, "Probe " + std::to_string(i % 10 + 1));
    }
    // The tree is built once, after the last object is in the document.
    document.BuildObjectTree();
    return made;
}

// Ranked results of every monitor: availability ratios, highest first.
std::vector<std::unique_ptr<TopNResult>> RankedResults(int monitors) {
    std::mt19937 random(47);
    std::vector<std::unique_ptr<TopNResult>> results;
    for (int i = 0; i < monitors; ++i) {
        results.push_back(std::make_unique<TopNResult>());
        results.back()->m_strMonitorId = PageMonitorId(i);
        // Gives 0.00 to 100.00 in steps of 0.01.
        results.back()->m_dValue = static_cast<double>(random() % 10001) / 100.0;
    }
    // A stable sort keeps equal ratios in monitor order, so the ranking is fully determined by the
    // seed. Ties are certain at 100000 results, which share 10001 possible values.
    std::stable_sort(results.begin(), results.end(),
                     [](const auto& a, const auto& b) { return a->m_dValue > b->m_dValue; });
    return results;
}

// The process id keeps runs at the same time apart. Creating a folder that exists is no error, so
// repeated calls simply return the same path.
std::string PageFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("console_reports_bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// The figures of one turn in milliseconds. The bars and gif figures stay 0 when the chart is not
// measured, and listed lets RunReportPage check that the list took every result.
struct PageTimes {
    double fill = 0, repaint = 0, wheel = 0, thumb = 0, bars = 0, gif = 0;
    int listed = 0;
};

// Holds a report page that runs without a user: the clock stands still, progress goes nowhere and
// the question for a GIF path is answered at once. The window lives as long as this object, so
// each MeasurePage call works on a new page.
class ReportPage {
public:
    ReportPage(CWnd& owner, CTopNData& definition) {
        // The hooks are set before the window is created and the definition shown, so both steps
        // already find them in place.
        page.m_now = [] { return std::int64_t{1'800'000'000}; };
        page.m_progress = [](int, unsigned) {};
        page.m_chooseGifPath = [](const std::string&, std::string& path) {
            path = PageFolder() + "/topn.gif";
            return true;
        };
        page.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &owner,
                      0);
        page.ShowDefinition(&definition);
    }
    ~ReportPage() {
        if (page.m_hWnd != nullptr) page.DestroyWindow();
    }
    CHqTopNReportView page;
};

// The steps build on each other: the fill is timed on a page still without results, then the list
// is brought to its middle, and only there are the repaint, wheel and thumb frames taken. Each
// timed step ends by pumping the session, so that the drawing it caused is counted too.
PageTimes MeasurePage(tarvex_bench::SkinSession& session, CWnd& owner, CTopNData& definition,
                      const std::vector<TopNResult*>& ranked, bool chartFigures) {
    PageTimes t;
    ReportPage report(owner, definition);
    CHqTopNReportView& page = report.page;
    session.Pump();
    auto start = PageClock::now();
    page.FillRanked(ranked);
    page.List().Invalidate(FALSE);
    page.DrawChart(ranked);
    session.Pump();
    t.fill = MillisecondsSince(start);
    CDSListCtrl& list = page.List();
    t.listed = list.GetItemCount();
    // Pages down until the top row reaches half the count, 5000 of 10000. The break ends the loop
    // when a page no longer moves the list, as with one too short to scroll that far.
    while (list.GetTopIndex() < t.listed / 2) {
        const int top = list.GetTopIndex();
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        if (list.GetTopIndex() == top) break;
    }
    session.Pump();
    t.repaint = MedianMs(9, [&] {
        list.Invalidate(TRUE);
        session.Pump();
    });
    // One counter serves both the wheel and the thumb. Its parity alternates the direction, so the
    // list swings around the middle instead of drifting to an end.
    int step = 0;
    t.wheel = MedianMs(9, [&] {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120),
                         MAKELPARAM(kWidth / 2, kHeight - 100));
        session.Pump();
    });
    // Read again here because the wheel steps may have moved the list.
    const int middle = list.GetTopIndex();
    t.thumb = MedianMs(9, [&] {
        // The thumb position travels in the upper 16 bits of the parameter, so the middle plus 40
        // must stay below 65536. At 100000 rows it is near 50000; a much longer list would need
        // another way to pass it.
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, middle + (step++ % 2) * 40), 0);
        session.Pump();
    });
    // Ends the drag that the thumb messages began, before the chart is measured.
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    if (chartFigures) {
        CTChart& chart = page.Chart();
        t.bars = MedianMs(9, [&] {
            chart.Invalidate(TRUE);
            session.Pump();
        });
        // Runs the page's own save command. The path hook gives the same file name each time, so
        // the repeated saves all go to one file.
        t.gif = MedianMs(5, [&] { page.RunCommand(CHqTopNReportView::kCmdSaveGif); });
    }
    session.Pump();
    return t;
}

// The list's texts for the Qt table.
std::vector<std::vector<std::string>> ListTexts(CDSListCtrl& list) {
    // Takes the texts out as plain strings, so that the Qt side can show the same ones without
    // touching the list. The four columns match the four headings RunReportPage passes to the Qt
    // table.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<std::size_t>(list.GetItemCount()));
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < 4; ++c) row.emplace_back(list.GetItemText(r, c).GetString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// gnuplot drawing the bars into a GIF of the chart's size, less its start-up; empty when gnuplot
// does not run.
std::vector<double> GnuplotGif(const std::vector<TopNResult*>& ranked, int width, int height) {
    const std::string folder = PageFolder();
    const std::string data = folder + "/bars.dat";
    {
        // The inner block closes the file, so the data is completely written before gnuplot reads
        // it. Each line holds the rank counted from 1 and the value.
        std::ofstream out(data);
        int k = 0;
        for (const TopNResult* r : ranked) out << ++k << ' ' << r->m_dValue << '\n';
    }
    const std::string terminal =
        "set terminal gif size " + std::to_string(width) + "," + std::to_string(height) + "\n";
    std::ofstream(folder + "/bars.gp")
        << terminal << "set output '" << folder << "/gnuplot.gif'\nunset key\n"
        << "set style fill solid\nset boxwidth 0.8\nset yrange [0:*]\n"
        << "plot '" << data << "' using 1:2 with boxes lc rgb '#E29C45'\n";
    // This script only chooses the terminal, so its run time stands for the start-up. The unnamed
    // streams close at the end of their statements, before the first run.
    std::ofstream(folder + "/empty.gp") << terminal;
    std::vector<double> times;
    for (int turn = 0; turn < kPageTurns; ++turn) {
        auto start = PageClock::now();
        // One failed run discards the earlier turns as well, so the caller gets either all the
        // turns or none.
        if (!tarvex_bench::RunGnuplot(folder + "/empty.gp")) return {};
        const double startup = MillisecondsSince(start);
        start = PageClock::now();
        if (!tarvex_bench::RunGnuplot(folder + "/bars.gp")) return {};
        // Start-up is measured anew in each turn: 30 ms for the empty script and 130 ms for the
        // plot leave 100 ms. The floor of zero catches a plot run that happens to be quicker than
        // the empty one.
        times.push_back(std::max(0.0, MillisecondsSince(start) - startup));
    }
    return times;
}

// Collects one figure over all turns. The pointer to member names the field, so the same code
// serves PageTimes and the Qt side's TableTimes.
template <class T>
std::vector<double> PickFigure(const std::vector<T>& from, double T::*member) {
    std::vector<double> out;
    for (const T& t : from) out.push_back(t.*member);
    return out;
}

// The fixed goal is repeated once per measured turn, so that it can go through the same comparison
// as a real opponent.
void AgainstGoal(const std::string& name, const std::vector<double>& ours, double goal,
                 const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

// Linux reports this in kilobytes. It is the highest level the process ever reached and never
// falls, so the figure for 100000 rows also covers the earlier 10000 and the Qt side, which runs
// in the same process.
long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Measures one list size and prints its figures. It returns false, before any comparison is
// printed, when a page did not list every result.
bool RunReportPage(tarvex_bench::SkinSession& session, CWnd& owner, int rows) {
    const std::vector<std::unique_ptr<CCommObj>> objects = GenerateDocument(rows);
    const std::vector<std::unique_ptr<TopNResult>> results = RankedResults(rows);
    std::vector<TopNResult*> ranked;
    for (const auto& r : results) ranked.push_back(r.get());
    CTopNData definition;
    definition.m_nId = 1;
    definition.m_strLabel = "Most available services";
    definition.m_strPluginName = CTopNData::kGoodRadio;
    definition.m_nSort = 0;
    definition.m_nCount = rows;
    definition.m_nCalType = 1;
    // The chart is compared only at the size the bar figures are named for, 10000.
    const bool chartFigures = rows == kBars;
    std::vector<PageTimes> ours;
    std::vector<reports_peer::TableTimes> qt;
    std::vector<double> qtBars, gnuplot;
    std::vector<std::vector<std::string>> texts;
    int chartWidth = 0, chartHeight = 0;
    {
        // This extra page is not timed. It supplies the texts and the pixel sizes of list and
        // chart, so that the Qt widgets and gnuplot draw the same content at the same size.
        ReportPage probe(owner, definition);
        probe.page.FillRanked(ranked);
        texts = ListTexts(probe.page.List());
        CRect chart;
        probe.page.Chart().GetClientRect(&chart);
        chartWidth = chart.Width();
        chartHeight = chart.Height();
        CRect list;
        probe.page.List().GetClientRect(&list);
        // Even turns measure our page first, odd turns the Qt side first, so a slow drift of the
        // machine does not always hit the same side. Each turn adds one entry to both vectors,
        // which therefore end up equally long.
        for (int turn = 0; turn < kPageTurns; ++turn) {
            if (turn % 2 == 0)
                ours.push_back(MeasurePage(session, owner, definition, ranked, chartFigures));
            qt.push_back(reports_peer::MeasureTable(texts, {"Device", "Rank", "Monitor", "Ratio"},
                                                    list.Width(), list.Height()));
            if (chartFigures) {
                std::vector<double> values;
                for (const TopNResult* r : ranked) values.push_back(r->m_dValue);
                qtBars.push_back(reports_peer::BarsRepaint(values, chartWidth, chartHeight));
            }
            if (turn % 2 == 1)
                ours.push_back(MeasurePage(session, owner, definition, ranked, chartFigures));
        }
    }
    session.Pump();
    // A page that listed too few rows would show flattering times, so the count is checked before
    // anything is printed.
    for (const PageTimes& t : ours)
        if (t.listed != rows) {
            std::fprintf(stderr, "console_reports_bench: %d of %d results listed\n", t.listed,
                         rows);
            return false;
        }
    const std::string size = std::to_string(rows / 1000) + "k";
    const char* peer = "Qt 5 QTableWidget";
    AgainstGoal("TopN page fill, " + size + " rows", PickFigure(ours, &PageTimes::fill), 1000.0,
                "goal");
    tarvex_bench::PrintComparison("TopN page fill, " + size + " rows",
                                  PickFigure(ours, &PageTimes::fill), "ms", peer,
                                  PickFigure(qt, &reports_peer::TableTimes::fill), "ms");
    const std::pair<const char*, double PageTimes::*> frames[] = {{"repaint", &PageTimes::repaint},
                                                                  {"wheel", &PageTimes::wheel},
                                                                  {"thumb", &PageTimes::thumb}};
    // Runs parallel to the array above: entry f of both must name the same kind of frame, as the
    // loop pairs them by index.
    double reports_peer::TableTimes::*const peerFrames[] = {&reports_peer::TableTimes::repaint,
                                                            &reports_peer::TableTimes::wheel,
                                                            &reports_peer::TableTimes::thumb};
    for (int f = 0; f < 3; ++f) {
        const std::string name =
            std::string("TopN page ") + frames[f].first + ", " + size + " rows";
        AgainstGoal(name, PickFigure(ours, frames[f].second), kFrameBudgetMs, "budget");
        tarvex_bench::PrintComparison(name, PickFigure(ours, frames[f].second), "ms", peer,
                                      PickFigure(qt, peerFrames[f]), "ms");
    }
    if (chartFigures) {
        tarvex_bench::PrintComparison("TopN chart repaint, 10k bars",
                                      PickFigure(ours, &PageTimes::bars), "ms", "Qt 5 Charts",
                                      qtBars, "ms");
        gnuplot = GnuplotGif(ranked, chartWidth, chartHeight);
        if (gnuplot.empty())
            std::printf("TopN chart GIF, 10k bars: gnuplot did not run; no comparison\n");
        else
            tarvex_bench::PrintComparison("TopN chart GIF, 10k bars",
                                          PickFigure(ours, &PageTimes::gif), "ms",
                                          "gnuplot gif terminal", gnuplot, "ms");
    }
    std::printf("TopN page, %s rows: peak memory of the process %ld MB\n", size.c_str(),
                PeakMemoryKb() / 1024);
    return true;
}

// Sets up what the pages need, runs both sizes and takes it down again. Qt is started first and
// stopped last, after the inner block has ended the session.
void RunReportPages() {
    if (!reports_peer::Start()) {
        std::fprintf(stderr, "console_reports_bench: Qt did not start\n");
        // Recorded as a miss, so that the skipped page part shows up among the results.
        tarvex_bench::Misses().push_back("the TopN report page");
        return;
    }
    {
        tarvex_bench::SkinSession session("console_reports_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        // The text library is optional: the resource handle is changed only when it loaded.
        if (texts != nullptr) AfxSetResourceHandle(texts);
        SetThreadLocale(1033);
        InitViewEventBus();
        chart::RegisterChartWindowClass();
        RegisterCommandBars();
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                       kHeight, nullptr, nullptr);
        // A size that fails is noted as a miss and the next one still runs.
        for (int rows : {10000, 100000})
            if (!RunReportPage(session, owner, rows))
                tarvex_bench::Misses().push_back("the TopN report page");
        // The window goes first and its last messages are pumped while command bars and texts
        // still exist. The resource handle is reset before the library behind it is freed.
        owner.DestroyWindow();
        session.Pump();
        ReleaseCommandBars();
        AfxSetResourceHandle(nullptr);
        if (texts != nullptr) FreeLibrary(texts);
        CHqBaseApp::DeleteInstance();
    }
    reports_peer::Stop();
    // With an error code, a folder that cannot be removed does not throw and leaves the measured
    // results as they are.
    std::error_code ec;
    std::filesystem::remove_all(PageFolder(), ec);
}

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv, RunReportPages); }
