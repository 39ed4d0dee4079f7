// The hand-tailored view page (67) in its layout of 25 chart windows, each charting a day of
// one-minute records of an interface monitor, on a 1920 x 1080 headless desktop, against Qt 5
// Charts drawing the same 25 series. The console is started as the program starts it (the
// stand-in data server and web service in process over the sample fixtures, a command-line
// login as the sample administrator, the main frame up), with a switch of 25 interface monitors
// and 24 hours of one-minute records each (1,440 a monitor) generated into the stand-in's data
// before the login, so the chart windows read as the console reads: on their loaders' threads,
// through the data document's road to the device's log database.
// Figures, five turns, the sides starting in turn:
// - the view shown (2036) until every chart window has drawn its load and the page is painted,
//   against the 1 s goal, with the longest single message of the user-interface thread;
// - a frame of the whole page, against the 16 ms budget and Qt's frame of its page;
// - a tick of the page's load timer: the user-interface thread's work from the timer message
//   until every chart has drawn its new load (the loaders' reads run on their own threads and
//   are not counted; the thread's waits are not either), against the 5 ms budget: a tick whose
//   loads bring no record (the common tick: records come a minute apart, ticks every
//   Interval x 1000 / 25 ms), and a tick after every monitor got a record (once a minute, the
//   ports polled together), that one also against Qt handing each of its 25 series the day's
//   points and drawing its page (the same work: every chart drawn anew from its points, one
//   frame); and ticks that move every chart's time axis (the data server's clock set on past
//   the axes' ends), against the same budget.
// Wall time. TARVEX_BENCH_ONLY=records runs only ticks with records, TARVEX_BENCH_ONLY=axis
// only the axis-moving ticks (for a profile; TARVEX_BENCH_AXIS_TICKS=n runs n of them).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "chart/chart.h"
#include "console/core/handtailor.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/pages/register.h"
#include "console/pages/view/hq_multi_monitor_view.h"
#include "console/reports/chart/tee_chart_output.h"
#include "console/reports/register.h"
#include "console_reports_charts_peer.h"
#include "datalane/datalane.h"
#include "logged_in_console.h"
#include "platform/display.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCharts = 25;
constexpr int kPoints = 1440;
// Qt's series hold a few minutes more, so that each of its ticks hands over a window moved on.
constexpr int kExtraPoints = 64;
constexpr int kTurns = 5;
constexpr int kFramesPerTurn = 5;
constexpr int kTicksPerTurn = 3;
constexpr double kAllDrawnGoalMs = 1000;
constexpr double kFrameBudgetMs = 16;
constexpr double kTickBudgetMs = 5;
const char* const kDevice = "1.SD.76";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string MonitorId(int chart) {
    return std::string(kDevice) + ".SubMonitor.Interface_" + std::to_string(chart + 1);
}

// An interface's inbound rate in bit/s `minutesAgo` minutes before the load: a daily swing with
// a little jitter, each interface at its own level.
double RateAt(int chart, int minutesAgo) {
    const double phase = 2 * M_PI * (kPoints - minutesAgo) / kPoints + chart * 0.7;
    const unsigned jitter = static_cast<unsigned>((chart + 1) * 2654435761u ^ minutesAgo * 40503u);
    return std::round(2e8 + chart * 1.2e7 + 1.5e8 * std::sin(phase) + (jitter % 1000) * 2e4);
}

unsigned ColourOf(int chart) {
    static const unsigned kColours[] = {0x0000FF, 0x00A000, 0xFF0000, 0x0080FF, 0x800080};
    return kColours[chart % 5];
}

// The switch, its 25 interface monitors and a day of their records, as a fixture set. The
// monitors' plug-in keeps its outputs in a data line, whose first item the charts show (Data0).
bool WriteInterfaces(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream out(folder / "76_interfaces.txt");
    const char* const stamp = "prop zq_updatedatatime text 2026-12-01 08:00:00\n";
    out << "entity ZQSE " << kDevice << "\nprop zqname text bench-switch\n"
        << "prop zqdevicetype text Network\\\\Networkset\\\\Switch\n"
        << "prop _target_ip text 10.10.76.1\nprop zq_logdbserver text DB1\n"
        << "prop zqdisable text 0\n"
        << stamp;
    for (int c = 0; c < kCharts; ++c)
        out << "entity ZQSE " << MonitorId(c) << "\nprop zqname text Port " << c + 1
            << "\nprop zqpluginname text Interface\nprop _frequency text 60\nprop _ifindex text "
            << c + 1 << "\nprop zqdisable text 0\n"
            << stamp;
    out << "database zqdb\n";
    char line[200];
    for (int c = 0; c < kCharts; ++c) {
        out << "table " << MonitorId(c) << "\nfield State int\nfield Error text\nfield data text\n";
        long long bytes = 0;
        for (int ago = kPoints - 1; ago >= 0; --ago) {
            const double rate = RateAt(c, ago);
            bytes += static_cast<long long>(rate * 60 / 8);
            std::snprintf(line, sizeof line,
                          "record now-%dm | 1 |  | <$Int64$>:Inbound rate=%.0f<$data_line$>"
                          "<$Int64$>:Bytes received=%lld\n",
                          ago, rate, bytes);
            out << line;
        }
    }
    return static_cast<bool>(out);
}

// The view: 25 line charts of the interfaces' inbound rate over 24 hours, laid out 5 x 5, with
// no load timer of its own (the bench sends the timer's message itself).
std::unique_ptr<CHandtailorReport> MakeView() {
    auto view = std::make_unique<CHandtailorReport>();
    view->m_nId = 76;
    view->m_strLabel = "Switch ports, a day";
    view->m_nWindowStyle = 15;
    view->m_nInterval = 0;
    for (int c = 0; c < kCharts; ++c) {
        auto chart = std::make_unique<CHandtaillor>();
        chart->MonitorID = MonitorId(c);
        chart->Field = "Data0";
        chart->FieldLabel = "Inbound rate";
        chart->WindowNum = c;
        chart->timeSpan = 4;
        chart->TChartType = 0;
        chart->Color = static_cast<std::int32_t>(ColourOf(c));
        chart->FieldUnit = "bps";
        chart->ShowLabel = "Headquarters:bench-switch:Port " + std::to_string(c + 1);
        view->m_windows.push_back(std::move(chart));
    }
    return view;
}

std::vector<charts_peer::Series> QtSeries() {
    std::vector<charts_peer::Series> all;
    const double now = static_cast<double>(std::time(nullptr));
    for (int c = 0; c < kCharts; ++c) {
        charts_peer::Series s;
        for (int ago = kPoints - 1; ago >= -kExtraPoints; --ago) {
            s.times.push_back(now - ago * 60.0);
            s.values.push_back(RateAt(c, ago));
        }
        s.title = "Port " + std::to_string(c + 1) + "(Inbound rate)";
        s.colour = ColourOf(c);
        all.push_back(std::move(s));
    }
    return all;
}

CTeeChartOutput* Chart(CHqMultiMonitorView& page, int id) {
    return dynamic_cast<CTeeChartOutput*>(page.ChartPane(id));
}

bool AllDrawnSince(CHqMultiMonitorView& page, const std::vector<int>& before) {
    for (int c = 0; c < kCharts; ++c) {
        CTeeChartOutput* chart = Chart(page, c);
        if (chart == nullptr || chart->LoadsDrawn() <= before[static_cast<size_t>(c)] ||
            chart->IsLoading())
            return false;
    }
    return true;
}

std::vector<int> LoadsDrawn(CHqMultiMonitorView& page) {
    std::vector<int> n(kCharts, 0);
    for (int c = 0; c < kCharts; ++c)
        if (CTeeChartOutput* chart = Chart(page, c))
            n[static_cast<size_t>(c)] = chart->LoadsDrawn();
    return n;
}

// One record more for every monitor, `minute` minutes after the generated day, written at the
// server's clock as a poll writes it.
bool AppendRecords(void*& db, int minute) {
    for (int c = 0; c < kCharts; ++c) {
        char line[120];
        std::snprintf(line, sizeof line,
                      "<$Int64$>:Inbound rate=%.0f<$data_line$><$Int64$>:Bytes received=%.0f",
                      RateAt(c, -minute), RateAt(c, -minute) * 60 / 8);
        std::list<vorn::VariableData> values{vorn::VariableData(1), vorn::VariableData(""),
                                             vorn::VariableData(line)};
        if (AppendRecord(db, MonitorId(c), values) != 1) return false;
    }
    return true;
}

std::vector<std::int64_t> NewestTimes(CHqMultiMonitorView& page) {
    std::vector<std::int64_t> times(kCharts, 0);
    for (int c = 0; c < kCharts; ++c) {
        CTeeChartOutput* chart = Chart(page, c);
        const std::vector<ChartPoint> points =
            chart != nullptr ? chart->Points() : std::vector<ChartPoint>();
        if (!points.empty()) times[static_cast<size_t>(c)] = points.back().time;
    }
    return times;
}

// Whether every chart holds a point newer than `before`'s.
bool AllNewer(CHqMultiMonitorView& page, const std::vector<std::int64_t>& before) {
    const std::vector<std::int64_t> now = NewestTimes(page);
    for (int c = 0; c < kCharts; ++c)
        if (now[static_cast<size_t>(c)] <= before[static_cast<size_t>(c)]) return false;
    return true;
}

// Paints what is invalid in the page and its chart windows now.
void PaintPending(CWnd& page) {
    ::RedrawWindow(page.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void PaintAll(CWnd& page) {
    ::RedrawWindow(page.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

struct Pass {
    double wall = 0;   // from the first message to the painted page
    double work = 0;   // the user-interface thread's handling of messages in that time
    double stall = 0;  // its longest single message
    bool complete = false;
};

// Sends `message` to the page, then handles every message until each chart has drawn one more
// load than `before`, then paints what is pending; each message timed.
Pass RunUntilDrawn(CHqMultiMonitorView& page, UINT message, WPARAM wParam, LPARAM lParam,
                   const std::vector<int>& before) {
    Pass p;
    const auto start = Clock::now();
    page.SendMessage(message, wParam, lParam);
    p.work = p.stall = Ms(Clock::now() - start);
    const auto bound = start + std::chrono::seconds(60);
    MSG m;
    for (;;) {
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (AllDrawnSince(page, before) || Clock::now() > bound) break;
            ::Sleep(0);
            continue;
        }
        const auto at = Clock::now();
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
        const double d = Ms(Clock::now() - at);
        p.work += d;
        p.stall = std::max(p.stall, d);
    }
    const auto at = Clock::now();
    PaintPending(page);
    const double d = Ms(Clock::now() - at);
    p.work += d;
    p.stall = std::max(p.stall, d);
    p.wall = Ms(Clock::now() - start);
    p.complete = AllDrawnSince(page, before);
    return p;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::vector<double> drawn, drawnStall, frame, qtFrame, tick, tickWall, tickNew, qtTick,
        tickAxis;
    int axisScrolled = 0, axisWhole = 0;
    bool ok = true;
    {
        tarvex_bench::LoggedInConsole console;
        if (!console.Start("console_reports_charts_bench", kWidth, kHeight,
                           [](const fs::path& data, std::vector<std::string>& fixtures) {
                               fixtures.push_back((data / "interfaces").string());
                               return WriteInterfaces(data / "interfaces");
                           })) {
            std::fprintf(stderr, "console_reports_charts_bench: the console did not start\n");
            return 2;
        }
        chart::RegisterChartWindowClass();
        RegisterPages();
        RegisterReports();
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        CCommObj* monitor = nullptr;
        if (document.FindCommObj(MonitorId(kCharts - 1), monitor) != 0 || monitor == nullptr) {
            std::fprintf(stderr, "console_reports_charts_bench: the monitors did not load\n");
            return 2;
        }
        void* db = reinterpret_cast<void*>(-1);
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) {
            std::fprintf(stderr, "console_reports_charts_bench: zqdb did not open\n");
            return 2;
        }
        int minute = 1;
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                       kHeight, nullptr, nullptr);
        CHqMultiMonitorView page;
        page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(0, 0, kWidth, kHeight), &owner, 0xE901);
        std::unique_ptr<CHandtailorReport> view = MakeView();
        page.SetTitleText(view->m_strLabel.c_str());
        console.Pump();

        // Qt's page the size of the page's layout area, its first window (fonts, styles) made
        // before any figure is taken.
        RECT area{};
        page.GetLayoutArea(&area);
        charts_peer::ChartsPage qt;
        qt.Make(QtSeries(), area.right - area.left, area.bottom - area.top);
        qt.Draw(0);

        // The first build opens the handles and warms the caches: not a figure.
        RunUntilDrawn(page, CHqMultiMonitorView::kShowViewMessage, 0,
                      reinterpret_cast<LPARAM>(view.get()), std::vector<int>(kCharts, 0));
        int qtShift = 1;
        // TARVEX_BENCH_ONLY=records runs only ticks that bring every chart a record, thirty of
        // them, and no peer (for a profile of that tick).
        const char* only = std::getenv("TARVEX_BENCH_ONLY");
        const bool axisOnly = only != nullptr && std::string(only) == "axis";
        const bool recordsOnly = axisOnly || (only != nullptr && std::string(only) == "records");
        for (int turn = 0; recordsOnly && !axisOnly && turn < 30; ++turn) {
            const std::vector<std::int64_t> before = NewestTimes(page);
            const std::int64_t newest = *std::max_element(before.begin(), before.end());
            while (static_cast<std::int64_t>(std::time(nullptr)) <= newest)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!AppendRecords(db, minute++)) ok = false;
            const Pass t =
                RunUntilDrawn(page, WM_TIMER, CHqMultiMonitorView::kLoadTimer, 0, LoadsDrawn(page));
            if (!t.complete || !AllNewer(page, before)) ok = false;
            tickNew.push_back(t.work);
        }
        for (int turn = 0; !recordsOnly && turn < kTurns; ++turn) {
            const auto oursSide = [&] {
                page.SendMessage(CHqMultiMonitorView::kShowViewMessage, 0, 0);
                console.Pump();
                const Pass built = RunUntilDrawn(page, CHqMultiMonitorView::kShowViewMessage, 0,
                                                 reinterpret_cast<LPARAM>(view.get()),
                                                 std::vector<int>(kCharts, 0));
                drawn.push_back(built.wall);
                drawnStall.push_back(built.stall);
                if (!built.complete) ok = false;
                std::vector<double> frames;
                for (int i = 0; i < kFramesPerTurn; ++i) {
                    const auto start = Clock::now();
                    PaintAll(page);
                    frames.push_back(Ms(Clock::now() - start));
                }
                frame.push_back(Median(frames));
                std::vector<double> works, walls;
                for (int i = 0; i < kTicksPerTurn; ++i) {
                    const Pass t = RunUntilDrawn(page, WM_TIMER, CHqMultiMonitorView::kLoadTimer, 0,
                                                 LoadsDrawn(page));
                    if (!t.complete) ok = false;
                    works.push_back(t.work);
                    walls.push_back(t.wall);
                }
                tick.push_back(Median(works));
                tickWall.push_back(Median(walls));
                works.clear();
                for (int i = 0; i < kTicksPerTurn; ++i) {
                    const std::vector<std::int64_t> before = NewestTimes(page);
                    // Records are stamped with the server's clock in seconds: each tick's a
                    // second after the newest charted, so that the charts take them.
                    const std::int64_t newest = *std::max_element(before.begin(), before.end());
                    while (static_cast<std::int64_t>(std::time(nullptr)) <= newest)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    if (!AppendRecords(db, minute++)) ok = false;
                    const Pass t = RunUntilDrawn(page, WM_TIMER, CHqMultiMonitorView::kLoadTimer, 0,
                                                 LoadsDrawn(page));
                    if (!t.complete || !AllNewer(page, before)) ok = false;
                    works.push_back(t.work);
                }
                tickNew.push_back(Median(works));
            };
            const auto qtSide = [&] {
                std::vector<double> frames, ticks;
                for (int i = 0; i < kFramesPerTurn; ++i) frames.push_back(qt.Frame());
                for (int i = 0; i < kTicksPerTurn; ++i)
                    ticks.push_back(qt.Draw(qtShift++ % kExtraPoints));
                qtFrame.push_back(Median(frames));
                qtTick.push_back(Median(ticks));
            };
            if (turn % 2 == 0) {
                oursSide();
                qtSide();
            } else {
                qtSide();
                oursSide();
            }
        }
        // What the charts hold: a day of one-minute records each (the newest minute may fall
        // between the load and the read of the clock).
        int shortest = kPoints;
        for (int c = 0; c < kCharts; ++c) {
            CTeeChartOutput* chart = Chart(page, c);
            const int n = chart != nullptr ? static_cast<int>(chart->Points().size()) : 0;
            shortest = std::min(shortest, n);
        }
        const auto [qtWidth, qtHeight] = qt.ChartSize();
        CRect pane;
        if (CWnd* first = page.GetPaneWindow(0)) first->GetClientRect(&pane);
        std::printf("25 charts: ours %d x %d each, the fewest points %d; Qt %d x %d each\n",
                    pane.Width(), pane.Height(), shortest, qtWidth, qtHeight);
        if (!recordsOnly && shortest < kPoints - 2) {
            std::fprintf(stderr, "console_reports_charts_bench: a chart holds %d points\n",
                         shortest);
            ok = false;
        }
        // Ticks that move every chart's time axis: the server's clock set 15 minutes on each
        // time (past the axis' lead of a column or two), so that every window's end passes its
        // axis and the quarter hour's oldest records leave its series' front. Last, as the
        // charts hold fewer records after them. TARVEX_BENCH_ONLY=axis runs these alone.
        const std::int64_t clockFrom = static_cast<std::int64_t>(std::time(nullptr)) + 60;
        const auto drawings = [&] {
            chart::ChartDrawings sum;
            for (int c = 0; c < kCharts; ++c)
                if (CTeeChartOutput* chart = Chart(page, c)) {
                    const chart::ChartDrawings d = chart::ChartDrawingsOf(chart->Chart().m_hWnd);
                    sum.whole += d.whole;
                    sum.scrolled += d.scrolled;
                }
            return sum;
        };
        // TARVEX_BENCH_AXIS_TICKS sets how many (a longer run for a profile of these ticks
        // alone; at most 90, the charts holding a day).
        int axisTicks = axisOnly ? 30 : kTurns * kTicksPerTurn;
        if (const char* n = std::getenv("TARVEX_BENCH_AXIS_TICKS"))
            axisTicks = std::clamp(std::atoi(n), 2, 90);
        for (int i = 0; (axisOnly || !recordsOnly) && i < axisTicks; ++i) {
            console.SetServerClock(clockFrom + 900 * i);
            const chart::ChartDrawings was = drawings();
            const Pass t =
                RunUntilDrawn(page, WM_TIMER, CHqMultiMonitorView::kLoadTimer, 0, LoadsDrawn(page));
            if (!t.complete) ok = false;
            const chart::ChartDrawings now = drawings();
            // The first moves from the axis the page was built with (not whole columns of it).
            if (i > 0) {
                tickAxis.push_back(t.work);
                axisScrolled += now.scrolled - was.scrolled;
                axisWhole += now.whole - was.whole;
            }
        }
        console.SetServerClock(std::nullopt);
        std::printf("axis-moving ticks: %zu, charts' pictures scrolled %d, drawn whole %d\n",
                    tickAxis.size(), axisScrolled, axisWhole);
        CloseDBHandle(db);
        page.SendMessage(CHqMultiMonitorView::kShowViewMessage, 0, 0);
        page.DestroyWindow();
        owner.DestroyWindow();
        console.Pump();
    }
    charts_peer::Stop();
    tarvex_bench::PrintAgainstBudget("charts25_all_drawn", drawn, "ms", "goal", kAllDrawnGoalMs);
    tarvex_bench::PrintComparison("charts25_all_drawn_stall", drawnStall, "ms", "frame",
                                  std::vector<double>(drawnStall.size(), kFrameBudgetMs), "ms");
    tarvex_bench::PrintAgainstBudget("charts25_frame", frame, "ms", "frame budget", kFrameBudgetMs);
    tarvex_bench::PrintComparison("charts25_frame", frame, "ms", "qt5_charts", qtFrame, "ms");
    tarvex_bench::PrintAgainstBudget("charts25_tick_ui", tick, "ms", "tick budget", kTickBudgetMs);
    tarvex_bench::PrintComparison("charts25_tick_wall", tickWall, "ms", "tick budget",
                                  std::vector<double>(tickWall.size(), kTickBudgetMs), "ms");
    tarvex_bench::PrintAgainstBudget("charts25_tick_records_ui", tickNew, "ms", "tick budget",
                                     kTickBudgetMs);
    tarvex_bench::PrintComparison("charts25_tick_records_ui", tickNew, "ms", "qt5_charts", qtTick,
                                  "ms");
    tarvex_bench::PrintAgainstBudget("charts25_tick_axis_ui", tickAxis, "ms", "tick budget",
                                     kTickBudgetMs);
    if (!ok) tarvex_bench::Misses().push_back("the 25 charts against the stand-ins");
    return tarvex_bench::CheckStatus(check);
}
