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
//                    side's time and the HTTP requests the web service served in one pass;
//   LinkList10k/100k the link list (CTopoLineFindDlg) over 10,000 and 100,000 IP lines: filled,
//                    repainted, and one line of its bar stepped at the middle, against Qt 5's
//                    QTableWidget with the same four columns of texts on the offscreen platform
//                    (skin_lists_peer.cpp), in turns; repaint and step also against the 16 ms
//                    frame;
//   Relabel10k       10,000 device boxes relabelled by a label mode command; goal within 100 ms.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_line_find_dlg.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_line.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "flowchart/flow_chart_window.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_lists_peer.h"
#include "skin_session.h"
#include "web_service_standins.h"

namespace {

constexpr int kDevices = 1000;
constexpr int kLines = 2000;

std::string DeviceId(int i) { return "1.SD." + std::to_string(i + 1); }

std::string InterfaceId(const std::string& device, int index) {
    return device + ".SubMonitor.networkinterface_" + std::to_string(index);
}

struct Fixture {
    Fixture() {
        if (!services.Started()) return;
        session =
            std::make_unique<tarvex_bench::SkinSession>("console_mapeditors_bench", 1920, 1080);
        if (!flowchart::RegisterFlowChartClasses()) return;
        app = CHqBaseApp::GetInstance();
        services.PointApp(*app);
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
                monitors.push_back(std::make_unique<CCommObj>("127.0.0.1", services.WebPort(), ""));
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
    tarvex_bench::WebServiceStandins services{"tarvex-mapeditors-bench"};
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
using tarvex_bench::PassRequests;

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
    const long requests = f.services.TimedPasses(state, [&] { f.view->RefreshTick(); });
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
    const long requests = f.services.TimedPasses(state, [&] {
        for (CCommObj* monitor : f.sources) document.FetchObjectDynamicData(monitor);
    });
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()["Refresh2k*/fetch"] = requests;
    if (requests != kLines) {
        std::fprintf(stderr, "fetch loop: %ld requests\n", requests);
        return state.SkipWithError("the loop did not ask once a monitor");
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The link list and relabelling, timed by hand -------------------------------------------

// Set when the benchmark filter names them.
bool g_handTimed = false;

// The same texts on both sides: the line of row r joins interface r of device r (destination)
// with interface r of the next device (source).
std::string LinkCell(int row, int column) {
    const int device = (column < 2 ? row : row + 1) % kDevices + 1;
    return column % 2 == 0 ? "Device 1.SD." + std::to_string(device)
                           : "GigabitEthernet0/" + std::to_string(row);
}

void GiveLinkLines(Fixture& f, int count) {
    f.view->IpLines().RemoveAll();
    for (int r = 0; r < count; ++r) {
        auto line = std::make_unique<CIpLine>();
        line->m_strDestId = DeviceId(r % kDevices);
        line->m_strSrcId = DeviceId((r + 1) % kDevices);
        line->m_nDestIf = r;
        line->m_nSrcIf = r;
        line->m_nId = r + 1;
        f.view->IpLines().m_lines.push_back(std::move(line));
    }
}

struct LinkListTimes {
    double fill = 0, repaint = 0, step = 0;
};

// The link list over the editor's `count` lines: filled (rows built, inserted, the first frame),
// a repaint, and one line of the vertical bar down or up at the middle, each with the frame.
LinkListTimes MeasureOurLinkList(Fixture& f, int count, int& width, int& height) {
    LinkListTimes t;
    GiveLinkLines(f, count);
    CTopoLineFindDlg dialog(f.view.get());
    if (!dialog.CreateOver(f.view.get())) {
        std::fprintf(stderr, "link list: the window was not made\n");
        return t;
    }
    dialog.SetEditor(f.view.get());
    // Names as the document would give them, without a document of this size.
    dialog.m_lookup.deviceName = [](const std::string& id, std::string& name) {
        name = "Device " + id;
        return true;
    };
    dialog.m_lookup.interfaceLabel = [](const std::string&, int index) {
        return "GigabitEthernet0/" + std::to_string(index);
    };
    dialog.ShowWindow(SW_SHOW);
    f.session->Pump();
    CDSListCtrl& list = dialog.List();
    CRect client;
    list.GetClientRect(&client);
    width = client.Width();
    height = client.Height();
    auto start = tarvex_bench::SkinClock::now();
    dialog.Fill();
    list.Redraw();
    f.session->Pump();
    t.fill = tarvex_bench::MillisecondsSince(start);
    if (list.GetItemCount() != count ||
        LinkCell(count - 1, 3) != list.GetItemText(count - 1, 3).GetString()) {
        std::fprintf(stderr, "link list: %d rows for %d lines\n", list.GetItemCount(), count);
        return LinkListTimes{};
    }
    t.repaint = tarvex_bench::MedianMs(7, [&] {
        list.Redraw();
        f.session->Pump();
    });
    CDSScrollBar& bar = list.VertBar();
    bar.SetScrollPos((bar.m_nMin + bar.m_nMax) / 2, FALSE);
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                     reinterpret_cast<LPARAM>(bar.m_hWnd));
    f.session->Pump();
    int turn = 0;
    t.step = tarvex_bench::MedianMs(7, [&] {
        const UINT code = turn++ % 2 == 0 ? SB_LINEDOWN : SB_LINEUP;
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(bar.m_hWnd));
        f.session->Pump();
    });
    dialog.DestroyWindow();
    f.session->Pump();
    return t;
}

// The link list against Qt 5's QTableWidget with the same rows, in turns (ours first in even
// turns, Qt first in odd ones); fill, repaint and scroll step each against Qt and the 16 ms frame.
void RunLinkLists(Fixture& f) {
    if (!f.ok || !skin_lists_peer::Start()) {
        std::fprintf(stderr, "link list: the editor or Qt did not start\n");
        return;
    }
    // The list fills under a ZQSE key handle: the empty server gets its ZQSE tree (flag 1
    // makes a missing key).
    void* zqse = nullptr;
    if (OpenKey("127.0.0.1", "ZQSE", "", zqse, 1) == 1) CloseCTHandle(zqse);
    // The window's template is the text module's.
    HMODULE texts = LoadLibraryA("Textpack.dll");
    if (texts == nullptr) {
        std::fprintf(stderr, "link list: Textpack did not load\n");
        return;
    }
    AfxSetResourceHandle(texts);
    struct ResourcesBack {
        ~ResourcesBack() { AfxSetResourceHandle(nullptr); }
    } back;
    for (int count : {10000, 100000}) {
        const std::string size = count == 10000 ? "10k" : "100k";
        std::vector<double> ours[3], qt[3];
        for (int turn = 0; turn < 5; ++turn) {
            int width = 0, height = 0;
            LinkListTimes mine;
            skin_lists_peer::TableTimes theirs;
            const auto measureQt = [&] {
                theirs = skin_lists_peer::MeasureTable(count, 4, width > 0 ? width : 560,
                                                       height > 0 ? height : 320, LinkCell);
            };
            if (turn % 2 == 1) measureQt();
            mine = MeasureOurLinkList(f, count, width, height);
            if (turn % 2 == 0) measureQt();
            if (mine.fill <= 0) return;
            ours[0].push_back(mine.fill);
            ours[1].push_back(mine.repaint);
            ours[2].push_back(mine.step);
            qt[0].push_back(theirs.fill);
            qt[1].push_back(theirs.frameMiddle);
            qt[2].push_back(theirs.lineStep.middle);
        }
        const char* steps[] = {"fill", "repaint", "scroll_step"};
        for (int s = 0; s < 3; ++s) {
            const std::string name = "LinkList" + size + "_" + steps[s];
            // Times: lower is better, so the ratio ours/peer is held at most.
            tarvex_bench::SetGoal(name, "qt5", s == 0 ? 2.0 : 1.5, true);
            tarvex_bench::PrintComparison(name, ours[s], "ms", "qt5", qt[s], "ms");
            if (s > 0) {
                tarvex_bench::SetGoal(name, "frame", 1.0, true);
                tarvex_bench::PrintComparison(name, ours[s], "ms", "frame",
                                              std::vector<double>(ours[s].size(), 16.0), "ms");
            }
        }
    }
    f.view->IpLines().RemoveAll();
}

// 10,000 device boxes relabelled (a label mode command), against the 100 ms goal.
void RunRelabel(Fixture& f) {
    if (!f.ok) return;
    constexpr int kBoxes = 10000;
    std::vector<std::unique_ptr<CCommObj>> more;
    CTopoly big;
    big.m_strId = "Topo.2";
    big.m_strLabel = "Relabel";
    big.m_bReScan = 0;
    big.m_bLoaded = 1;
    for (int i = 0; i < kBoxes; ++i) {
        const std::string id = "2.SD." + std::to_string(i + 1);
        more.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        more.back()->m_strId = id;
        more.back()->m_nType = TreeData::kKindDevice;
        more.back()->m_props["_target_ip"] = PropertyValue("10.1." + std::to_string(i));
        f.app->GetDataDocument().SetCommObj(id, more.back().get());
        big.m_objects[i + 1] = id;
    }
    f.view->IpLines().RemoveAll();
    f.view->ShowTopology(&big);
    std::vector<double> ours;
    if (f.view->NodeCount() == kBoxes) {
        for (int turn = 0; turn < 5; ++turn) {
            const auto start = tarvex_bench::SkinClock::now();
            f.view->SendMessage(WM_COMMAND, turn % 2 == 0 ? CTopoFormView::kCmdLabelAddress
                                                          : CTopoFormView::kCmdLabelName);
            ours.push_back(tarvex_bench::MillisecondsSince(start));
        }
    } else {
        std::fprintf(stderr, "relabel: %zu boxes of %d\n", f.view->NodeCount(), kBoxes);
    }
    f.view->m_bModified = 0;
    f.view->ShowTopology(&f.map);
    for (const auto& object : more)
        f.app->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
    if (ours.empty()) return;
    tarvex_bench::SetGoal("Relabel10k", "goal", 1.0, true);
    tarvex_bench::PrintComparison("Relabel10k", ours, "ms", "goal",
                                  std::vector<double>(ours.size(), 100.0), "ms");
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
    // A filter naming the hand-timed cases runs them (Google Benchmark knows nothing of them).
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--benchmark_filter=", 0) == 0 &&
            (argument.find("LinkList") != std::string::npos ||
             argument.find("Relabel") != std::string::npos))
            g_handTimed = true;
    }
    const int result = tarvex_bench::RunComparisons(argc, argv, [] {
        tarvex_bench::PrintPassRequests();
        // The hand-timed comparisons, unless a filter chose other cases.
        if (!tarvex_bench::Filtered() || g_handTimed) {
            RunLinkLists(TheFixture());
            RunRelabel(TheFixture());
        }
    });
    FixtureSlot().reset();
    skin_lists_peer::Stop();
    return result;
}
