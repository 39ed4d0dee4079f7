// The events pane over a rules source of 1k alert groups with 100 rules each (100k rules), on the
// headless desktop: the tree filled on the first activation (the groups and their rules made and
// a frame drawn), a scroll step, a group opened and drawn, and a rule switched off by 2046 (its
// group recounted, the pane repainted), each against the 16 ms frame budget (the fill against
// its 1 s goal) and against Qt 5's QTreeView over a QStandardItemModel of the same groups and
// rules on the offscreen platform (console_events_peer.cpp: Qt's headers and the platform's never
// meet in one translation unit); and a time query's condition over 100k monitors (the ids of the
// monitors among the document's objects, the record sent to a log page) against its 50 ms goal.
//
// The tip list's alert page refreshed from 1k AlertReport record ids at the stand-in data server
// (each record read, its row built and inserted at the top, a frame of the list) against the
// same Datalane reads alone, the floor any page reading those rows pays.
//
// The ratios against Qt and the floor are printed without goals. Wall time: each case is what
// the operator waits for on the user-interface thread.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/common/alert_rules_source.h"
#include "console/common/event_query_param.h"
#include "console/controls/sub_alert_info_dlg.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/navigation/hq_event_tree_view.h"
#include "console_events_peer.h"
#include "datalane/datalane.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kGroups = 1000;
constexpr int kRulesPerGroup = 100;
constexpr int kMonitors = 100000;
constexpr double kFrameBudgetMs = 16.0;
constexpr double kFillGoalMs = 1000.0;
constexpr double kQueryGoalMs = 50.0;
constexpr int kTurns = 5;

std::vector<AlertGroupInfo> MakeGroups() {
    std::vector<AlertGroupInfo> groups;
    groups.reserve(kGroups);
    int ruleId = 100000;
    for (int g = 0; g < kGroups; ++g) {
        AlertGroupInfo group;
        group.groupId = g + 1;
        group.name = "group " + std::to_string(g + 1);
        for (int r = 0; r < kRulesPerGroup; ++r) {
            AlertRuleInfo rule;
            rule.alertId = ruleId++;
            rule.groupId = group.groupId;
            rule.label = "rule " + std::to_string(rule.alertId);
            rule.disabled = r % 3 == 0;
            group.rules.push_back(std::move(rule));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// The document's objects as the query walks them: ids with a type, one in four not a monitor.
std::vector<std::pair<std::string, int>> MakeObjects() {
    std::vector<std::pair<std::string, int>> objects;
    for (int i = 0; objects.size() < static_cast<std::size_t>(kMonitors) * 4 / 3; ++i)
        objects.emplace_back("1.SD." + std::to_string(i / 3) + ".SubMonitor.M_" + std::to_string(i),
                             i % 4 == 3 ? 2 : 1);
    return objects;
}

LRESULT CALLBACK LogPageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EventQueryParam::kQueryMessage && lParam != 0) {
        // A page keeps a copy, as the log pages do.
        static EventQueryParam kept;
        CopyLogQuery(kept, *reinterpret_cast<const EventQueryParam*>(lParam));
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

struct Times {
    double fill = 0, scroll = 0, expand = 0, image = 0, query = 0;
};

Times Measure(tarvex_bench::SkinSession& session, const std::vector<AlertGroupInfo>& groups,
              const std::vector<std::pair<std::string, int>>& objects) {
    Times t;
    InitViewEventBus();
    AlertRulesSource source;
    source.groups = [&groups](bool) { return groups; };
    SetAlertRulesSource(std::move(source));
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Events", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 250,
                       1000, nullptr, nullptr))
        return t;
    WNDCLASS page{};
    page.lpfnWndProc = &LogPageProc;
    page.lpszClassName = "EventsBenchLogPage";
    ::RegisterClass(&page);
    HWND logPage = ::CreateWindowEx(0, "EventsBenchLogPage", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                    nullptr, nullptr, nullptr);
    RegisterViewWindow(CHqEventTreeView::kAlertReportPage, logPage);
    CHqEventTreeView pane;
    CHqEventTreeView::Rights rights;
    rights.canViewGroup = [](const std::string&) { return true; };
    rights.canOperateGroup = [](const std::string&) { return true; };
    rights.canViewLog = [] { return true; };
    pane.SetRights(std::move(rights));
    pane.SetServerClock([] { return vorn::TimeFace(2026, 12, 19, 12, 0, 0); });
    pane.SetMonitorIds([&objects] {
        std::list<std::string> ids;
        for (const auto& [id, type] : objects)
            if (type == 1) ids.push_back(id);
        return ids;
    });
    if (!pane.Create(nullptr, "Events", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 1000), &host, 2))
        return t;
    RegisterViewWindow(kViewCodeEventTree, pane.m_hWnd);
    session.Pump();

    const auto start = Clock::now();
    pane.SelectTab(0);
    skin::DrawControlNow(&pane.GetTree());
    t.fill = MillisecondsSince(start);
    session.Pump();

    t.scroll = MedianMs(9, [&] {
        pane.GetTree().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        pane.GetTree().UpdateWindow();
    });
    int group = 1;
    t.expand = MedianMs(9, [&] {
        // 2034: the group's item opened, its parent too, the item selected; then a frame.
        pane.SendMessage(CHqEventTreeView::kShowItemMessage, 1, group);
        group += 97;
        skin::DrawControlNow(&pane.GetTree());
    });
    int turn = 0;
    t.image = MedianMs(9, [&] {
        AlertRuleInfo rule = groups[static_cast<std::size_t>(turn * 37 % kGroups)].rules[5];
        rule.disabled = turn++ % 2 == 0;
        pane.SendMessage(CHqEventTreeView::kAlertImageMessage, rule.disabled ? 1 : 2,
                         reinterpret_cast<LPARAM>(&rule));
        skin::DrawControlNow(&pane.GetTree());
    });
    pane.SelectTab(1);
    t.query = MedianMs(kTurns, [&] { pane.SendTimeQuery(CHqEventTreeView::kTodayButton); });

    pane.DestroyWindow();
    ::DestroyWindow(logPage);
    host.DestroyWindow();
    session.Pump();
    SetAlertRulesSource({});
    InitViewEventBus();
    return t;
}

// The texts the peer shows: the root's, the groups' and their rules', as the pane shows them.
const events_peer::Names* MakePeerNames(const std::vector<AlertGroupInfo>& groups) {
    std::vector<events_peer::Group> peer;
    peer.reserve(groups.size());
    for (const AlertGroupInfo& group : groups) {
        events_peer::Group& made = peer.emplace_back();
        made.name = group.name;
        for (const AlertRuleInfo& rule : group.rules) {
            made.rules.push_back(rule.label);
            made.disabled.push_back(rule.disabled);
        }
    }
    return events_peer::MakeNames("Alert management", peer);
}

// ---- The tip list's alert page -----------------------------------------------------------

constexpr int kAlertRecords = 1000;

class BenchHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

// 1k AlertReport rows of known monitors in a fixture file of their own.
void WriteAlertRecords(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "90_alert_records.txt");
    out << "database zqdb\n\ntable AlertReport\nfield AlertId int\nfield MonitorId text\n"
           "field Rollup int\nfield Remark text\nfield SendType int\nfield SendTime time\n";
    for (int i = 0; i < kAlertRecords; ++i)
        out << "record now-" << (i + 1) << "m | " << (100000 + i) << " | 1.SD." << (i % 50)
            << ".SubMonitor.M_" << i << " | " << (i % 6) << " | reading " << i << " above limit | "
            << (i % 5) << " | now-" << (i + 1) << "m\n";
}

struct PageTimes {
    double page = 0, floor = 0;
    int rows = 0, read = 0;
};

PageTimes MeasureAlertPage(tarvex_bench::SkinSession& session, const std::vector<int>& ids) {
    PageTimes t;
    // The monitors' nodes, each under its device.
    static TreeData device;
    static TreeData monitor;
    device.SetName(CString("Branch router"));
    monitor.SetName(CString("Latency"));
    monitor.m_pParent = &device;
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Tips", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 760, 420,
                       nullptr, nullptr))
        return t;
    CSubAlertInfoDlg page(&host);
    page.m_lookups.alertName = [](int id, std::string& name) {
        name = "rule " + std::to_string(id);
        return true;
    };
    page.m_lookups.node = [](const std::string&) { return &monitor; };
    page.m_lookups.sendTypeText = [](int code) { return "send type " + std::to_string(code); };
    page.m_lookups.text = [](unsigned id) { return std::to_string(id); };
    if (!page.Create(CSubAlertInfoDlg::kTemplate, &host)) return t;
    page.MoveWindow(0, 0, 760, 420);
    page.ShowWindow(SW_SHOW);
    page.m_alertIds = ids;
    session.Pump();

    const auto start = Clock::now();
    page.Refresh();
    skin::DrawControlNow(&page.GetList());
    t.page = MillisecondsSince(start);
    t.rows = page.GetList().GetItemCount();

    // The floor: the same records read through Datalane, one handle set for all, as the page's
    // source does.
    const auto floorStart = Clock::now();
    void* db = nullptr;
    if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) == 1) {
        for (const int id : ids) {
            void* records = nullptr;
            void* cursor = nullptr;
            std::map<std::string, vorn::VariableData> fields;
            if (SelectRecordByRID(db, records, "AlertReport", id, 2) == 1 &&
                GetCursor(records, cursor) == 1) {
                std::int64_t recordId = 0;
                vorn::TimeFace time;
                if (CursorNext(cursor, fields, recordId, time) == 1) ++t.read;
            }
            if (cursor != nullptr) CloseCRHandle(cursor);
            if (records != nullptr) CloseRSHandle(records);
        }
        CloseDBHandle(db);
    }
    t.floor = MillisecondsSince(floorStart);

    page.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

void Against(const std::string& name, const std::vector<double>& ours, double goal,
             const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::vector<AlertGroupInfo> groups = MakeGroups();
    const std::vector<std::pair<std::string, int>> objects = MakeObjects();
    if (!events_peer::Start()) {
        std::fprintf(stderr, "console_events_bench: Qt did not start\n");
        return 2;
    }
    std::vector<Times> all;
    std::vector<events_peer::Times> qt;
    {
        const events_peer::Names* names = MakePeerNames(groups);
        tarvex_bench::SkinSession session("console_events_bench", 800, 1100);
        // In turns, the side that starts moving on each turn.
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 0) all.push_back(Measure(session, groups, objects));
            qt.push_back(events_peer::Measure(*names, 250, 1000));
            if (turn % 2 == 1) all.push_back(Measure(session, groups, objects));
        }
        events_peer::FreeNames(names);
    }
    events_peer::Stop();
    auto pick = [](const auto& from, auto member) {
        std::vector<double> out;
        for (const auto& t : from) out.push_back(t.*member);
        return out;
    };
    Against("event tree fill, 1k groups x 100 rules", pick(all, &Times::fill), kFillGoalMs, "goal");
    Against("event tree scroll by a page, 100k rules", pick(all, &Times::scroll), kFrameBudgetMs,
            "budget");
    Against("event tree group opened (2034), 100k rules", pick(all, &Times::expand), kFrameBudgetMs,
            "budget");
    Against("event tree rule image and recount (2046), 100k rules", pick(all, &Times::image),
            kFrameBudgetMs, "budget");
    Against("event tree time query over 100k monitors", pick(all, &Times::query), kQueryGoalMs,
            "goal");
    const char* peer = "Qt 5 QTreeView";
    tarvex_bench::PrintComparison("event tree fill, 1k groups x 100 rules", pick(all, &Times::fill),
                                  "ms", peer, pick(qt, &events_peer::Times::fill), "ms");
    tarvex_bench::PrintComparison("event tree scroll by a page, 100k rules",
                                  pick(all, &Times::scroll), "ms", peer,
                                  pick(qt, &events_peer::Times::scroll), "ms");
    tarvex_bench::PrintComparison("event tree group opened, 100k rules", pick(all, &Times::expand),
                                  "ms", peer, pick(qt, &events_peer::Times::expand), "ms");
    tarvex_bench::PrintComparison("event tree rule image and recount, 100k rules",
                                  pick(all, &Times::image), "ms", peer,
                                  pick(qt, &events_peer::Times::image), "ms");

    // The alert page over a data server holding 1k alert records.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("console_events_bench-" + std::to_string(::getpid()));
    WriteAlertRecords(data / "extra");
    std::filesystem::create_directories(data / "data");
    standins::DataServerOptions options;
    options.data_dir = (data / "data").string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error) || !server.LoadFixtures((data / "extra").string(), &error)) {
        std::fprintf(stderr, "console_events_bench: no data server: %s\n", error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(5);
    BenchHost host;
    SetDataHost(&host);
    // The records' ids as the server gave them, taken as the tip list gets them.
    std::vector<int> ids;
    {
        void* db = nullptr;
        void* records = nullptr;
        void* cursor = nullptr;
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) == 1 &&
            SelectRecordByRecentCount(db, records, "AlertReport", kAlertRecords) == 1 &&
            GetCursor(records, cursor) == 1) {
            std::map<std::string, vorn::VariableData> fields;
            std::int64_t id = 0;
            vorn::TimeFace time;
            while (CursorNext(cursor, fields, id, time) == 1) ids.push_back(static_cast<int>(id));
        }
        if (cursor != nullptr) CloseCRHandle(cursor);
        if (records != nullptr) CloseRSHandle(records);
        if (db != nullptr) CloseDBHandle(db);
    }
    std::vector<PageTimes> pages;
    {
        tarvex_bench::SkinSession session("console_events_bench", 800, 600);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr) {
            std::fprintf(stderr, "console_events_bench: Textpack did not load\n");
            return 2;
        }
        AfxSetResourceHandle(texts);
        for (int turn = 0; turn < kTurns; ++turn) pages.push_back(MeasureAlertPage(session, ids));
        AfxSetResourceHandle(nullptr);
        FreeLibrary(texts);
    }
    SetDataHost(nullptr);
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    for (const PageTimes& t : pages)
        if (t.rows != kAlertRecords || t.read != kAlertRecords) {
            std::fprintf(stderr, "console_events_bench: the page showed %d rows, %d were read\n",
                         t.rows, t.read);
            tarvex_bench::Misses().push_back("the alert page's 1k rows");
            break;
        }
    tarvex_bench::PrintComparison("tip list alert page refreshed from 1k record ids",
                                  pick(pages, &PageTimes::page), "ms", "Datalane reads alone",
                                  pick(pages, &PageTimes::floor), "ms");
    return tarvex_bench::CheckStatus(check);
}
