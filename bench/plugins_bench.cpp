// The plug-ins at scale. QueryWatch's reading of a test-run reply of 10k records of 10 fields
// (TinyXML, the fields and records placed by their checked numbers) against tinyxml2 and
// pugixml reading the same bytes into the same table, each used as its documentation
// recommends (one document per parse, the whole buffer handed over with its length). Figures
// are rows per second (higher is better).
//
// Then, timed by hand on a 1920 x 1080 headless desktop with the skin started as a program
// starts it, in five turns, against the goals an operator notices (times: "<case>: ours <ms> ms
// (min-max), goal <ms> ms, ratio <ours/goal>, goal <= 1.00"): the same reply parsed and filled
// into the result table by the page's own fill, through its first frame, within a second; a
// repaint of the filled table and one line of scrolling, each within a 16 ms frame; the
// definition list filled with 10k names and its frames likewise.
//
// QueryWatch's check whether a definition is in use, walking every group, device and monitor of
// a generated set of 5,000 devices x 20 monitors on the stand-in data server (a definition no
// monitor uses: the whole tree), against the floor of a plain Datalane walk of the same keys
// (each key reopened by its id and the one property the check reads there, from a list known
// in advance). Figures are keys walked per second (higher is better) and the requests the data
// server answered per walk (lower is better).
//
// A test run of a statement through the stand-in task server (the request announced on the
// top group's request queue, the parameter block and the reply on queues of their own, each
// side opening its queues per call as it does in use), against the floor of the queue traffic
// alone: the same parameter block and reply pushed and popped on queues opened once. Figures
// are runs per second (higher is better).
//
// InstrumentView's reading of a tool's output: 10 MB of text printed by the tool the program map
// names for "wmic.exe" and read by the plug-in's runner (password written, one pipe, time limit
// and cap), against the floor of `cat` of the same file into a pipe read by a plain loop into a
// buffer reserved beforehand. Both sides start `cat`; ours starts it through `/bin/sh -c "exec
// cat <file>"` (the runner appends the tool's words, which sh takes as its own $0.. and cat
// never sees), so ours also pays one exec of the shell. Times in wall clock, seven turns, the
// side that starts a turn changing each turn (lower is better).
//
// InstrumentView's output field (a read-only multi-line edit, as the dialog makes it) filled
// with 100k lines of tool output, at 1920 x 1080: a repaint and one line of scrolling, each
// against the 16 ms frame, and the text set through its first frame, the repaint and the line
// of scrolling against Qt 5's QPlainTextEdit doing the same on the offscreen platform
// (plugins_peer.cpp), in five turns, the side that starts a turn changing each turn.
#include <tinyxml2.h>
#include <pugixml.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "console/data/remote_plugin_call.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "instrumentview/wmic_runner.h"
#include "platform/edit_ctrl.h"
#include "platform/list_controls.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "plugins_peer.h"
#include "querywatch/definition_store.h"
#include "querywatch/monitor_tpl.h"
#include "querywatch/sql_test_run.h"
#include "result_list_fill.h"
#include "skin/controls/ds_list_box.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/hqu_server.h"
#include "standins/object_fixture.h"
#include "standins/web_service.h"
#include "task_server_standin.h"
#include "testing/test_paths.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kRows = 10000, kFields = 10;
constexpr int kWidth = 1920, kHeight = 1080;

const std::string& Reply() {
    static const std::string reply = [] {
        std::string out = "<Result><Fields>";
        for (int c = 1; c <= kFields; ++c)
            out += "<f n=\"" + std::to_string(c) + "\" t=\"column_" + std::to_string(c) + "\"/>";
        out += "</Fields><Records>";
        for (int r = 1; r <= kRows; ++r) {
            out += "<r n=\"" + std::to_string(r) + "\"";
            for (int c = 1; c <= kFields; ++c)
                out += " v" + std::to_string(c) + "=\"" +
                       std::to_string((r * 7919 + c * 104729) % 100000) + "\"";
            out += "/>";
        }
        return out + "</Records></Result>";
    }();
    return reply;
}

// The peers check the numbers as ours does.
using querywatch::ReplyNumber;

void ReplyParse_ours(benchmark::State& state) {
    for (auto _ : state) {
        querywatch::SqlTable table;
        std::string message;
        if (querywatch::ParseSqlReply(Reply().c_str(), table, message) !=
                querywatch::SqlReplyKind::kTable ||
            table.rows.size() != kRows)
            state.SkipWithError("the reply did not read");
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// tinyxml2: XMLDocument::Parse over the buffer and its length, elements walked with
// FirstChildElement/NextSiblingElement, attributes with FirstAttribute/Next.
void ReplyParse_tinyxml2(benchmark::State& state) {
    const std::string& bytes = Reply();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        querywatch::SqlTable table;
        if (document.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
            state.SkipWithError("tinyxml2 did not parse");
            break;
        }
        const tinyxml2::XMLElement* root = document.RootElement();
        const tinyxml2::XMLElement* fields = root->FirstChildElement("Fields");
        const tinyxml2::XMLElement* records = root->FirstChildElement("Records");
        std::size_t m = 0, n = 0;
        for (auto* e = fields->FirstChildElement(); e; e = e->NextSiblingElement()) ++m;
        for (auto* e = records->FirstChildElement(); e; e = e->NextSiblingElement()) ++n;
        table.titles.resize(m);
        table.rows.resize(n);
        for (auto* e = fields->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const tinyxml2::XMLAttribute* a = e->FirstAttribute();
            const std::size_t c = ReplyNumber(a->Value(), m);
            if (c != 0 && a->Next()) table.titles[c - 1] = a->Next()->Value();
        }
        for (auto* e = records->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const tinyxml2::XMLAttribute* a = e->FirstAttribute();
            const std::size_t r = ReplyNumber(a->Value(), n);
            if (r == 0) continue;
            for (a = a->Next(); a; a = a->Next()) table.rows[r - 1].push_back(a->Value());
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// pugixml: xml_document::load_buffer over the buffer and its length with the default options,
// nodes and attributes walked through their handles.
void ReplyParse_pugixml(benchmark::State& state) {
    const std::string& bytes = Reply();
    for (auto _ : state) {
        pugi::xml_document document;
        querywatch::SqlTable table;
        if (!document.load_buffer(bytes.data(), bytes.size())) {
            state.SkipWithError("pugixml did not parse");
            break;
        }
        const pugi::xml_node root = document.first_child();
        const pugi::xml_node fields = root.child("Fields");
        const pugi::xml_node records = root.child("Records");
        std::size_t m = 0, n = 0;
        for (pugi::xml_node e = fields.first_child(); e; e = e.next_sibling()) ++m;
        for (pugi::xml_node e = records.first_child(); e; e = e.next_sibling()) ++n;
        table.titles.resize(m);
        table.rows.resize(n);
        for (pugi::xml_node e = fields.first_child(); e; e = e.next_sibling()) {
            const pugi::xml_attribute a = e.first_attribute();
            const std::size_t c = ReplyNumber(a.value(), m);
            if (c != 0 && a.next_attribute()) table.titles[c - 1] = a.next_attribute().value();
        }
        for (pugi::xml_node e = records.first_child(); e; e = e.next_sibling()) {
            pugi::xml_attribute a = e.first_attribute();
            const std::size_t r = ReplyNumber(a.value(), n);
            if (r == 0) continue;
            for (a = a.next_attribute(); a; a = a.next_attribute())
                table.rows[r - 1].push_back(a.value());
        }
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

const bool kRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "ReplyParse",
        {{"ours", ReplyParse_ours},
         {"tinyxml2", ReplyParse_tinyxml2},
         {"pugixml", ReplyParse_pugixml}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.3); });
    return true;
}();

// ---- the in-use walk
// -----------------------------------------------------------------------------

constexpr int kWalkDevices = 5000, kWalkMonitors = 20;
const char* const kWalkServer = "127.0.0.1";

// The generated set on a data server of its own, in a temporary data folder, made once.
struct WalkStage {
    WalkStage() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvex-plugins-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "program" / "log");
        std::filesystem::create_directories(folder / "fixtures");
        standins::ObjectFixtureShape shape;
        shape.devicesPerGroup = 100;
        shape.monitorsPerDevice = kWalkMonitors;
        const int groups = kWalkDevices / shape.devicesPerGroup;
        shape.objects = 1 + groups + kWalkDevices * (1 + kWalkMonitors);
        ids = standins::GeneratedObjectIds(shape);
        standins::WriteObjectFixture((folder / "fixtures" / "10_objects.txt").string(), shape);
        tarvex::set_program_folder((folder / "program").string());
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->LoadFixtures((folder / "fixtures").string(), &error) || !data->Start(&error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
            std::exit(1);
        }
        data->requests().SetSink([this](const std::string&) { ++requests; });
        SetServerPort(data->port());
        SetTimeout(30);
        // The walk must reach the monitors: a definition they use is found.
        if (!querywatch::IsDefinitionInUse(kWalkServer, "Ping")) {
            std::fprintf(stderr, "the in-use walk does not reach the monitors\n");
            std::exit(1);
        }
    }
    ~WalkStage() {
        data.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<standins::DataServer> data;
    std::vector<std::string> ids;  // the top group first, every parent before its children
    std::atomic<long long> requests{0};
};

WalkStage& Walk() {
    static WalkStage stage;
    return stage;
}

// The requests of every walk of a side, in the order of the turns.
std::vector<double> g_walkRequestsOurs, g_walkRequestsFloor;
// Whether the test-run comparison ran (its requests are counted after it).
bool g_runMeasured = false;

void InUseWalk_ours(benchmark::State& state) {
    WalkStage& stage = Walk();
    for (auto _ : state) {
        const long long before = stage.requests.load();
        if (querywatch::IsDefinitionInUse(kWalkServer, "unused_def"))
            state.SkipWithError("a definition nobody uses was found in use");
        g_walkRequestsOurs.push_back(static_cast<double>(stage.requests.load() - before));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(stage.ids.size()));
}

// The floor: one handle, each key reopened by its id, the property the check reads at it
// (zqtype of groups and devices, zqpluginname of monitors), Datalane's calls used as the
// console uses them (a handle reused across the walk).
void InUseWalk_datalane(benchmark::State& state) {
    WalkStage& stage = Walk();
    for (auto _ : state) {
        const long long before = stage.requests.load();
        void* handle = reinterpret_cast<void*>(-1);
        long long read = 0;
        if (OpenKey(kWalkServer, "ZQSE", "", handle, 8) == 1) {
            for (std::size_t i = 0; i < stage.ids.size(); ++i) {
                const std::string& id = stage.ids[i];
                if (ReopenSubKey(handle, id, 40) != 1) continue;
                vorn::VariableData value;
                const bool monitor = standins::GeneratedObjectType(id) == 1;
                read += GetKeyProperty(handle, monitor ? "zqpluginname" : "zqtype", value) == 1;
            }
        }
        CloseCTHandle(handle);
        if (read != static_cast<long long>(stage.ids.size()))
            state.SkipWithError("the plain walk missed keys");
        g_walkRequestsFloor.push_back(static_cast<double>(stage.requests.load() - before));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(Walk().ids.size()));
}

const bool kWalkRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "InUseWalk", {{"ours", InUseWalk_ours}, {"datalane", InUseWalk_datalane}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    return true;
}();

void PrintWalkRequests() {
    if (g_walkRequestsOurs.empty() && g_walkRequestsFloor.empty()) return;
    tarvex_bench::PrintComparison("in_use_walk_requests", g_walkRequestsOurs, "requests",
                                  "datalane", g_walkRequestsFloor, "requests");
}

// ---- the test run
// --------------------------------------------------------------------------------

const char* const kRunServer = "127.0.0.1";
const char* const kRunStatement = "select count(*) from sessions";

class RunDataHost : public CDataHost {
public:
    void ExitProcess(int) override {}
    int MessageBox(const std::string&, unsigned) override { return 1; }
};

// The plug-ins' test set on a data server, web service and HqU of their own, and the task
// server stand-in serving the top group's request queue; made once.
struct RunStage {
    RunStage() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvex-plugins-run-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "install" / "bin" / "conf");
        std::filesystem::create_directories(folder / "program" / "log");
        std::filesystem::create_directories(folder / "registry");
        tarvex::set_program_folder((folder / "program").string());
        tarvex::set_registry_folder((folder / "registry").string());
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            const std::string install = (folder / "install").string();
            RegSetValueExA(key, "InstallPath", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(install.c_str()),
                           static_cast<DWORD>(install.size() + 1));
            RegCloseKey(key);
        }
        SetDataHost(&host);
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        std::string error;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &error))
            Fail("fixtures", error);
        data = std::make_unique<standins::DataServer>(options);
        if (!data->Start(&error) ||
            !data->LoadFixtures(tarvex_test::SourcePath("plugins/tests/fixtures/data"), &error))
            Fail("data server", error);
        data->requests().SetSink([this](const std::string&) { ++requests; });
        SetServerPort(data->port());
        SetTimeout(5);
        standins::WebServiceOptions webOptions;
        webOptions.data_port = data->port();
        web = std::make_unique<standins::WebService>(webOptions);
        if (!web->Start(&error)) Fail("web service", error);
        standins::HqUServerOptions hquOptions;
        hquOptions.data_port = data->port();
        hquOptions.fixtures_dir = tarvex_test::SourcePath("plugins/tests/fixtures/hqu");
        hqu = std::make_unique<standins::HqUServer>(hquOptions);
        if (!hqu->Start(&error)) Fail("HqU", error);
        SetHqUPortAndTimeout(hqu->port(), 5);
        SetRemoteCallWait(5000);
        taskServer = std::make_unique<plugins_test::TaskServerStandIn>(
            kRunServer, std::vector<std::string>{"QVX_RefreshInfo_1"});
        cluster = std::make_unique<CHqUObject>();
        cluster->Refresh(kRunServer);
        device = std::make_unique<CCommObj>(SharedText(kRunServer), web->port(),
                                            SharedText("noclientguid"));
        device->LoadFromTree(kRunServer, "1.SD.5", 0);
        record.m_pDevice = device.get();
        record.m_strDeviceType = device->GetDeviceType().GetString();
        record.m_strSql = kRunStatement;
        buffer = std::make_unique<char[]>(querywatch::kResultBufferSize);
        // The floor's bytes: the block the task server read and the reply it sent.
        if (querywatch::RunSqlTestRun(record, kRunServer, "TS1", cluster.get(), buffer.get(),
                                      nullptr) != tarvex::plugins::TaskCallResult::kReply)
            Fail("test run", "no reply");
        reply = buffer.get();
        const auto calls = taskServer->Calls();
        if (calls.empty()) Fail("test run", "the task server saw no call");
        blockSize = calls.back().total;
    }
    ~RunStage() {
        device.reset();
        cluster.reset();
        taskServer.reset();
        SetRemoteCallWait(900000);
        hqu.reset();
        web.reset();
        data.reset();
        SetDataHost(nullptr);
        tarvex::set_registry_folder("");
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    [[noreturn]] static void Fail(const char* what, const std::string& error) {
        std::fprintf(stderr, "%s: %s\n", what, error.c_str());
        std::exit(1);
    }
    std::filesystem::path folder;
    RunDataHost host;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
    std::unique_ptr<standins::HqUServer> hqu;
    std::unique_ptr<plugins_test::TaskServerStandIn> taskServer;
    std::unique_ptr<CHqUObject> cluster;
    std::unique_ptr<CCommObj> device;
    querywatch::CMonitorTpl record;
    std::unique_ptr<char[]> buffer;
    std::string reply;
    std::size_t blockSize = 0;
    std::atomic<long long> requests{0};
};

RunStage& Run() {
    static RunStage stage;
    return stage;
}

void TestRun_ours(benchmark::State& state) {
    RunStage& stage = Run();
    g_runMeasured = true;
    for (auto _ : state) {
        if (querywatch::RunSqlTestRun(stage.record, kRunServer, "TS1", stage.cluster.get(),
                                      stage.buffer.get(),
                                      nullptr) != tarvex::plugins::TaskCallResult::kReply ||
            stage.reply != stage.buffer.get()) {
            state.SkipWithError("the test run got no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: the parameter block and the reply, of the sizes a test run moves, each pushed onto
// a queue and popped from it, the queue handles opened once and reused as Datalane's queue
// calls are meant to be used.
class FloorQueues {
public:
    ~FloorQueues() {
        CloseZQHandle(par_);
        CloseZQHandle(ret_);
    }
    bool Open(const RunStage& stage) {
        const std::string bytes(stage.blockSize, 'p');
        block_ = vorn::VariableData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<int>(bytes.size()));
        answer_ = vorn::VariableData(stage.reply.c_str());
        return OpenMQ(kRunServer, "qw_bench_params", "", par_, 2, 4) == 1 &&
               OpenMQ(kRunServer, "qw_bench_return", "", ret_, 2, 4) == 1;
    }
    bool PushAndPop() {
        vorn::VariableData value;
        std::string label;
        std::int64_t time = 0;
        const bool done = PushMQMessage(par_, block_, "PARAMS", 1) == 1 &&
                          PopMQMessage(par_, value, label, time, 5000) == 1 &&
                          PushMQMessage(ret_, answer_, "DYNEND", 1) == 1 &&
                          PopMQMessage(ret_, value, label, time, 5000) == 1;
        benchmark::DoNotOptimize(value);
        return done;
    }

private:
    void* par_ = reinterpret_cast<void*>(-1);
    void* ret_ = reinterpret_cast<void*>(-1);
    vorn::VariableData block_, answer_;
};

void TestRun_queue(benchmark::State& state) {
    FloorQueues queues;
    if (!queues.Open(Run())) {
        state.SkipWithError("the floor's queues did not open");
        return;
    }
    for (auto _ : state) {
        if (!queues.PushAndPop()) {
            state.SkipWithError("a push or pop failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

const bool kRunRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "TestRun", {{"ours", TestRun_ours}, {"queue", TestRun_queue}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.5); });
    return true;
}();

// The requests of both sides counted in five turns of 20 runs each, the side starting a turn
// moving on as in the timed turns (the counts do not depend on the load, but stay paired).
void PrintRunRequests() {
    if (!g_runMeasured) return;
    RunStage& stage = Run();
    FloorQueues queues;
    if (!queues.Open(stage)) return;
    std::vector<double> ours, floor;
    for (int turn = 0; turn < 5; ++turn) {
        for (int k = 0; k < 2; ++k) {
            const bool oursNow = (turn + k) % 2 == 0;
            const long long before = stage.requests.load();
            for (int i = 0; i < 20; ++i) {
                if (oursNow)
                    querywatch::RunSqlTestRun(stage.record, kRunServer, "TS1", stage.cluster.get(),
                                              stage.buffer.get(), nullptr);
                else
                    queues.PushAndPop();
            }
            (oursNow ? ours : floor)
                .push_back(static_cast<double>(stage.requests.load() - before) / 20.0);
        }
    }
    tarvex_bench::PrintComparison("test_run_requests", ours, "requests", "queue", floor,
                                  "requests");
}

// ---- the windows, timed by hand -----------------------------------------------------------------

class Host : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "plugins", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        kWidth, kHeight, nullptr, nullptr);
    }
};

struct Turns {
    std::vector<double> ms;
    void Print(const std::string& name, double goalMs) const {
        tarvex_bench::PrintComparison(name, ms, "ms", "goal",
                                      std::vector<double>(ms.size(), goalMs), "ms");
    }
};

// The median of a few repeated steps, each ending with the frame it asked for.
template <typename Step>
double FrameMs(tarvex_bench::SkinSession& s, Step&& step) {
    return tarvex_bench::MedianMs(9, [&] {
        step();
        s.Pump();
    });
}

void MeasureWindows() {
    tarvex_bench::SkinSession s("plugins_bench", kWidth, kHeight);
    const RECT area{0, 0, kWidth, kHeight};
    Turns tableFill, tableRepaint, tableScroll, listFill, listRepaint, listScroll;
    std::vector<std::string> names;
    for (int i = 0; i < kRows; ++i) names.push_back("definition_" + std::to_string(i));
    for (int turn = 0; turn < 5; ++turn) {
        {
            Host host;
            host.Make();
            CDSListCtrl results;
            results.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, area, &host, 1002);
            s.Pump();
            const auto start = Clock::now();
            querywatch::SqlTable table;
            std::string message;
            querywatch::ParseSqlReply(Reply().c_str(), table, message);
            querywatch::FillResultList(results, table, "No.");
            s.Pump();
            tableFill.ms.push_back(MillisecondsSince(start));
            if (results.GetItemCount() != kRows) std::fprintf(stderr, "the table did not fill\n");
            tableRepaint.ms.push_back(FrameMs(s, [&] { results.Redraw(); }));
            tableScroll.ms.push_back(FrameMs(s, [&] {
                results.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
                                    reinterpret_cast<LPARAM>(results.VertBar().m_hWnd));
            }));
            host.DestroyWindow();
        }
        {
            Host host;
            host.Make();
            CDSListBox list;
            list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOTIFY, area, &host, 1008);
            s.Pump();
            const auto start = Clock::now();
            for (const std::string& name : names) list.AddString(name.c_str());
            s.Pump();
            listFill.ms.push_back(MillisecondsSince(start));
            listRepaint.ms.push_back(FrameMs(s, [&] {
                list.Invalidate();
                list.UpdateWindow();
            }));
            // One line down, as the bar's arrow moves the list's top line.
            listScroll.ms.push_back(FrameMs(s, [&] { list.SetTopIndex(list.GetTopIndex() + 1); }));
            host.DestroyWindow();
        }
    }
    tableFill.Print("reply_10k_parse_and_fill", 1000);
    tableRepaint.Print("reply_10k_repaint", 16);
    tableScroll.Print("reply_10k_scroll_line", 16);
    listFill.Print("definitions_10k_fill", 1000);
    listRepaint.Print("definitions_10k_repaint", 16);
    listScroll.Print("definitions_10k_scroll_line", 16);
}

// ---- the tool's output
// -----------------------------------------------------------------------------

extern "C" char** environ;

constexpr std::size_t kToolOutputBytes = 10u << 20;

// 10 MB of tool-like text (a table of rows of CR LF lines) in a temporary file, removed at exit.
struct ToolOutputFile {
    ToolOutputFile() {
        path = std::filesystem::temp_directory_path() /
               ("tarvex-plugins-bench-tool-" + std::to_string(::getpid()) + ".txt");
        std::string text;
        text.reserve(kToolOutputBytes + 128);
        for (long row = 0; text.size() < kToolOutputBytes; ++row)
            text += "process_" + std::to_string(row) + "    " + std::to_string(row * 7 % 65536) +
                    "    Running    C:\\Windows\\system32\\svc.exe\r\n";
        text.resize(kToolOutputBytes);
        std::ofstream(path, std::ios::binary).write(text.data(), text.size());
    }
    ~ToolOutputFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

// The floor: `cat <file>` with its standard output on a pipe, read whole into a reserved buffer.
std::size_t CatIntoPipe(const std::string& file, std::string& out) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string program = "/bin/cat", name = file;
    char* argv[] = {program.data(), name.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out.clear();
    if (spawned == 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    close(fds[0]);
    return out.size();
}

void MeasureToolOutput() {
    ToolOutputFile file;
    tarvex::set_program_mapping("wmic.exe", "/bin/sh -c \"exec cat " + file.path.string() + "\"");
    const WmicRequest request{"Administrator", "secret", "10.1.2.3", "process list brief"};
    const WmicLimits limits;  // the settings' defaults: 120 s, 16 MiB
    std::vector<double> ours, floor;
    std::string runnerOutput, catOutput;
    catOutput.reserve(kToolOutputBytes);
    bool whole = true;
    const auto runOurs = [&] {
        const auto start = Clock::now();
        const WmicOutcome outcome = RunWmicCommand(request, limits, runnerOutput);
        ours.push_back(MillisecondsSince(start));
        whole = whole && outcome == WmicOutcome::kDone && runnerOutput.size() == kToolOutputBytes;
    };
    const auto runFloor = [&] {
        const auto start = Clock::now();
        const std::size_t n = CatIntoPipe(file.path.string(), catOutput);
        floor.push_back(MillisecondsSince(start));
        whole = whole && n == kToolOutputBytes;
    };
    runOurs();  // the file into the page cache, the shell and cat loaded once
    runFloor();
    ours.clear();
    floor.clear();
    for (int turn = 0; turn < 7; ++turn) {
        if (turn % 2 == 0) {
            runOurs();
            runFloor();
        } else {
            runFloor();
            runOurs();
        }
    }
    tarvex::set_program_mapping("wmic.exe", "");
    if (!whole) {
        std::fprintf(stderr, "tool output: a run did not read the whole 10 MB\n");
        tarvex_bench::Misses().push_back("tool_output_10mb (incomplete)");
    }
    tarvex_bench::PrintComparison("tool_output_10mb", ours, "ms", "cat", floor, "ms");
}

// ---- the output field
// -----------------------------------------------------------------------------

constexpr int kEditLines = 100000;

void MeasureOutputEdit() {
    if (!plugins_peer::Start()) {
        std::fprintf(stderr, "Qt did not start\n");
        tarvex_bench::Misses().push_back("output_edit_100k (no Qt)");
        return;
    }
    // The tool's lines as the runner hands them to the field (CR LF), and the same lines with LF
    // for Qt, whose plain text takes a line feed as its line end.
    std::string text, qtText;
    for (int i = 0; i < kEditLines; ++i) {
        const std::string line = "svchost_" + std::to_string(i) + "    " +
                                 std::to_string(1000 + i % 9000) + "    Running    " +
                                 std::to_string(i * 37 % 100000) + " K";
        text += line + "\r\n";
        qtText += line + "\n";
    }
    std::vector<double> set, repaint, scroll, qtSet, qtRepaint, qtScroll;
    {
        tarvex_bench::SkinSession s("plugins_bench", kWidth, kHeight);
        const RECT area{0, 0, kWidth, kHeight};
        bool filled = true;
        const auto runOurs = [&] {
            Host host;
            host.Make();
            CEdit edit;
            edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY |
                            WS_BORDER | WS_VSCROLL,
                        area, &host, 1001);
            edit.LimitText(0);
            s.Pump();
            const auto start = Clock::now();
            edit.SetWindowText(text.c_str());
            s.Pump();
            set.push_back(MillisecondsSince(start));
            filled = filled && edit.GetLineCount() >= kEditLines;
            repaint.push_back(FrameMs(s, [&] {
                edit.Invalidate();
                edit.UpdateWindow();
            }));
            scroll.push_back(FrameMs(s, [&] { edit.SendMessage(EM_LINESCROLL, 0, 1); }));
            host.DestroyWindow();
        };
        const auto runQt = [&] {
            const plugins_peer::EditTimes t =
                plugins_peer::MeasurePlainTextEdit(qtText, kWidth, kHeight);
            qtSet.push_back(t.set);
            qtRepaint.push_back(t.repaint);
            qtScroll.push_back(t.scroll);
        };
        for (int turn = 0; turn < 5; ++turn) {
            if (turn % 2 == 0) {
                runOurs();
                runQt();
            } else {
                runQt();
                runOurs();
            }
        }
        if (!filled) {
            std::fprintf(stderr, "the output field did not take the 100k lines\n");
            tarvex_bench::Misses().push_back("output_edit_100k (not filled)");
        }
    }
    plugins_peer::Stop();
    Turns{repaint}.Print("output_edit_100k_repaint", 16);
    Turns{scroll}.Print("output_edit_100k_scroll_line", 16);
    tarvex_bench::PrintComparison("output_edit_100k_set", set, "ms", "qt", qtSet, "ms");
    tarvex_bench::PrintComparison("output_edit_100k_repaint", repaint, "ms", "qt", qtRepaint, "ms");
    tarvex_bench::PrintComparison("output_edit_100k_scroll_line", scroll, "ms", "qt", qtScroll,
                                  "ms");
}

const bool kGoals = [] {
    // TinyXML builds a DOM of strings per attribute; tinyxml2 parses in place and pugixml in
    // one pass over its own copy: the goals keep ours within a stated share of each.
    tarvex_bench::SetGoal("ReplyParse", "tinyxml2", 0.25);
    tarvex_bench::SetGoal("ReplyParse", "pugixml", 0.1);
    // The check lists each group's and device's children and opens the monitors' folder, which
    // the floor, knowing every id, never asks for: a few requests more per device.
    tarvex_bench::SetGoal("InUseWalk", "datalane", 0.8);
    tarvex_bench::SetGoal("in_use_walk_requests", "datalane", 1.1, true);
    // A test run opens and closes its queues per call on both ends and hands the call to the
    // task server's thread: 19 requests against the floor's 4, so about 0.21 of the floor's rate
    // is its ceiling; the goal keeps it near that ceiling and the requests where they are.
    tarvex_bench::SetGoal("TestRun", "queue", 0.15);
    tarvex_bench::SetGoal("test_run_requests", "queue", 5.0, true);
    // The runner polls before each read and grows its text as bytes come, where the floor reads
    // into a reserved buffer and starts cat without the shell: within half again of its time.
    tarvex_bench::SetGoal("tool_output_10mb", "cat", 1.5, true);
    for (const char* name :
         {"reply_10k_parse_and_fill", "reply_10k_repaint", "reply_10k_scroll_line",
          "definitions_10k_fill", "definitions_10k_repaint", "definitions_10k_scroll_line",
          "output_edit_100k_repaint", "output_edit_100k_scroll_line"})
        tarvex_bench::SetGoal(name, "goal", 1.0, true);
    // Setting 100k lines is one step of the run, not a frame: it is held against Qt's plain-text
    // field doing the same, which ours must not trail; its frames are held to the 16 ms budget.
    tarvex_bench::SetGoal("output_edit_100k_set", "qt", 1.0, true);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return tarvex_bench::RunComparisons(argc, argv, [] {
        PrintWalkRequests();
        PrintRunRequests();
        MeasureToolOutput();
        MeasureWindows();
        MeasureOutputEdit();
    });
}
