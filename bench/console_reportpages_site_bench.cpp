// The monitor page's site panels on a 1920 x 1080 headless desktop over record sets this program
// generates (never the sample set): the chart report (96) stacking 30 charts, one per value, of
// 10,000 and 100,000 points each, and the record list (97) of 100,000 records. The record is held
// in memory, as the document's shared record holds it after a read, so the figures are the
// panels' own.
//
// The chart stack: a build (command 309 until every chart is made and filled and the queue is
// dry), the build's longest step on the user-interface thread (the command itself or one message
// dispatched after it) and the time from the command to the charts in sight drawn with all their
// points, one step of the scroll bar, one wheel notch and a chart zoomed or put back by a double
// click, each with its frame, against the 16 ms frame budget (the whole build for scale). The
// pictures (part "pictures"): the 30 charts written as PNG files against gnuplot drawing the same
// points as filled areas at the same size (pngcairo, one process for the thirty, as a script would
// call it; the median time of a run that only opens the terminal is taken off).
//
// The record list: a page shown (500 rows with their frame), without a filter and under a status
// filter, against the budget, and a sort of the whole list on a value column with its first page
// drawn against std::stable_sort of the same rows by the same rule (the floor) and against Qt 5's
// QTableView over a QSortFilterProxyModel (console_reportpages_site_peer.cpp, offscreen). Every
// figure: five turns, the starting side moving on from turn to turn, medians with their spread
// and the median of the turns' ratios (times: lower is better). Wall time: the work is the
// user-interface thread's, what an operator waits for (gnuplot's too: it is a process of its own).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/monitor_record.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/reportpages/site/hq_site_list_view.h"
#include "console/reportpages/site/hq_site_report_view.h"
#include "console/reportpages/site/site_list_rules.h"
#include "console/reportpages/site/site_stack_geometry.h"
#include "console_reportpages_site_peer.h"
#include "gnuplot_run.h"
#include "object_document.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using tarvex_bench::RunGnuplot;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPanelWidth = 1600, kPanelHeight = 1000;
constexpr int kTurns = 5;
constexpr int kSteps = 9;
constexpr int kCharts = 30;
constexpr int kListRows = 100000;
constexpr double kFrameBudgetMs = 16.0;
constexpr const char* kDevice = "1.SG.1.SD.7";
constexpr const char* kMonitor = "1.SG.1.SD.7.SubMonitor.Usage_1";

// The shared record, read once: every load hands the panels the same definitions and rows.
class HeldRecord : public CMonitorRecord {
public:
    std::list<CReturn*> definitions;
    bool loaded = false;
    RecordRows& Rows() { return m_rows; }
    void Refresh(int mode, int, int, int, int, void*) override {
        m_pDefinitions->assign(definitions.begin(), definitions.end());
        m_nMode = mode;
        loaded = true;
    }
    int GetCurrentKey(std::intptr_t& node, int& mode) override {
        if (!loaded) return 0;
        node = 0;
        mode = m_nMode;
        return 1;
    }
};

// A small generator of its own, so that every run sees the same records.
struct Numbers {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    double Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 33) / static_cast<double>(1ull << 31);
    }
};

// A record's time in Unix seconds.
std::int64_t Seconds(const RecordRow& row) {
    vorn::TimeFace time;
    row.at("zq_monitortime").GetTimeFace(time);
    return time.GetTime();
}

std::string ValueName(int index) { return "value" + std::to_string(index + 1); }

// `count` records of today from midnight up to 10:00, `values` values each between 0 and 100;
// statuses 1 to 4 in turn, record ids from 1.
void Generate(RecordRows& rows, int count, int values) {
    rows.clear();
    Numbers numbers;
    const std::int64_t midnight = vorn::TimeFace(2026, 12, 30, 0, 0, 0).GetTime();
    const std::int64_t span = 10 * 3600;
    std::vector<std::string> names;
    for (int v = 0; v < values; ++v) names.push_back(ValueName(v));
    for (int i = 0; i < count; ++i) {
        RecordRow row;
        vorn::VariableData time, id;
        time.SetTimeFace(vorn::TimeFace(midnight + span * i / count));
        id.SetTimeFace(vorn::TimeFace(std::int64_t{i + 1}));
        row["zq_monitortime"] = time;
        row["zqrid"] = id;
        row["zq_stat"] = vorn::VariableData(1 + i % 4);
        row["zq_statdes"] = vorn::VariableData("ok");
        for (int v = 0; v < values; ++v)
            row[names[static_cast<std::size_t>(v)]] = vorn::VariableData(numbers.Next() * 100.0);
        rows.push_back(std::move(row));
    }
}

// The console's texts, rights, bars and view bus as the page has them, over a document with the
// monitor as the current node.
class Console {
public:
    explicit Console(tarvex_bench::SkinSession& session) : session_(session) {
        objects_.Fill({{"1.SG.1", 3, "Branch office", 1},
                       {kDevice, 2, "web-server", 1},
                       {kMonitor, 1, "Usage", 1}});
        texts_ = LoadLibraryA("Textpack.dll");
        if (texts_ != nullptr) AfxSetResourceHandle(texts_);
        SetThreadLocale(1033);
        InitViewEventBus();
        chart::RegisterChartWindowClass();
        RegisterCommandBars();
        NodeRights rights;
        rights.operateGroup = rights.operateObject = rights.viewGroup =
            rights.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(rights));
        SetCurrentNode(controls_test::ObjectDocument::Node(kMonitor));
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                       nullptr);
    }
    ~Console() {
        owner.DestroyWindow();
        session_.Pump();
        SetCurrentNode(nullptr);
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        AfxSetResourceHandle(nullptr);
        if (texts_ != nullptr) FreeLibrary(texts_);
    }
    bool Ready() const { return texts_ != nullptr && CurrentNode() != nullptr; }
    static TreeData* CurrentNode() { return controls_test::ObjectDocument::Node(kMonitor); }

    CWnd owner;

private:
    tarvex_bench::SkinSession& session_;
    controls_test::ObjectDocument objects_;
    HMODULE texts_ = nullptr;
};

std::vector<std::unique_ptr<CReturn>> Definitions(int count) {
    std::vector<std::unique_ptr<CReturn>> out;
    for (int i = 0; i < count; ++i) {
        auto definition = std::make_unique<CReturn>();
        definition->m_strName = ValueName(i).c_str();
        definition->m_strLabel = ("Value " + std::to_string(i + 1)).c_str();
        definition->m_strUnit = "%";
        definition->m_strShowUnit = "%";
        out.push_back(std::move(definition));
    }
    return out;
}

void Against(const std::string& name, const std::vector<double>& ours) {
    tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
}

template <class T>
std::vector<double> Pick(const std::vector<T>& from, double T::*member) {
    std::vector<double> out;
    for (const T& t : from) out.push_back(t.*member);
    return out;
}

std::string Folder() {
    static const std::string folder =
        (std::filesystem::temp_directory_path() /
         ("console_reportpages_site_bench." + std::to_string(::getpid())))
            .string();
    return folder;
}

// ---- gnuplot ----------------------------------------------------------------------------------

double GnuplotMs(const std::string& script) {
    const auto start = Clock::now();
    if (!RunGnuplot(script)) return -1;
    return MillisecondsSince(start);
}

// The charts' points as data files (Unix seconds, value) and two scripts: the thirty charts as
// PNG files of the charts' size, each a filled area in the later span's colour over a grid with
// a time axis and its title, as the stack draws them (pngcairo antialiases, as ours does); and
// one that only opens the terminal, whose time is taken off.
struct GnuplotScripts {
    std::string charts, empty;
};

GnuplotScripts WriteGnuplot(const RecordRows& rows, int width, int height, const char* tag) {
    const std::string folder = Folder() + "/gnuplot_" + tag;
    std::filesystem::create_directories(folder);
    const std::string terminal =
        "set terminal pngcairo size " + std::to_string(width) + "," + std::to_string(height) + "\n";
    GnuplotScripts made{folder + "/charts.gp", folder + "/empty.gp"};
    std::ofstream script(made.charts);
    script << terminal << "set key below\nset grid\nset xdata time\nset timefmt \"%s\"\n"
           << "set format x \"%H:%M\"\nset yrange [0:*]\n";
    for (int c = 0; c < kCharts; ++c) {
        const std::string name = ValueName(c);
        const std::string data = folder + "/" + name + ".dat";
        std::ofstream out(data);
        char line[64];
        for (const RecordRow& row : rows) {
            std::snprintf(line, sizeof line, "%lld %.6g\n", static_cast<long long>(Seconds(row)),
                          row.at(name).GetDouble());
            out << line;
        }
        script << "set output '" << folder << "/" << name << ".png'\n"
               << "set title '" << name << "(%)'\n"
               << "plot '" << data << "' using 1:2 with filledcurves x1 lc rgb '#e29c45' title '"
               << name << "'\n";
    }
    std::ofstream(made.empty) << terminal;
    return made;
}

// ---- the chart stack --------------------------------------------------------------------------

struct StackTimes {
    double build = 0, longestStep = 0, inSight = 0, scroll = 0, wheel = 0, zoom = 0, pictures = 0,
           gnuplot = 0;
    bool whole = false, sighted = false, zoomed = false, written = false, gnuplotRan = false;
};

// Whether the charts that the panel shows at the stack's top are all made, hold `points` points
// and are drawn (no part of them waits for its paint).
bool ChartsInSightDrawn(CHqSiteReportView& panel, int points) {
    SiteChartStack& stack = panel.Stack();
    const int height = stack.ClientHeight();
    int inSight = 0;
    while (inSight < kCharts && site_stack::kGap + inSight * site_stack::RowHeight(height) < height)
        ++inSight;
    if (stack.Count() < inSight) return false;
    for (int c = 0; c < inSight; ++c) {
        HWND chart = stack.Chart(c).m_hWnd;
        const chart::ChartModel* model = chart::ChartModelOf(chart);
        if (model == nullptr || model->SeriesAt(0) == nullptr ||
            static_cast<int>(model->SeriesAt(0)->points.size()) != points ||
            ::GetUpdateRect(chart, nullptr, FALSE))
            return false;
    }
    return true;
}

// A build from the command to the queue run dry, as the session's pump runs it, each message
// timed: the whole build, its longest step (the command or one dispatched message) and the time
// to the charts in sight drawn.
void TimeBuild(CHqSiteReportView& panel, int points, StackTimes& t) {
    const auto start = Clock::now();
    panel.SendMessage(WM_COMMAND, 309, 0);
    t.longestStep = MillisecondsSince(start);
    t.sighted = ChartsInSightDrawn(panel, points);
    if (t.sighted) t.inSight = t.longestStep;
    MSG m;
    for (int i = 0; i < 1000000; ++i) {
        const auto step = Clock::now();
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (tarvex::user::QueueIdle()) break;
            continue;
        }
        tarvex_bench::SkinSession::Deliver(m);
        t.longestStep = std::max(t.longestStep, MillisecondsSince(step));
        if (!t.sighted && ChartsInSightDrawn(panel, points)) {
            t.sighted = true;
            t.inSight = MillisecondsSince(start);
        }
    }
    t.build = MillisecondsSince(start);
}

// A double click through the panel's pre-translation at a client point of the panel, to the
// visible chart under it as the window under the mouse would get it.
void DoubleClick(tarvex_bench::SkinSession& session, CHqSiteReportView& panel, CPoint at) {
    POINT p{at.x, at.y};
    ::ClientToScreen(panel.m_hWnd, &p);
    session.display->MoveMouse(p.x, p.y);
    session.Pump();
    HWND target = panel.m_hWnd;
    for (const auto& chart : panel.Stack().Charts())
        if (::IsWindowVisible(chart->m_hWnd) && panel.Stack().ChartRect(*chart).PtInRect(at))
            target = chart->m_hWnd;
    MSG msg{};
    msg.hwnd = target;
    msg.message = WM_LBUTTONDBLCLK;
    msg.pt = p;
    panel.PreTranslateMessage(&msg);
    session.Pump();
}

bool RunStack(tarvex_bench::SkinSession& session, int points, bool withPictures) {
    Console console(session);
    if (!console.Ready()) {
        std::fprintf(stderr, "console_reportpages_site_bench: no texts or no monitor node\n");
        return false;
    }
    const auto definitions = Definitions(kCharts);
    HeldRecord record;
    for (const auto& d : definitions) record.definitions.push_back(d.get());
    Generate(record.Rows(), points, kCharts);
    const std::string size = std::to_string(points / 1000) + "k";

    CHqSiteReportView panel;
    panel.Hooks().record = [&record]() -> CMonitorRecord* { return &record; };
    panel.Hooks().now = [](CCommObj&) { return vorn::TimeFace(2026, 12, 30, 10, 0, 0); };
    panel.Hooks().trendLine = [] { return false; };
    panel.Hooks().chartSettings = [](TChartSetRequest&) { return false; };
    panel.Stack().Hooks().frameMaximised = [] { return false; };
    panel.Stack().Hooks().notice = [](const std::string&) {};
    panel.Create(nullptr, "site", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kPanelWidth, kPanelHeight), &console.owner, 0xE901);
    RegisterViewWindow(CHqSiteReportView::kWindowCode, panel.m_hWnd);
    session.Pump();
    panel.SendMessage(CHqSiteReportView::kShowMonitorMessage, 0, 0);
    session.Pump();

    GnuplotScripts scripts;
    double gnuplotStartup = 0;
    if (withPictures) {
        if (panel.Stack().Count() > 0) {
            const CRect r = panel.Stack().ChartRect(panel.Stack().Chart(0));
            scripts = WriteGnuplot(record.Rows(), r.Width(), r.Height(), size.c_str());
        }
        std::vector<double> startup;
        for (int i = 0; i < 11; ++i) startup.push_back(GnuplotMs(scripts.empty));
        std::sort(startup.begin(), startup.end());
        gnuplotStartup = startup[startup.size() / 2];
    }

    std::vector<StackTimes> times;
    const std::string pictures = Folder() + "/ours_" + size;
    for (int turn = 0; turn < kTurns; ++turn) {
        StackTimes t;
        TimeBuild(panel, points, t);
        t.whole = panel.Stack().Count() == kCharts;
        for (int c = 0; c < panel.Stack().Count() && t.whole; ++c) {
            const chart::ChartModel* model = chart::ChartModelOf(panel.Stack().Chart(c).m_hWnd);
            t.whole = model != nullptr && model->SeriesAt(0) != nullptr &&
                      static_cast<int>(model->SeriesAt(0)->points.size()) == points;
        }
        int step = 0;
        t.scroll = MedianMs(kSteps, [&] {
            panel.SendMessage(WM_VSCROLL, (step++ % 2) ? SB_LINEUP : SB_LINEDOWN, 0);
            session.Pump();
        });
        t.wheel = MedianMs(kSteps, [&] {
            panel.SendMessage(WM_MOUSEWHEEL,
                              MAKEWPARAM(0, static_cast<WORD>((step++ % 2) ? 120 : -120)), 0);
            session.Pump();
        });
        panel.SendMessage(WM_VSCROLL, SB_TOP, 0);
        session.Pump();
        const CPoint middle = panel.Stack().ChartRect(panel.Stack().Chart(0)).CenterPoint();
        int toggles = 0;
        t.zoom = MedianMs(kSteps + 1, [&] {
            const bool before = panel.Stack().m_bZoomed;
            DoubleClick(session, panel, middle);
            toggles += panel.Stack().m_bZoomed != before ? 1 : 0;
        });
        t.zoomed = toggles == kSteps + 1 && !panel.Stack().m_bZoomed;
        times.push_back(t);
        if (!withPictures) continue;
        // The pictures against gnuplot, the side that starts moving on from turn to turn.
        StackTimes& p = times.back();
        std::filesystem::remove_all(pictures);
        std::filesystem::create_directories(pictures);
        const auto ours = [&] {
            const auto start = Clock::now();
            p.written = panel.Stack().SaveChartPictures(pictures, "c");
            p.pictures = MillisecondsSince(start);
            p.written = p.written &&
                        std::filesystem::exists(pictures + "/c" + std::to_string(kCharts) + ".png");
        };
        const auto theirs = [&] {
            const double ms = GnuplotMs(scripts.charts);
            p.gnuplotRan = ms >= 0 && gnuplotStartup >= 0;
            p.gnuplot = std::max(ms - gnuplotStartup, 1e-3);
        };
        if (turn % 2 == 0) {
            ours();
            theirs();
        } else {
            theirs();
            ours();
        }
    }
    RegisterViewWindow(CHqSiteReportView::kWindowCode, nullptr);
    panel.DestroyWindow();
    session.Pump();

    bool ok = true;
    bool gnuplotRan = true;
    for (const StackTimes& t : times) {
        if (!t.whole) {
            std::fprintf(stderr, "console_reportpages_site_bench: not %d charts of %d points\n",
                         kCharts, points);
            ok = false;
        }
        if (!t.zoomed) {
            std::fprintf(stderr, "console_reportpages_site_bench: a double click did not zoom\n");
            ok = false;
        }
        if (!t.sighted) {
            std::fprintf(stderr,
                         "console_reportpages_site_bench: the charts in sight were not drawn\n");
            ok = false;
        }
        if (withPictures && !t.written) {
            std::fprintf(stderr, "console_reportpages_site_bench: the pictures were not saved\n");
            ok = false;
        }
        gnuplotRan = gnuplotRan && t.gnuplotRan;
    }
    if (!ok) return false;
    const std::string stack = "site chart stack, 30 charts of " + size + " points";
    Against(stack + ": build", Pick(times, &StackTimes::build));
    Against(stack + ": build's longest step", Pick(times, &StackTimes::longestStep));
    Against(stack + ": charts in sight drawn", Pick(times, &StackTimes::inSight));
    Against(stack + ": scroll step", Pick(times, &StackTimes::scroll));
    Against(stack + ": wheel notch", Pick(times, &StackTimes::wheel));
    Against(stack + ": zoom toggle", Pick(times, &StackTimes::zoom));
    if (!withPictures) return true;
    if (gnuplotRan) {
        std::printf("gnuplot start-up (pngcairo opened, median of 11): %.2f ms, taken off\n",
                    gnuplotStartup);
        tarvex_bench::PrintComparison(stack + ": PNG export", Pick(times, &StackTimes::pictures),
                                      "ms", "gnuplot", Pick(times, &StackTimes::gnuplot), "ms");
    } else {
        std::printf("%s: PNG export: ours %.1f ms; gnuplot did not run\n", stack.c_str(),
                    Pick(times, &StackTimes::pictures)[0]);
    }
    return true;
}

// ---- the record list --------------------------------------------------------------------------

constexpr int kListValues = 3;
constexpr int kSortColumn = 2;  // the first value: time, status, then one per value

bool Empty(const vorn::VariableData& value) {
    if (value.GetType() == vorn::VariableData::kEmpty) return true;
    const char* text = value.GetType() == vorn::VariableData::kString ? value.GetString() : "x";
    return text == nullptr || *text == '\0';
}

// The list's rule of order on one field, on the same rows: greater first, a row without the
// field never before another.
bool GreaterFirst(const RecordRow* a, const RecordRow* b, const std::string& field) {
    const auto x = a->find(field);
    const auto y = b->find(field);
    if (x == a->end() || Empty(x->second)) return false;
    if (y == b->end() || Empty(y->second)) return true;
    return x->second > y->second;
}

struct ListTimes {
    double page = 0, filteredPage = 0, sort = 0, floor = 0, qt = 0;
    bool sorted = false;
};

bool RunList(tarvex_bench::SkinSession& session) {
    Console console(session);
    if (!console.Ready()) {
        std::fprintf(stderr, "console_reportpages_site_bench: no texts or no monitor node\n");
        return false;
    }
    const auto definitions = Definitions(kListValues);
    HeldRecord record;
    for (const auto& d : definitions) record.definitions.push_back(d.get());
    Generate(record.Rows(), kListRows, kListValues);
    const std::string field = ValueName(0);

    // The same rows for the floor and for Qt's model.
    std::vector<const RecordRow*> original;
    std::vector<site_peer::Row> peerRows;
    for (const RecordRow& row : record.Rows()) {
        original.push_back(&row);
        site_peer::Row p;
        p.time = static_cast<double>(Seconds(row));
        p.status = row.at("zq_stat").GetInt();
        for (int v = 0; v < kListValues; ++v) p.values.push_back(row.at(ValueName(v)).GetDouble());
        p.description = "ok";
        peerRows.push_back(std::move(p));
    }
    double greatest = 0;
    for (const auto& p : peerRows) greatest = std::max(greatest, p.values[0]);

    CHqSiteListView panel;
    panel.Hooks().record = [&record]() -> CMonitorRecord* { return &record; };
    panel.Hooks().askYesNo = [](const std::string&, const std::string&) { return false; };
    panel.Hooks().notice = [](const std::string&) {};
    panel.Hooks().status = [](const std::string&) {};
    panel.Hooks().scheduleLabel = [](const std::string&) { return std::string(); };
    panel.Hooks().monitorName = [](const std::string&) { return std::string(); };
    panel.Hooks().popupMenu = [](POINT, const std::vector<SiteListHooks::MenuItem>&) {};
    panel.Create(nullptr, "list", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kPanelWidth, kPanelHeight), &console.owner, 0xE903);
    RegisterViewWindow(CHqSiteListView::kWindowCode, panel.m_hWnd);
    panel.SendMessage(CHqSiteListView::kShowMonitorMessage, 0, 0);
    session.Pump();
    if (panel.PageCount() != kListRows / site_list::kPageRows) {
        std::fprintf(stderr, "console_reportpages_site_bench: %d pages of 100k records\n",
                     panel.PageCount());
        return false;
    }
    auto table = site_peer::SortedTable::Make(peerRows, kPanelWidth, kPanelHeight);

    std::vector<ListTimes> times;
    for (int turn = 0; turn < kTurns; ++turn) {
        ListTimes t;
        int page = 0;
        t.page = MedianMs(kSteps, [&] {
            panel.ShowPage(100 + (page++ % 2));
            session.Pump();
        });
        // The red filter (statuses 3 and 4, every other record) in the middle of its 100 pages;
        // the filter's command (its first page) is not timed.
        panel.SendMessage(WM_COMMAND, 320, 0);
        session.Pump();
        t.filteredPage = MedianMs(kSteps, [&] {
            panel.ShowPage(50 + (page++ % 2));
            session.Pump();
        });
        if (panel.PageCount() != kListRows / 2 / site_list::kPageRows) {
            std::fprintf(stderr, "console_reportpages_site_bench: %d red pages\n",
                         panel.PageCount());
            return false;
        }
        panel.SendMessage(WM_COMMAND, 319, 0);
        session.Pump();
        // Each sort starts from the records' own order (by time), put back untimed.
        const auto ours = [&] {
            panel.SortByColumn(0, -1);
            session.Pump();
            const auto start = Clock::now();
            panel.SortByColumn(kSortColumn, 1);
            session.Pump();
            t.sort = MillisecondsSince(start);
            const RecordRow& first = record.Rows().front();
            t.sorted = panel.CurrentPage() == 1 && first.at(field).GetDouble() == greatest;
        };
        const auto floor = [&] {
            std::vector<const RecordRow*> rows = original;
            const auto start = Clock::now();
            std::stable_sort(rows.begin(), rows.end(), [&](const RecordRow* a, const RecordRow* b) {
                return GreaterFirst(a, b, field);
            });
            t.floor = MillisecondsSince(start);
            t.sorted = t.sorted && rows.front()->at(field).GetDouble() == greatest;
        };
        const auto qt = [&] {
            table->Unsort();
            t.qt = table->Sort(kSortColumn, true);
            t.sorted = t.sorted && table->FirstValue(kSortColumn) == greatest;
        };
        const std::function<void()> sides[] = {ours, floor, qt};
        for (int k = 0; k < 3; ++k) sides[(turn + k) % 3]();
        times.push_back(t);
    }
    table.reset();
    RegisterViewWindow(CHqSiteListView::kWindowCode, nullptr);
    panel.DestroyWindow();
    session.Pump();

    for (const ListTimes& t : times)
        if (!t.sorted) {
            std::fprintf(stderr, "console_reportpages_site_bench: a sort left the wrong order\n");
            return false;
        }
    const std::string list = "site record list, 100k records";
    Against(list + ": page shown", Pick(times, &ListTimes::page));
    Against(list + ": page shown under a status filter", Pick(times, &ListTimes::filteredPage));
    tarvex_bench::PrintComparison(list + ": whole sort", Pick(times, &ListTimes::sort), "ms",
                                  "std::stable_sort", Pick(times, &ListTimes::floor), "ms");
    tarvex_bench::SetGoal(list + ": whole sort", "qt5-qsortfilterproxymodel", 1.0, true);
    tarvex_bench::PrintComparison(list + ": whole sort", Pick(times, &ListTimes::sort), "ms",
                                  "qt5-qsortfilterproxymodel", Pick(times, &ListTimes::qt), "ms");
    return true;
}

}  // namespace

// Runs every part, or those named ("stack", "pictures", "list"); "pictures" runs the stack too.
int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // A whole run takes minutes (gnuplot's 100k charts most of them): each line as it comes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == part) return true;
        return false;
    };
    if (!site_peer::Start()) {
        std::fprintf(stderr, "console_reportpages_site_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_reportpages_site_bench", kWidth, kHeight);
        if (wanted("stack") || wanted("pictures")) {
            for (int points : {10000, 100000})
                if (!RunStack(session, points, wanted("pictures")))
                    tarvex_bench::Misses().push_back("the chart stack at " +
                                                     std::to_string(points / 1000) + "k points");
        }
        if (wanted("list") && !RunList(session))
            tarvex_bench::Misses().push_back("the record list at 100k records");
    }
    site_peer::Stop();
    std::filesystem::remove_all(Folder());
    return tarvex_bench::CheckStatus(check);
}
