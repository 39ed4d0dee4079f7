// The alert pages on a 1920 x 1080 headless desktop, each beside a peer or a floor:
//   event list   the open alert events of 10,000 and 50,000 generated rows (one per monitor of a
//                generated document) in the stand-in data server: the reload an operator waits
//                for (read over Datalane, rows listed, a frame) against its goals of 1 s and 4 s;
//                the fill of the read rows into the list with a frame, and one line scrolled at
//                the list's middle with a frame against the 16 ms budget, both against Qt 5's
//                QTableWidget holding the same texts on the offscreen platform
//                (console_alerts_pages_peer.cpp: Qt's headers and the platform's never meet in
//                one translation unit);
//   send log     the log view's reply of 100,000 notifications (each record percent-encoded JSON
//                inside the reply's JSON) read into rows as the send-log page reads it, against
//                JsonCpp parsing the reply's JSON alone (the floor: any reader parses that much)
//                and against JsonCpp parsing the reply and every record's decoded JSON (the same
//                parsing without building rows).
// Each figure is taken in five turns, the sides interleaved; the lines print the median, the
// spread and the ratio. Wall time: the work is the user-interface thread's, what an operator
// waits for.
#include <json/json.h>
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
#include "console/alerts/alert_evnt_child_view.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/log_view_query.h"
#include "console_alerts_pages_peer.h"
#include "datalane/datalane.h"
#include "foundation/http/url_helpers.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
// The height also enters the scroll arithmetic in MeasureEvents, and both values go to the Qt
// table, so the two lists are drawn at the same size.
constexpr int kListWidth = 1600, kListHeight = 1000;
constexpr int kTurns = 5;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kSendLogRecords = 100000;

// Groups take 500 numbers and devices 10, with device numbers starting again in each group: 1234
// gives 1.SG.3.SD.24.SubMonitor.Ping_5. Events and objects are matched through this id, so both
// are made from it.
std::string MonitorId(int i) {
    return "1.SG." + std::to_string(i / 500 + 1) + ".SD." + std::to_string(i / 10 % 50 + 1) +
           ".SubMonitor.Ping_" + std::to_string(i % 10 + 1);
}

// The application's document with `monitors` monitors: groups of 50 devices of 10 monitors.
std::vector<std::unique_ptr<CCommObj>> Generate(int monitors) {
    // Each size builds its own document; without this the second would add its objects to the
    // first one's.
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    // Owns what the document refers to by raw pointer, so the caller keeps it until the
    // application instance is deleted.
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
    for (int i = 0; i < monitors; ++i) {
        const std::string monitor = MonitorId(i);
        const std::string device = monitor.substr(0, monitor.find(".SubMonitor."));
        // Cutting at the last ".SD." leaves the group id: 1.SG.3.SD.24 becomes 1.SG.3.
        const std::string group = device.substr(0, device.rfind(".SD."));
        // Parents come before children: i = 500 adds group 2, then its first device, then the
        // monitor. 10,000 monitors make 20 groups and 1,000 devices.
        if (i % 500 == 0) add(group, 3, "Group " + std::to_string(i / 500 + 1));
        // The name counts devices across groups and from 0, unlike the id: 1.SG.3.SD.24 is called
        // Device 123, so names do not repeat from group to group.
        if (i % 10 == 0) add(device, 2, "Device " + std::to_string(i / 10));
        add(monitor, 1, "Ping " + std::to_string(i % 10 + 1));
    }
    document.BuildObjectTree();
    return made;
}

// One open event per monitor, warnings and errors of up to two hours, in a fixture file.
void WriteEvents(const std::filesystem::path& folder, int rows) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "90_alert_events.txt");
    out << "database zqdb\n\ntable AlertEventLog\n";
    for (const char* field :
         {"UpdateTime time", "BeginTime time", "MonitorId text", "DeviceId text", "Source text",
          "EventLevel int", "EventType text", "EventNum int", "Remark text", "ConfirmTime text",
          "ConfirmMan int", "ConfirmContent text", "UpdateId int"})
        out << "field " << field << "\n";
    for (int i = 0; i < rows; ++i) {
        const std::string monitor = MonitorId(i);
        const std::string device = monitor.substr(0, monitor.find(".SubMonitor."));
        // Ages cycle through 1 to 120 minutes, so neighbouring rows differ in time and the file is
        // not in time order as a whole: row 119 is 120 minutes old, row 120 one minute.
        const int age = 1 + i % 120;
        // The leading time belongs to the record, and the next two fill UpdateTime and BeginTime.
        // The blank confirmation values keep their bars, because the values are matched to the
        // fields by position.
        out << "record now-" << age << "m | now-" << age << "m | now-" << age << "m | " << monitor
            << " | " << device << " | monitor | " << (2 + i % 2) << " | Ping | " << (1 + i % 5)
            << " | Packet loss " << (i % 100) << "% | | -1 | | " << (i + 1) << "\n";
    }
}

struct EventTimes {
    double reload = 0, fill = 0, frame = 0;
    int listed = 0;
};

// Ties the view's window to a scope: it is made in the constructor and destroyed while the view
// object still exists, on whichever path the scope is left.
class EventList {
public:
    EventList(CWnd& owner) {
        view.m_server = [] { return std::string("127.0.0.1"); };
        // An hour between refreshes keeps a periodic reload from falling into a measured step.
        view.m_refreshSeconds = [] { return 3600; };
        view.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kListWidth, kListHeight),
                      &owner, 0);
    }
    ~EventList() {
        // The handle is tested because the window may already be gone by then.
        if (view.m_hWnd != nullptr) view.DestroyWindow();
    }
    alerts::CAlertEvntChildView view;
};

EventTimes MeasureEvents(tarvex_bench::SkinSession& session, CWnd& owner) {
    EventTimes t;
    EventList list(owner);
    // Drains the work of creating the view, so the reload time starts from a settled window.
    session.Pump();
    auto start = Clock::now();
    // Covers the read, the listing and the repaint, since the clock stops after the pump.
    list.view.Reload();
    session.Pump();
    t.reload = MillisecondsSince(start);
    CDSListCtrl& rows = list.view.List();
    // Empties the control but not the rows the view has read, which FillList lists again below.
    // The pump paints the empty list before the clock restarts, so fill measures neither the read
    // nor the clearing.
    rows.DeleteAllItems();
    session.Pump();
    start = Clock::now();
    list.view.FillList();
    session.Pump();
    t.fill = MillisecondsSince(start);
    t.listed = rows.GetItemCount();
    // Half the view's height in rows of 20 pixels gives 25 a page, so 10,000 rows take 10,000 / 2
    // / 25 = 200 page steps towards the middle.
    const int perPage = kListHeight / 2 / 20;
    for (int i = 0; i < t.listed / 2 / perPage; ++i) rows.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    session.Pump();
    int step = 0;
    t.frame = MedianMs(9, [&] {
        // One line down, then one line up, so the samples stay at the same place in the list.
        rows.SendMessage(WM_VSCROLL, (step++ % 2) ? SB_LINEUP : SB_LINEDOWN, 0);
        session.Pump();
    });
    // The rows are released here, outside the timed parts, before the view itself is destroyed.
    list.view.ClearRows();
    session.Pump();
    return t;
}

// The cells the list shows, for the Qt table.
const alert_pages_peer::Cells* ListCells(tarvex_bench::SkinSession& session, CWnd& owner) {
    // The texts are taken once from a real reload, so the Qt table holds what the console list
    // showed, and the cost of collecting them falls outside the measured turns.
    EventList list(owner);
    list.view.Reload();
    session.Pump();
    CDSListCtrl& rows = list.view.List();
    std::vector<std::vector<std::string>> cells;
    cells.reserve(static_cast<std::size_t>(rows.GetItemCount()));
    for (int r = 0; r < rows.GetItemCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < alerts::CAlertEvntChildView::kColumnCount; ++c)
            row.emplace_back(rows.GetItemText(r, c).GetString());
        cells.push_back(std::move(row));
    }
    list.view.ClearRows();
    session.Pump();
    // The titles have to match the columns in number and order. The result is a raw pointer the
    // caller hands back through FreeCells.
    return alert_pages_peer::MakeCells(
        cells, {"State", "Began", "Duration", "Monitor", "Device", "Confirmed by", "Updated"});
}

template <class T>
std::vector<double> Pick(const std::vector<T>& from, double T::*member) {
    std::vector<double> out;
    for (const T& t : from) out.push_back(t.*member);
    return out;
}

// The limit becomes a constant series as long as the samples, so goals and budgets go through the
// same comparison as the Qt figures.
void Against(const std::string& name, const std::vector<double>& ours, double goal,
             const char* what) {
    tarvex_bench::SetGoal(name, what, 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", what, std::vector<double>(ours.size(), goal),
                                  "ms");
}

bool RunEventList(int rows, double reloadGoalMs) {
    // The name carries the process id and the row count, so the two sizes and parallel runs do not
    // meet in one folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("console_alerts_pages_bench-" + std::to_string(::getpid()) + "-" + std::to_string(rows));
    std::filesystem::remove_all(data);
    // The fixture file is closed when WriteEvents returns, so it is complete on disk before
    // LoadFixtures reads it.
    WriteEvents(data / "extra", rows);
    std::filesystem::create_directories(data / "data");
    standins::DataServerOptions options;
    options.data_dir = (data / "data").string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error) || !server.LoadFixtures((data / "extra").string(), &error)) {
        std::fprintf(stderr, "console_alerts_pages_bench: no data server: %s\n", error.c_str());
        return false;
    }
    SetServerPort(server.port());
    SetTimeout(30);
    // Made with the same count as the events, so each event's monitor exists in the document. The
    // vector lives past DeleteInstance below, which ends the document's use of the pointers.
    const std::vector<std::unique_ptr<CCommObj>> objects = Generate(rows);
    std::vector<EventTimes> ours;
    std::vector<alert_pages_peer::Times> qt;
    {
        // The inner scope ends the session, and with it the desktop, before the application
        // instance and the server are taken down.
        tarvex_bench::SkinSession session("console_alerts_pages_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");
        if (texts == nullptr) {
            std::fprintf(stderr, "console_alerts_pages_bench: Textpack did not load\n");
            return false;
        }
        AfxSetResourceHandle(texts);
        SetThreadLocale(1033);
        CWnd owner;
        owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                       nullptr);
        const alert_pages_peer::Cells* cells = ListCells(session, owner);
        for (int turn = 0; turn < kTurns; ++turn) {
            // The console leads in even turns and Qt in odd ones, so neither always runs on caches
            // the other has warmed. Both sides still get one sample a turn.
            if (turn % 2 == 0) ours.push_back(MeasureEvents(session, owner));
            qt.push_back(alert_pages_peer::Measure(*cells, kListWidth, kListHeight));
            if (turn % 2 == 1) ours.push_back(MeasureEvents(session, owner));
        }
        // The cells serve all the turns, so they are freed after the loop.
        alert_pages_peer::FreeCells(cells);
        owner.DestroyWindow();
        session.Pump();
        // Cleared before FreeLibrary, so no resource lookup can go to an unloaded module.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(texts);
    }
    CHqBaseApp::DeleteInstance();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    // Checked before anything is printed: a turn that listed too few rows would otherwise pass as
    // a fast one.
    for (const EventTimes& t : ours)
        if (t.listed != rows) {
            std::fprintf(stderr, "console_alerts_pages_bench: %d of %d events listed\n", t.listed,
                         rows);
            return false;
        }
    const std::string size = std::to_string(rows / 1000) + "k";
    Against("alert-event list reload, " + size + " events", Pick(ours, &EventTimes::reload),
            reloadGoalMs, "goal");
    // The same line-scroll samples are printed twice, here against the budget and below against
    // Qt.
    Against("alert-event list line scrolled, " + size + " events", Pick(ours, &EventTimes::frame),
            kFrameBudgetMs, "budget");
    const char* peer = "Qt 5 QTableWidget";
    tarvex_bench::PrintComparison("alert-event list fill, " + size + " events",
                                  Pick(ours, &EventTimes::fill), "ms", peer,
                                  Pick(qt, &alert_pages_peer::Times::fill), "ms");
    tarvex_bench::PrintComparison("alert-event list line scrolled, " + size + " events",
                                  Pick(ours, &EventTimes::frame), "ms", peer,
                                  Pick(qt, &alert_pages_peer::Times::frame), "ms");
    return true;
}

// ---- The send log's reply -----------------------------------------------------------------

std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the JSON on one line without padding, so the reply carries no
    // extra white space for the readers to skip.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// The log view's reply of `count` notifications, as the web service sends it.
std::string SendLogReply(int count) {
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    Json::Value root(Json::objectValue);
    for (int i = 0; i < count; ++i) {
        Json::Value record(Json::objectValue);
        record["AlertId"] = 1 + i % 40;
        record["MonitorId"] = MonitorId(i);
        record["Rollup"] = i % 4;
        record["Remark"] =
            "Packet loss " + std::to_string(i % 100) + "% at 10.0.0." + std::to_string(i % 250);
        record["SendType"] = i % 6;
        record["SendTime"] = static_cast<Json::Int64>(now - i);
        record["zq_monitortime"] = static_cast<Json::Int64>(now - i);
        record["zqrid"] = static_cast<Json::Int64>(i + 1);
        // The record becomes a percent-encoded string value, so a reader has to parse the reply,
        // decode the string and parse again. JsonCpp keeps members sorted by name, so SendData10
        // comes before SendData2 in the reply.
        root["SendData" + std::to_string(i + 1)] =
            vorn::UrlEncode(Compact(record).c_str(), vorn::kUrlKeepUnreserved, false);
    }
    // Four characters stand ahead of the JSON. ReadLogViewBody gets the reply with them, while the
    // JsonCpp sides start at offset 4; a change in this prefix has to be made there too.
    return "1   " + Compact(root);
}

// Takes a range, so the text needs neither a copy nor a terminator, and returns false on malformed
// JSON. A builder and a reader are made on each call, which is part of the cost of the per-record
// side.
bool ParseJson(const char* begin, const char* end, Json::Value& out) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(begin, end, &out, &errors);
}

bool RunSendLog() {
    // Built once, before the clock starts, so that the three sides read the same bytes.
    const std::string reply = SendLogReply(kSendLogRecords);
    std::vector<double> ours, floor, full;
    bool ok = true;
    for (int turn = 0; turn < kTurns; ++turn) {
        auto start = Clock::now();
        {
            std::list<std::map<std::string, vorn::VariableData>> rows;
            // The old value of ok stands last in the condition: an earlier failure is kept, yet
            // the read still runs and gives a real sample.
            ok = ReadLogViewBody("AlertReport", reply, rows) &&
                 static_cast<int>(rows.size()) == kSendLogRecords && ok;
        }
        // The clock is read after the inner block, so destroying the rows counts. The two JsonCpp
        // sides are timed the same way with their parsed values.
        ours.push_back(MillisecondsSince(start));
        start = Clock::now();
        {
            Json::Value root;
            ok = ParseJson(reply.data() + 4, reply.data() + reply.size(), root) && ok;
        }
        floor.push_back(MillisecondsSince(start));
        start = Clock::now();
        {
            Json::Value root;
            int records = 0;
            // If the reply itself does not parse, records stays 0 and the test below turns ok
            // false.
            if (ParseJson(reply.data() + 4, reply.data() + reply.size(), root)) {
                for (const std::string& name : root.getMemberNames()) {
                    const std::string text = vorn::UrlDecode(root[name].asCString(), false);
                    Json::Value record;
                    // Each record is parsed into a value that is dropped at once: this side pays
                    // for decoding and parsing but builds no rows.
                    records += ParseJson(text.data(), text.data() + text.size(), record) ? 1 : 0;
                }
            }
            ok = records == kSendLogRecords && ok;
        }
        full.push_back(MillisecondsSince(start));
    }
    // A single bad read in any turn withholds the figures, since a reader that gave up early would
    // look fast.
    if (!ok) {
        std::fprintf(stderr, "console_alerts_pages_bench: the send log's reply was not read\n");
        return false;
    }
    std::printf("send log reply: %zu bytes, %d records\n", reply.size(), kSendLogRecords);
    tarvex_bench::PrintComparison("send log read, 100k records", ours, "ms",
                                  "JsonCpp reply alone (floor)", floor, "ms");
    tarvex_bench::PrintComparison("send log read, 100k records", ours, "ms",
                                  "JsonCpp reply and records", full, "ms");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // Without Qt there is no peer for the list, so the program ends with status 2 before
    // measuring, whether or not the check flag was given.
    if (!alert_pages_peer::Start()) {
        std::fprintf(stderr, "console_alerts_pages_bench: Qt did not start\n");
        return 2;
    }
    // The || stops at the first failure: if 10,000 events fail, the 50,000 are not tried. The
    // goals are in milliseconds, 1 s and 4 s.
    if (!RunEventList(10000, 1000.0) || !RunEventList(50000, 4000.0))
        tarvex_bench::Misses().push_back("the alert-event list");
    // Qt is needed for the list comparison alone, so it is shut down before the send log is timed.
    alert_pages_peer::Stop();
    if (!RunSendLog()) tarvex_bench::Misses().push_back("the send log");
    return tarvex_bench::CheckStatus(check);
}
