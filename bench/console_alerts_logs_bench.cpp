// The event and log pages on a 1920 x 1080 headless desktop, each beside its floor or budget:
//   event log      the monitor events of 10,000 and 100,000 generated EventLog rows (over a month,
//                  of 1,000 monitors of a generated document) from the stand-in web service: the
//                  time from the query (2029) to the last repaint, against SelectLogViewRecords
//                  fetching the same span alone (the floor: the page cannot list faster than it
//                  reads); then a page step and a wheel step at the list's middle with a frame,
//                  against the 16 ms budget;
//   syslog page    100,000 generated SysLog rows of a day: the query to the last repaint against
//                  the Datalane read of the same span alone (the floor);
//   device events  the device event view's thirty days over the same 100,000 events: the command
//                  to the last repaint against the span's read alone (the floor).
// Each figure is taken in five turns, the sides interleaved; the lines print the median, the
// spread and the ratio. Wall time: the work is the user-interface thread's, what an operator
// waits for.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/alerts/device_event_view.h"
#include "console/alerts/hq_event_log_view.h"
#include "console/alerts/hq_syslog_view.h"
#include "console/alerts/log_span.h"
#include "console/common/event_query_param.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/log_view_query.h"
#include "console/data/record_reads.h"
#include "datalane/datalane.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPageWidth = 1600, kPageHeight = 1000;
constexpr int kTurns = 5;
constexpr double kFrameBudgetMs = 16.0;
// The device count checked in Run rests on this value: the number of events must be a whole
// multiple of kMonitors, and kMonitors a multiple of 10, or the first device no longer gets
// exactly events / (kMonitors / 10) rows.
constexpr int kMonitors = 1000;
constexpr int kSyslogRows = 100000;
// 2,592,000 seconds. The 64-bit type matters in WriteRecords, where the product with a row number
// reaches about 2.6e11 before it is divided.
constexpr std::int64_t kMonthSeconds = 30LL * 24 * 3600;

// Ten consecutive numbers share a device: 37 gives 1.SD.4.SubMonitor.Ping_8. Generate and
// WriteRecords cut the id at ".SubMonitor." to get the device's own id, so that part has to stay
// in the format.
std::string MonitorId(int i) {
    return "1.SD." + std::to_string(i / 10 + 1) + ".SubMonitor.Ping_" + std::to_string(i % 10 + 1);
}

// The application's document with kMonitors Ping monitors, ten on each device under the root.
std::vector<std::unique_ptr<CCommObj>> Generate() {
    // Run comes here once per size; dropping the instance first lets the second size start from a
    // new document instead of adding to the first one's objects.
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    // MonthQuery asks for this id and the device node in Run names it as parent, so the three
    // change together.
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    // This vector owns the objects while the document is given raw pointers. Growth moves the
    // unique_ptrs but not the objects, so registered addresses stay valid; the caller has to keep
    // the vector until the document is gone.
    std::vector<std::unique_ptr<CCommObj>> made;
    const auto add = [&](const std::string& id, int kind, const std::string& name) {
        made.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *made.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        if (kind == 1) object.SetProp("", "zqpluginname", false, PropertyValue("Ping"));
        document.SetCommObj(id, &object);
    };
    for (int i = 0; i < kMonitors; ++i) {
        const std::string monitor = MonitorId(i);
        // A device is added just ahead of its first monitor: i = 20 adds 1.SD.3, then
        // 1.SD.3.SubMonitor.Ping_1.
        if (i % 10 == 0)
            add(monitor.substr(0, monitor.find(".SubMonitor.")), 2,
                "Device " + std::to_string(i / 10 + 1));
        add(monitor, 1, "Ping " + std::to_string(i % 10 + 1));
    }
    document.BuildObjectTree();
    return made;
}

// `events` EventLog rows spread evenly over the last thirty days, and a day of SysLog rows.
void WriteRecords(const std::filesystem::path& folder, int events) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "90_logs.txt");
    out << "database zqdb\n\ntable EventLog\n";
    // The values of a record line follow the order of these field lines. The time before the first
    // bar is an extra value belonging to the record itself; the nine after it match the nine
    // fields.
    for (const char* field :
         {"MonitorId text", "DeviceId text", "Source text", "CreatTime time", "EventLevel int",
          "EventType text", "Remark text", "Rollup int", "LastRollup int"})
        out << "field " << field << "\n";
    for (int i = 0; i < events; ++i) {
        const std::string monitor = MonitorId(i % kMonitors);
        const std::string device = monitor.substr(0, monitor.find(".SubMonitor."));
        // Rows run from newest to oldest. Of 100,000 rows, the first is 60 s old and the last 60 +
        // 2,588,374 = 2,588,434 s, still almost an hour short of thirty days.
        const std::int64_t age = 60 + (kMonthSeconds - 3600) * i / events;
        // Rollup repeats EventLevel and LastRollup is the next value in the cycle 1, 2, 3, so the
        // two differ in each row: i = 2 gives 3 and 1.
        out << "record now-" << age << "s | " << monitor << " | " << device << " | monitor | now-"
            << age << "s | " << (1 + i % 3) << " | state | Packet loss " << (i % 100) << "% | "
            << (1 + i % 3) << " | " << (1 + (i + 1) % 3) << "\n";
    }
    out << "\ntable SysLog\n";
    for (const char* field :
         {"HappendTime time", "HappendIP text", "Facility int", "Level int", "Content text"})
        out << "field " << field << "\n";
    for (int i = 0; i < kSyslogRows; ++i) {
        // The last row is 60 + 85,999 = 86,059 s old, inside a day of 86,400 s. There are more
        // rows than seconds, so some share a time: rows 0 and 1 are both 60 s old.
        const std::int64_t age = 60 + 86000LL * i / kSyslogRows;
        // The remainders keep the facility within 0 to 23 and the level within 0 to 7, the ranges
        // of the syslog protocol.
        out << "record now-" << age << "s | now-" << age << "s | 10.10." << (i % 7) << "."
            << (i % 250) << " | " << (i % 24) << " | " << (i % 8)
            << " | %LINK-3-UPDOWN: Interface Gi0/" << (i % 48) << ", changed state to "
            << (i % 3 == 0 ? "down" : "up") << "\n";
    }
}

class LogHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    int webPort = 8121;
};

// A page made as the centre frame makes it, over the whole page area.
template <class Page>
std::unique_ptr<Page> MakePage(CWnd& owner) {
    auto page = std::make_unique<Page>();
    // The callbacks are set before the window is created, so a report made during creation already
    // has somewhere to go.
    page->m_progress = [](int, const std::string&) {};
    page->m_status = [](const std::string&) {};
    page->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kPageWidth, kPageHeight),
                   &owner, 0);
    return page;
}

EventQueryParam MonthQuery() {
    EventQueryParam query;
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    // The window is an hour wider than the month at both ends. The oldest row, 2,588,434 s old
    // when written, stays inside the 2,595,600 s for almost two hours, so a slow run does not lose
    // rows from the count.
    query.tmBegin = vorn::TimeFace(now - kMonthSeconds - 3600);
    query.tmEnd = vorn::TimeFace(now + 3600);
    query.lstIds = {"1"};
    return query;
}

// The syslog and device measurements fill just load and listed; their page and wheel stay 0 and
// are not printed.
struct PageTimes {
    double load = 0, page = 0, wheel = 0;
    int listed = 0;
};

// The query to the last repaint, then a page step and a wheel step at the list's middle.
PageTimes MeasureEventLog(tarvex_bench::SkinSession& session, CWnd& owner) {
    PageTimes t;
    auto page = MakePage<alerts::CHqEventLogView>(owner);
    // Creation and the first paint are finished here, so they do not count towards the load time.
    session.Pump();
    const EventQueryParam query = MonthQuery();
    auto start = Clock::now();
    // The page gets the address of a local. SendMessage returns after the handler has run, and the
    // query lives to the end of the function, so the pointer also holds during the pump.
    page->SendMessage(alerts::CHqEventLogView::kShowMessage, 0, reinterpret_cast<LPARAM>(&query));
    session.Pump();
    t.load = MillisecondsSince(start);
    CDSListCtrl& list = page->List();
    t.listed = list.GetItemCount();
    // Taken as rows of 20 pixels, 50 to a page: 10,000 rows need 10,000 / 2 / 50 = 100 page steps
    // to come near the middle. An empty list takes none, and Listed reports it later.
    const int perPage = kPageHeight / 20;
    for (int i = 0; i < t.listed / 2 / perPage; ++i) list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    session.Pump();
    int step = 0;
    t.page = MedianMs(9, [&] {
        // Down and up alternate, so the samples stay around the same rows instead of drifting to
        // the end, where a step would no longer scroll.
        list.SendMessage(WM_VSCROLL, (step++ % 2) ? SB_PAGEUP : SB_PAGEDOWN, 0);
        session.Pump();
    });
    CRect area;
    list.GetWindowRect(&area);
    t.wheel = MedianMs(9, [&] {
        // The high word carries the wheel movement, negative for down, and the position is in
        // screen coordinates, hence GetWindowRect above. The step counter runs on from the page
        // steps, which keeps the directions alternating.
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120),
                         MAKELPARAM(area.CenterPoint().x, area.CenterPoint().y));
        session.Pump();
    });
    // The page goes away before the next measurement, so later frames do not paint it as well.
    page->DestroyWindow();
    session.Pump();
    return t;
}

double EventLogFloor() {
    const EventQueryParam query = MonthQuery();
    CDataHost& host = GetDataHost();
    const auto start = Clock::now();
    std::list<std::map<std::string, vorn::VariableData>> rows;
    SelectLogViewRecords(&rows, host.GetServerAddress(), std::to_string(host.GetWebPort()),
                         "EventLog", query.tmBegin, query.tmEnd);
    // The time is taken before the rows are destroyed, so freeing them is not part of the floor.
    return MillisecondsSince(start);
}

PageTimes MeasureSyslog(tarvex_bench::SkinSession& session, CWnd& owner) {
    PageTimes t;
    auto page = MakePage<alerts::HqSyslogView>(owner);
    session.Pump();
    EventQueryParam query;
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    // SyslogFloor repeats this span, and the two have to stay equal for the ratio to mean
    // anything. The oldest row is 86,059 s old against 87,000 s allowed, which leaves about 15
    // minutes for the run.
    query.tmBegin = vorn::TimeFace(now - 86400 - 600);
    query.tmEnd = vorn::TimeFace(now + 600);
    const auto start = Clock::now();
    page->SendMessage(alerts::HqSyslogView::kShowMessage, 1, reinterpret_cast<LPARAM>(&query));
    session.Pump();
    t.load = MillisecondsSince(start);
    t.listed = page->List().GetItemCount();
    page->DestroyWindow();
    session.Pump();
    return t;
}

double SyslogFloor() {
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    const auto start = Clock::now();
    std::list<std::map<std::string, vorn::VariableData>> rows;
    LoadStateHistory("SysLog", &rows, GetDataHost().GetServerAddress(),
                     vorn::TimeFace(now - 86400 - 600), vorn::TimeFace(now + 600), nullptr);
    return MillisecondsSince(start);
}

PageTimes MeasureDeviceEvents(tarvex_bench::SkinSession& session, CWnd& owner,
                              const DataNode& device) {
    PageTimes t;
    auto view = std::make_unique<alerts::CDeviceEventView>();
    // The view is handed a pointer to the caller's node, not a copy, so the node has to outlive
    // the view.
    view->m_currentNode = [&device] { return &device; };
    view->m_progress = [](int, const std::string&) {};
    view->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kPageWidth, kPageHeight),
                   &owner, 0);
    session.Pump();
    const auto start = Clock::now();
    view->SendMessage(WM_COMMAND, 3, 0);  // thirty days
    session.Pump();
    t.load = MillisecondsSince(start);
    t.listed = view->List().GetItemCount();
    view->DestroyWindow();
    session.Pump();
    return t;
}

double DeviceEventsFloor() {
    const vorn::TimeFace now = alerts::LogNow();
    const auto start = Clock::now();
    RecordRows rows;
    // No device is passed: the floor reads the span of the whole table, while the view ends up
    // listing one device's share.
    alerts::ReadLogSpan("EventLog", alerts::LogDayStart(now, 30), now, rows);
    return MillisecondsSince(start);
}

template <class T>
std::vector<double> Pick(const std::vector<T>& from, double T::*member) {
    std::vector<double> out;
    for (const T& t : from) out.push_back(t.*member);
    return out;
}

// Turns a fixed limit into the other side of a comparison by repeating it once per sample, such as
// five times 16.0, so a budget prints in the same form as a measured floor.
void Against(const std::string& name, const std::vector<double>& ours, double goal,
             const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

// Guards the figures against a page that is quick because it listed too little. It stops at the
// first turn with a wrong count.
bool Listed(const std::vector<PageTimes>& times, int expected, const char* what) {
    for (const PageTimes& t : times)
        if (t.listed != expected) {
            std::fprintf(stderr, "console_alerts_logs_bench: %s listed %d of %d\n", what, t.listed,
                         expected);
            return false;
        }
    return true;
}

bool Run(int events, bool withSyslogAndDevice) {
    // Process id and size in the name keep parallel runs and the two sizes apart; the removal
    // below clears what an earlier process with the same id may have left.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("console_alerts_logs_bench-" + std::to_string(::getpid()) + "-" + std::to_string(events));
    std::filesystem::remove_all(data);
    WriteRecords(data / "extra", events);
    std::filesystem::create_directories(data / "data");
    standins::DataServerOptions options;
    options.data_dir = (data / "data").string();
    standins::DataServer server(options);
    std::string error;
    // The fixtures are loaded just when the server has started, and error then holds the message
    // of whichever step failed.
    if (!server.Start(&error) || !server.LoadFixtures((data / "extra").string(), &error)) {
        std::fprintf(stderr, "console_alerts_logs_bench: no data server: %s\n", error.c_str());
        return false;
    }
    SetServerPort(server.port());
    SetTimeout(60);
    standins::WebServiceOptions webOptions;
    // The web service reads from the data server, so it starts second and is stopped first.
    webOptions.data_port = server.port();
    standins::WebService web(webOptions);
    if (!web.Start(&error)) {
        std::fprintf(stderr, "console_alerts_logs_bench: no web service: %s\n", error.c_str());
        return false;
    }
    LogHost host;
    host.webPort = web.port();
    SetDataHost(&host);
    // Held until Run returns, which is after the DeleteInstance call below has dropped the
    // document that points into these objects.
    const std::vector<std::unique_ptr<CCommObj>> objects = Generate();
    std::vector<PageTimes> events_ours, syslog_ours, device_ours;
    std::vector<double> events_floor, syslog_floor, device_floor;
    DataNode device;
    // The first device Generate adds, built by hand here. Monitors 0 to 9 belong to it, so it
    // receives 10 of every 1,000 events.
    device.m_strId = "1.SD.1";
    device.m_nKind = 2;
    device.m_strParentId = "1";
    bool ok = true;
    {
        tarvex_bench::SkinSession session("console_alerts_logs_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr) {
            std::fprintf(stderr, "console_alerts_logs_bench: Textpack did not load\n");
            SetDataHost(nullptr);
            return false;
        }
        AfxSetResourceHandle(texts);
        SetThreadLocale(1033);
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                       nullptr);
        for (int turn = 0; turn < kTurns; ++turn) {
            // The side that goes first changes with the turn: the page leads in turns 0, 2 and 4,
            // the floor in 1 and 3. Neither side always profits from what the other has just
            // warmed up.
            if (turn % 2 == 0) events_ours.push_back(MeasureEventLog(session, owner));
            events_floor.push_back(EventLogFloor());
            if (turn % 2 == 1) events_ours.push_back(MeasureEventLog(session, owner));
            if (!withSyslogAndDevice) continue;
            if (turn % 2 == 0) syslog_ours.push_back(MeasureSyslog(session, owner));
            syslog_floor.push_back(SyslogFloor());
            if (turn % 2 == 1) syslog_ours.push_back(MeasureSyslog(session, owner));
            if (turn % 2 == 0) device_ours.push_back(MeasureDeviceEvents(session, owner, device));
            device_floor.push_back(DeviceEventsFloor());
            if (turn % 2 == 1) device_ours.push_back(MeasureDeviceEvents(session, owner, device));
        }
        owner.DestroyWindow();
        session.Pump();
        // The resource handle is reset before the library is freed, so it never refers to an
        // unloaded module.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(texts);
    }
    // The host is a local of this function, so it is unregistered before it goes out of scope.
    SetDataHost(nullptr);
    CHqBaseApp::DeleteInstance();
    web.Stop();
    server.Stop();
    // With an error code the removal does not throw, so a failed clean-up cannot cost the figures
    // already taken.
    std::error_code ec;
    std::filesystem::remove_all(data, ec);

    const std::string size = std::to_string(events / 1000) + "k";
    // Listed stands left of && so that it runs, and prints its message, even after an earlier
    // mismatch. The figures are printed either way; the mismatch shows in the return value.
    ok = Listed(events_ours, events, "the event log") && ok;
    tarvex_bench::PrintComparison("event log to last repaint, " + size + " events",
                                  Pick(events_ours, &PageTimes::load), "ms",
                                  "SelectLogViewRecords alone (floor)", events_floor, "ms");
    Against("event log page step, " + size + " events", Pick(events_ours, &PageTimes::page),
            kFrameBudgetMs, "budget");
    Against("event log wheel step, " + size + " events", Pick(events_ours, &PageTimes::wheel),
            kFrameBudgetMs, "budget");
    if (withSyslogAndDevice) {
        ok = Listed(syslog_ours, kSyslogRows, "the syslog page") && ok;
        // 100,000 / (1,000 / 10) = 1,000 rows, the share of one device in a hundred.
        ok = Listed(device_ours, events / (kMonitors / 10), "the device event view") && ok;
        tarvex_bench::PrintComparison("syslog page to last repaint, 100k records",
                                      Pick(syslog_ours, &PageTimes::load), "ms",
                                      "Datalane read alone (floor)", syslog_floor, "ms");
        tarvex_bench::PrintComparison("device event view, thirty days of " + size + " events",
                                      Pick(device_ours, &PageTimes::load), "ms",
                                      "span read alone (floor)", device_floor, "ms");
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // The second size runs even when the first one fails; each failure is noted under its own
    // name.
    if (!Run(10000, false)) tarvex_bench::Misses().push_back("the event log at 10k");
    if (!Run(100000, true)) tarvex_bench::Misses().push_back("the log pages at 100k");
    return tarvex_bench::CheckStatus(check);
}
