// The topology editor beside a peer in the same run, on the headless screen over a real
// flow-chart control and the data server in process:
//   BindBuild1k2k    a map of 1,000 device boxes and 2,000 IP lines (a ring and random chords)
//                    placed and its lines built by the editor (CTopoFormView::LoadChart from the
//                    model), against a transcription of the walks as first written: every end's
//                    node looked for over all nodes, every line's number over all IP lines;
//                    goal within 200 ms, and at least as fast as the walks;
//   LineRedraw       one 2232 redraw of a line; goal within 1 ms;
//   Refresh2k        one pass of the refresh timer over the 2,000 lines, each line's ends an
//                    interface monitor in the document, the web service in process answering the
//                    fetches: the traffic display (Refresh2kTraffic) and the state display with
//                    the per-change traffic reads (Refresh2kPerChange), against a bare
//                    FetchObjectDynamicData loop over the same source monitors ("fetch"); each
//                    side's time and the HTTP requests the web service served in one pass.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/data/web_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_line.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart_window.h"
#include "foundation/http/http_head.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

constexpr int kDevices = 1000;
constexpr int kLines = 2000;

std::string DeviceId(int i) { return "1.SD." + std::to_string(i + 1); }

std::string InterfaceId(const std::string& device, int index) {
    return device + ".SubMonitor.networkinterface_" + std::to_string(index);
}

struct Fixture {
    Fixture() {
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-mapeditors-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        // Thousands of requests: their heads are not printed.
        vorn::SetHttpTraceEnabled(false);
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server->Start(&error)) return;
        SetServerPort(server->port());
        SetTimeout(60);
        standins::WebServiceOptions webOptions;
        webOptions.data_port = server->port();
        web = std::make_unique<standins::WebService>(webOptions);
        if (!web->Start(&error)) return;
        // Every request the web service answered, counted as it logs it.
        web->log().SetSink([this](const std::string&) { served.fetch_add(1); });
        InitWebHandlePool();
        CreateWebHandles();
        // The console's data host: the fetches go to the web service of the single data server.
        SetDataHost(&CoreDataHost());
        session =
            std::make_unique<tarvex_bench::SkinSession>("console_mapeditors_bench", 1920, 1080);
        if (!flowchart::RegisterFlowChartClasses()) return;
        app = CHqBaseApp::GetInstance();
        app->m_strServerAddr = "127.0.0.1";
        app->m_nWebPort = web->port();
        app->m_bSingleDataServer = 1;
        for (int i = 0; i < kDevices; ++i) {
            objects.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
            CCommObj& device = *objects.back();
            device.m_strId = DeviceId(i);
            device.m_nType = TreeData::kKindDevice;
            device.m_props["_target_ip"] = PropertyValue("10.0." + std::to_string(i));
            app->GetDataDocument().SetCommObj(DeviceId(i), &device);
            map.m_objects[i + 1] = DeviceId(i);
        }
        // A ring through every device and random chords, each between two interfaces.
        std::mt19937 random(7);
        for (int n = 0; n < kLines; ++n) {
            auto line = std::make_unique<CIpLine>();
            const int a = n < kDevices ? n : static_cast<int>(random() % kDevices);
            const int b = n < kDevices ? (n + 1) % kDevices : static_cast<int>(random() % kDevices);
            line->m_strSrcId = DeviceId(a);
            line->m_strDestId = DeviceId(b == a ? (b + 1) % kDevices : b);
            line->m_nSrcIf = n;
            line->m_nDestIf = n;
            line->m_nId = n + 1;
            line->m_nBandwidth = 1000000000;
            lines.push_back(std::move(line));
        }
        map.m_strId = "Topo.1";
        map.m_strLabel = "Bench";
        map.m_bMainTopo = 0;
        map.m_bReScan = 0;
        map.m_nShowLineType = 4;
        map.m_bLoaded = 1;
        if (!parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1600, 900),
                             nullptr, 0))
            return;
        view = std::make_unique<CTopoFormView>();
        view->m_topoTree = [this] { return &tree; };
        view->m_ask = [](const std::string&, int) { return 7u; };
        if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 900), &parent, 35))
            return;
        ok = true;
    }
    ~Fixture() {
        if (view && ::IsWindow(view->m_hWnd)) view->DestroyWindow();
        view.reset();
        if (::IsWindow(parent.m_hWnd)) parent.DestroyWindow();
        for (const auto& node : nodes)
            app->GetDataDocument().RemoveTreeData(std::string(node->GetId().GetString()));
        for (const auto& object : objects)
            app->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
        for (const auto& object : monitors)
            app->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
        session.reset();
        DestroyKeyPoolRegistry();
        FreeWebHandlePool();
        SetDataHost(nullptr);
        web.reset();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The view's IP lines: copies of the generated ones.
    void GiveLines() {
        view->IpLines().RemoveAll();
        for (const auto& line : lines) {
            auto copy = std::make_unique<CIpLine>();
            copy->CopyFrom(*line);
            view->IpLines().m_lines.push_back(std::move(copy));
        }
    }

    // Each line's two interface monitors, known to the document with their nodes and in a
    // known state, added once for the refresh passes (the build above runs without them).
    void GiveInterfaceMonitors() {
        if (!monitors.empty()) return;
        for (const auto& line : lines) {
            for (const auto& [device, index] : {std::pair{line->m_strSrcId, line->m_nSrcIf},
                                                std::pair{line->m_strDestId, line->m_nDestIf}}) {
                const std::string id = InterfaceId(device, index);
                monitors.push_back(std::make_unique<CCommObj>("127.0.0.1", web->port(), ""));
                CCommObj& monitor = *monitors.back();
                monitor.m_strId = id.c_str();
                monitor.m_nType = TreeData::kKindMonitor;
                monitor.m_nState = 1;
                auto node = std::make_unique<TreeData>();
                node->SetId(id.c_str());
                node->m_nType = TreeData::kKindMonitor;
                app->GetDataDocument().SetCommObj(id, &monitor);
                app->GetDataDocument().SetTreeData(id, node.get());
                nodes.push_back(std::move(node));
            }
            sources.push_back(monitors[monitors.size() - 2].get());
        }
    }
    // The requests served so far, once the web service has logged all it answered: it logs a
    // request after its reply, so the count is read when it has stood still for 50 ms.
    long SettledServed() {
        long last = served.load();
        for (int quiet = 0; quiet < 5;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const long now = served.load();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        return last;
    }

    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> server;
    std::unique_ptr<standins::WebService> web;
    std::atomic<long> served{0};
    std::vector<std::unique_ptr<CCommObj>> monitors;
    std::vector<std::unique_ptr<TreeData>> nodes;
    std::vector<CCommObj*> sources;  // each line's source end, in the lines' order
    std::unique_ptr<tarvex_bench::SkinSession> session;
    CHqBaseApp* app = nullptr;
    std::vector<std::unique_ptr<CCommObj>> objects;
    std::vector<std::unique_ptr<CIpLine>> lines;
    CTopoly map;
    CTopoTree tree;
    CWnd parent;
    std::unique_ptr<CTopoFormView> view;
    bool ok = false;
};

// Made on first use and ended by main, before the platform's own statics go.
std::unique_ptr<Fixture>& FixtureSlot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& TheFixture() {
    if (!FixtureSlot()) FixtureSlot() = std::make_unique<Fixture>();
    return *FixtureSlot();
}

void BindBuildOurs(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the editor did not start");
    f.GiveLines();
    for (auto _ : state) {
        f.view->ShowTopology(&f.map);
        if (f.view->NodeCount() != kDevices || f.view->ChartLines().size() != kLines)
            return state.SkipWithError("the map was not built whole");
    }
    state.SetItemsProcessed(state.iterations());
}

// The walks as first written: a node found by walking every box's node, an IP line by walking
// the list, the same arrows made and spread.
void BindBuildWalks(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the editor did not start");
    f.GiveLines();
    CTopoFormView& view = *f.view;
    for (auto _ : state) {
        view.ShowTopology(nullptr);
        view.ClearChart();
        ChartCall(view.Chart(), 44, {});
        view.PlaceMapObjects();
        std::vector<CTopoDevObj*> nodes;
        for (long i = 0; i < ChartCount(view.Chart(), 15); ++i)
            nodes.push_back(view.FindNodeByBoxId(
                static_cast<int>(ChartLong(ChartItem(view.Chart(), 15, i), 11))));
        const auto byKey = [&](const std::string& key) -> CTopoDevObj* {
            for (CTopoDevObj* node : nodes)
                if (node != nullptr && node->GetKey() == key) return node;
            return nullptr;
        };
        const auto lineOf = [&](int number) -> CIpLine* {
            for (const auto& line : view.IpLines().m_lines)
                if (line->m_nId == number) return line.get();
            return nullptr;
        };
        std::vector<std::unique_ptr<CTopoLine>> made;
        for (const auto& line : view.IpLines().m_lines) {
            if (lineOf(line->m_nId) == nullptr) continue;
            CTopoDevObj* a = byKey(line->m_strSrcId);
            CTopoDevObj* b = byKey(line->m_strDestId);
            if (a == nullptr || b == nullptr) continue;
            auto chartLine = std::make_unique<CTopoLine>();
            chartLine->m_pIpLine = line.get();
            const COleDispatchDriver arrow = chartLine->CreateArrow(
                a->FindBox(view.Chart()), b->FindBox(view.Chart()), view.Chart(), false);
            if (arrow.IsAttached()) view.SpreadParallelArrows(arrow);
            made.push_back(std::move(chartLine));
        }
        if (made.size() != kLines) return state.SkipWithError("the walks built less");
        view.ClearChart();
    }
    state.SetItemsProcessed(state.iterations());
}

void LineRedraw(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the editor did not start");
    f.GiveLines();
    f.view->ShowTopology(&f.map);
    CTopoLine* line = f.view->ChartLines().front();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        f.view->SendMessage(CTopoFormView::kUpdateLineMessage, 0, reinterpret_cast<LPARAM>(line));
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
    }
    state.counters["worst_ms"] = worst;
    if (worst > 1.0) tarvex_bench::Misses().push_back("LineRedraw: a 2232 redraw took over 1 ms");
    state.SetItemsProcessed(state.iterations());
}

// The requests one pass of each refresh side made, printed after the comparisons.
std::map<std::string, long>& PassRequests() {
    static std::map<std::string, long> requests;
    return requests;
}

// One refresh pass over the map in the given display, timed by hand; the requests of the pass
// are those the web service served from its start to its end.
void RefreshPass(benchmark::State& state, int lineType, int perChange) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the editor did not start");
    f.GiveInterfaceMonitors();
    f.GiveLines();
    f.map.m_nShowLineType = lineType;
    f.map.m_bLinePerChange = perChange;
    f.view->ShowTopology(&f.map);
    if (f.view->ChartLines().size() != kLines) return state.SkipWithError("the map was not built");
    long requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = f.SettledServed();
        state.ResumeTiming();
        f.view->RefreshTick();
        state.PauseTiming();
        requests = f.SettledServed() - before;
        state.ResumeTiming();
    }
    f.map.m_nShowLineType = 4;
    f.map.m_bLinePerChange = 0;
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()[perChange != 0 ? "Refresh2kPerChange/ours" : "Refresh2kTraffic/ours"] = requests;
    if (requests == 0) return state.SkipWithError("the pass asked the web service nothing");
    state.SetItemsProcessed(state.iterations());
}

void RefreshTraffic(benchmark::State& state) { RefreshPass(state, 5, 0); }
void RefreshPerChange(benchmark::State& state) { RefreshPass(state, 4, 1); }

// The floor: each line's source monitor fetched once, as a bare loop.
void RefreshFetchLoop(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the editor did not start");
    f.GiveInterfaceMonitors();
    CHqDataDocoment& document = f.app->GetDataDocument();
    long requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = f.SettledServed();
        state.ResumeTiming();
        for (CCommObj* monitor : f.sources) document.FetchObjectDynamicData(monitor);
        state.PauseTiming();
        requests = f.SettledServed() - before;
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()["Refresh2k*/fetch"] = requests;
    if (requests != kLines) {
        std::fprintf(stderr, "fetch loop: %ld requests\n", requests);
        return state.SkipWithError("the loop did not ask once a monitor");
    }
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    const auto millis = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1);
    };
    tarvex_bench::RegisterInTurns("BindBuild1k2k",
                                  {{"ours", BindBuildOurs}, {"walks", BindBuildWalks}}, millis);
    benchmark::RegisterBenchmark("LineRedraw", LineRedraw)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(200);
    tarvex_bench::RegisterInTurns("Refresh2kTraffic",
                                  {{"ours", RefreshTraffic}, {"fetch", RefreshFetchLoop}}, millis);
    tarvex_bench::RegisterInTurns(
        "Refresh2kPerChange", {{"ours", RefreshPerChange}, {"fetch", RefreshFetchLoop}}, millis);
    // As fast as the walks at least; the 200 ms goal is judged on the figure itself.
    tarvex_bench::SetGoal("BindBuild1k2k", "walks", 1.0);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    const int result = tarvex_bench::RunComparisons(argc, argv, [] {
        for (const auto& [side, requests] : PassRequests())
            std::printf("%s: %ld HTTP requests a pass\n", side.c_str(), requests);
    });
    FixtureSlot().reset();
    return result;
}
