// The logic map editor at 1920 x 1080 on the headless desktop, over a real flow-chart control and
// the data server in process, on data the bench generates (a fixture set of its own, loaded
// through the server's write paths):
//   LogicShow500x1000  a logic map of 500 device boxes and 1,000 lines shown on the editor page
//                      from a map known by its label only: the map, its lines and its chart
//                      record read from the server (one sub-tree image of the map's
//                      "prop" key), the chart's "fcs" fetched, its member unzipped, loaded into
//                      the control, and the boxes and arrows bound; goal within 300 ms. In turns
//                      with it the same show with the server refusing images (the map read key
//                      by key, as before images), and then the read alone both ways, checked
//                      to give the same records, with the requests and bytes each takes;
//   LogicRepaint, LogicDragStep, LogicZoomStep, LogicRefreshApply
//                      a full repaint of the chart, one mouse step of a box dragged, one zoom
//                      step (commands 438 and 439 in turn) and the user-interface half of a
//                      refresh pass (the worker's results applied to 1,000 lines whose states
//                      all changed), each with its frame; goal within the 16 ms frame;
//   LogicTree10k, LogicTree100k
//                      the tree of logic maps (groups of 100: a top-level map with 99 child
//                      maps) built by a new tree control over the process's tree with its
//                      first frame (goal 1 s), then every group open, a repaint and a line of
//                      scrolling at the middle (goal within the frame);
//   LogicSpring500, LogicLayered500
//                      the editor's two layouts (commands 440 and 441) of the 500 boxes and
//                      1,000 lines against Graphviz's neato and dot laying out the same graph
//                      through its own library in this process (gvLayout and gvFreeLayout on a
//                      graph made once), in turns; times, so the ratios are ours/theirs.
// Every figure is the median of its runs with their spread, wall clock.
#include <graphviz/gvc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/mapeditors/logic_tree_ctrl.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/sub_tree_map_keys.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_file.h"
#include "flowchart/flow_chart_window.h"
#include "platform/paths.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kBoxes = 500;
constexpr int kLines = 1000;
constexpr int kColumns = 25;
constexpr double kFrameMs = 16;
const std::string kMapId = "Logic.SD.1";
const std::string kRecordKey = kMapId + ".prop.TopoFile.1";

std::string DeviceId(int i) { return "1.SD." + std::to_string(i + 1); }
std::string LineKey(int n) { return kMapId + ".prop.line." + std::to_string(n + 1); }

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double TimeMs(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return MsSince(start);
}

// The graph of the map: device i's box on a grid of 25 columns, linked to its right and lower
// neighbours (955 lines), then to its lower right one from the first boxes on until there are
// 1,000 lines. (On a ring with random chords dot's positioning alone ran for minutes.)
struct MapGraph {
    std::vector<std::pair<int, int>> ends;
    MapGraph() {
        for (int i = 0; i < kBoxes; ++i) {
            if (i % kColumns + 1 < kColumns) ends.emplace_back(i, i + 1);
            if (i + kColumns < kBoxes) ends.emplace_back(i, i + kColumns);
        }
        for (int i = 0; static_cast<int>(ends.size()) < kLines; ++i)
            if (i % kColumns + 1 < kColumns && i + kColumns + 1 < kBoxes)
                ends.emplace_back(i, i + kColumns + 1);
    }
};

const MapGraph& Graph() {
    static const MapGraph graph;
    return graph;
}

// The fixture set: the map with its lines (each depending on its source device), its member
// list, its chart record with the box and line tables, and the chart itself as the record's
// "fcs" (the control's own chart file, zipped by the loader).
bool WriteFixture(const std::filesystem::path& folder) {
    const std::filesystem::path charts = folder / "maps" / "logic";
    std::filesystem::create_directories(charts);
    flowchart::FlowChart chart;
    chart.SetClientSize(kWidth, kHeight);
    std::vector<flowchart::Box*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        flowchart::Box* box =
            chart.AddBox(40 + (i % kColumns) * 72, 40 + (i / kColumns) * 72, 32, 32);
        box->id = i + 1;
        box->key = DeviceId(i);
        box->text = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        boxes.push_back(box);
    }
    for (int n = 0; n < kLines; ++n) {
        const auto [a, b] = Graph().ends[n];
        chart.AddArrow(boxes[a], boxes[b])->id = n + 1;
    }
    if (!flowchart::SaveChartFile(chart, (charts / (kRecordKey + ".fcs")).string())) return false;

    std::ofstream out(folder / "90_logic_bench.txt");
    out << "entity ZQSE Logic\nprop zq_updatedatatime text 2026-12-01 08:00:00\n"
        << "entity ZQSE Logic.SD\nentity ZQSE " << kMapId << "\nprop zqlabel text Bench view\n"
        << "prop zq_updatedatatime text 2026-12-01 08:00:00\n";
    out << "entity ZQSE " << kMapId << ".prop.monitor\n";
    for (int i = 0; i < kBoxes; ++i) out << "prop " << DeviceId(i) << " text \n";
    out << "entity ZQSE " << kMapId << ".prop.quota\n";
    out << "entity ZQSE " << kMapId << ".prop.static\n";
    out << "entity ZQSE " << kMapId << ".prop.devimg\n";
    out << "entity ZQSE " << kMapId << ".prop.line\n";
    for (int n = 0; n < kLines; ++n) {
        const auto [a, b] = Graph().ends[n];
        out << "entity ZQSE " << LineKey(n) << "\nprop _srcid text " << DeviceId(a)
            << "\nprop _desid text " << DeviceId(b) << "\nprop _topoid text " << n + 1
            << "\nprop _lineStyle int 1\nprop _lineWidth int 2\n"
            << "entity ZQSE " << LineKey(n) << ".Depends\nprop " << DeviceId(a) << " text \n";
    }
    out << "entity ZQSE " << kRecordKey << "\n"
        << "prop ShowDeviceType int 1\nprop ShowLineType int 5\nprop ShowStyle int 1\n"
        << "prop Id int 1\nprop Width int 0\nprop Height int 0\nprop LinePerChange int 0\n"
        << "prop SetLineFont int 0\nprop ShowLineOrg int 0\nprop BackScaleByBox int 0\n"
        << "prop TopoFile text bench\n"
        << "prop FontDesc binary "
           "2000000000000000e8fd00000000000090010100000000000000000000000000\n"
        << "prop fcs zipdir maps/logic\n";
    out << "entity ZQSE " << kRecordKey << ".topoobj\n";
    for (int i = 0; i < kBoxes; ++i) out << "prop " << DeviceId(i) << " int " << i + 1 << "\n";
    out << "entity ZQSE " << kRecordKey << ".topoline\n";
    for (int n = 0; n < kLines; ++n) out << "prop " << LineKey(n) << " int " << n + 1 << "\n";
    out << "entity ZQSE " << kRecordKey << ".topo2visio\n";
    out.close();
    return static_cast<bool>(out);
}

class Bench {
public:
    // Starts the server over the generated set, the skin and the editor page; false (the cause
    // printed and counted as missed) when any of it fails.
    bool Start() {
        dir_ = std::filesystem::temp_directory_path() /
               ("console_mapeditors_logic_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        for (const char* folder : {"program/topo", "program/devimg", "program/log"})
            std::filesystem::create_directories(dir_ / folder);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        if (!WriteFixture(dir_ / "fixture")) return Fail("the fixture could not be written");
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server_->Start(&error)) return Fail("the data server did not start: " + error);
        if (!server_->LoadFixtures((dir_ / "fixture").string(), &error))
            return Fail("the fixture did not load: " + error);
        SetServerPort(server_->port());
        SetTimeout(60);
        SetDataHost(&CoreDataHost());
        session_ = std::make_unique<tarvex_bench::SkinSession>("console_mapeditors_logic_bench",
                                                               kWidth, kHeight);
        // The skin is read; the editor's chart files go to a folder of the bench's own.
        tarvex::set_program_folder((dir_ / "program").string());
        if (!flowchart::RegisterFlowChartClasses()) return Fail("no flow-chart classes");
        app_ = CHqBaseApp::GetInstance();
        app_->m_strServerAddr = "127.0.0.1";
        if (!MakeTemplateCache()) return Fail("no template cache");
        for (int i = 0; i < kBoxes; ++i) Device(DeviceId(i));
        map_.m_strId = kMapId;
        map_.m_strLabel = "Bench view";
        auto node = std::make_unique<CLogicTopoTree>();
        node->m_pMap = &map_;
        tree_.m_children.push_back(std::move(node));
        if (!parent_.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE,
                              CRect(0, 0, kWidth, kHeight), nullptr, 0))
            return Fail("no parent window");
        view_ = std::make_unique<CLogicFormView>();
        view_->m_logicTree = [this] { return &tree_; };
        // The save question is never answered with a save.
        view_->m_ask = [](const std::string&, int) { return 2u; };
        if (!view_->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight),
                           &parent_, 35))
            return Fail("no editor page");
        return true;
    }
    ~Bench() {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        trees_.clear();
        SetLogicMapTree(nullptr);
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        if (app_ != nullptr)
            for (const auto& object : objects_) {
                const std::string id = object->m_strId.GetString();
                app_->GetDataDocument().SetCommObj(id, nullptr);
                app_->GetDataDocument().SetTreeData(id, nullptr);
            }
        if (app_ != nullptr &&
            app_->GetDataDocument().m_hTemplateCache != reinterpret_cast<void*>(-1)) {
            ARB_CloseARBFHandle(app_->GetDataDocument().m_hTemplateCache);
            app_->GetDataDocument().m_hTemplateCache = reinterpret_cast<void*>(-1);
        }
        session_.reset();
        DestroyKeyPoolRegistry();
        SetDataHost(nullptr);
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // TARVEX_BENCH_ONLY=editor, tree or layouts runs that part alone (for a profile).
    void Run() {
        const char* only = std::getenv("TARVEX_BENCH_ONLY");
        const auto wanted = [only](const char* part) {
            return only == nullptr || std::string(only) == part;
        };
        if (wanted("editor")) RunEditor();
        if (wanted("tree"))
            for (int maps : {10000, 100000}) RunTree(maps);
        if (wanted("layouts")) RunLayouts();
    }

private:
    bool Fail(const std::string& what) {
        std::fprintf(stderr, "console_mapeditors_logic_bench: %s\n", what.c_str());
        tarvex_bench::Misses().push_back(what);
        return false;
    }

    void Device(const std::string& id) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj& device = *objects_.back();
        device.m_strId = id;
        device.m_nType = TreeData::kKindDevice;
        device.m_nState = 1;
        device.m_props["zqname"] = PropertyValue(id);
        device.m_props["_target_ip"] = PropertyValue("10.1." + id.substr(5));
        device.m_props["zqdevicetype"] = PropertyValue("Server");
        app_->GetDataDocument().SetCommObj(id, &device);
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData& node = *nodes_.back();
        node.SetId(id);
        node.m_nType = TreeData::kKindDevice;
        node.m_nState = 1;
        node.SetName(CountedText(id));
        app_->GetDataDocument().SetTreeData(id, &node);
    }

    // The local copy of the templates a logged-in console holds: the devices' type, "Server",
    // with its icon, so a box's picture is found there as the console finds it.
    bool MakeTemplateCache() {
        void*& file = app_->GetDataDocument().m_hTemplateCache;
        if (ARB_OpenFile((dir_ / "template.arb").c_str(), file, 1) != 1) return false;
        void* key = reinterpret_cast<void*>(-1);
        bool made = ARB_OpenKey(file, key, "EntityTemplate", "", 1) == 1;
        ARB_CloseARBHandle(key);
        key = reinterpret_cast<void*>(-1);
        std::string name = "Server";
        vorn::VariableData icon("ICON_SERVER");
        made = made && ARB_OpenKey(file, key, "EntityTemplate", "", 8) == 1 &&
               ARB_AppendSubKey(key, name) == 1 && ARB_ReopenSubKey(key, "Server", 8) == 1 &&
               ARB_AppendProperty(key, "zqIcon", icon) == 1;
        ARB_CloseARBHandle(key);
        return made;
    }

    const COleDispatchDriver& Chart() { return view_->Chart(); }
    void Frame(HWND window) {
        ::InvalidateRect(window, nullptr, FALSE);
        ::UpdateWindow(window);
    }
    void Show() {
        // Known by its label only, as the tree hands a map over: read afresh from the server.
        map_.m_bStale = 1;
        view_->m_modified = 0;
        view_->ShowLogicMap(&map_);
    }

    // The map and its chart record as a show reads them. `imaged`: as the editor reads them
    // now, one sub-tree image of "<map>.prop" and every read served from it through one handle;
    // otherwise as the editor read them before, key by key through the server's key access, the
    // map on one lease and the record on a second. False when no handle could be had, the
    // server gave no image, or the map's key did not open.
    static bool ReadMap(bool imaged, CLogicMap& map, CTopoFile& record) {
        record.m_strKey = kRecordKey;
        if (!imaged) {
            {
                CKeyHandleLease lease;
                if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return false;
                CServerMapKeys keys(lease.Key());
                if (map.Load(keys, kMapId, false) != 1) return false;
            }
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return false;
            CServerMapKeys keys(lease.Key());
            return CLogicMap::LoadSettings(keys, record, kRecordKey) == 1;
        }
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return false;
        CServerMapKeys server(lease.Key());
        CSubTreeMapKeys keys(server, "ZQSE");
        return keys.Fetch(kMapId + ".prop") && map.Load(keys, kMapId, false) == 1 &&
               CLogicMap::LoadSettings(keys, record, kRecordKey) == 1;
    }

    // What a read gave, record by record: the two reads must give the same.
    static std::string Describe(const CLogicMap& map, const CTopoFile& record) {
        std::string text = map.m_strLabel + "|" + map.m_strUpdateTime + "\n";
        for (const auto& line : map.m_lines) {
            text += line->m_strKey + " " + line->m_strSrcId + " " + line->m_strDesId + " " +
                    line->m_strTopoId + " " + std::to_string(line->m_nLineStyle) + " " +
                    std::to_string(line->m_nLineWidth);
            for (const std::string& dependency : line->m_dependencies) text += " " + dependency;
            text += "\n";
        }
        text += std::to_string(map.m_quotas.size()) + " " + std::to_string(map.m_devImgs.size()) +
                " " + std::to_string(map.m_staticDevs.size()) + "\n";
        text += record.m_strTopoFile + " " + std::to_string(record.m_nShowLineType) + "\n";
        for (const auto& [number, key] : record.m_objects)
            text += std::to_string(number) + "=" + key + "\n";
        for (const auto& [number, key] : record.m_lines)
            text += std::to_string(number) + "=" + key + "\n";
        return text;
    }

    // The requests and reply bytes the server answered while `step` ran (counted outside the
    // timed runs: the count itself costs the server a line per request).
    std::pair<long, long long> Traffic(const std::function<void()>& step) {
        std::atomic<long> requests{0};
        std::atomic<long long> bytes{0};
        server_->requests().SetSink([&](const std::string& line) {
            ++requests;
            const std::size_t out = line.find(" out ");
            if (out != std::string::npos) bytes += std::atoll(line.c_str() + out + 5);
        });
        step();
        server_->requests().SetSink(nullptr);
        return {requests.load(), bytes.load()};
    }

    // Export requests refused (every sub-tree image) until ClearFaults: the editor reads key by
    // key, as it did before images.
    void RefuseImages() {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = 48;
        server_->InjectFault(fault);
    }

    void RunEditor() {
        // Shows as the editor does them, and with the server refusing images (the map then read
        // key by key, as before them), in turns: A B B A ...
        std::vector<double> shows, keyShows;
        for (int run = 0; run < 14; ++run) {
            const bool imaged = (run % 2 == 0) == (run / 2 % 2 == 0);
            if (!imaged) RefuseImages();
            const double ms = TimeMs([this] { Show(); });
            server_->ClearFaults();
            if (map_.m_bStale != 0 || map_.m_lines.size() != kLines)
                return (void)Fail("a show did not read the map");
            (imaged ? shows : keyShows).push_back(ms);
        }
        const long boxes = ChartCount(Chart(), 15), arrows = ChartCount(Chart(), 14);
        if (boxes != kBoxes || arrows != kLines || view_->Lines().size() != kLines ||
            view_->Nodes().size() != kBoxes) {
            char what[160];
            std::snprintf(what, sizeof what,
                          "the shown map has %ld boxes, %ld arrows, %zu nodes and %zu lines", boxes,
                          arrows, view_->Nodes().size(), view_->Lines().size());
            return (void)Fail(what);
        }
        tarvex_bench::PrintAgainstBudget("LogicShow500x1000", shows, "ms", "goal", 300);
        const tarvex_bench::Spread keyShow = tarvex_bench::SpreadOf(keyShows);
        std::printf(
            "LogicShow500x1000 without images (read key by key): %.4g ms (%.4g-%.4g, %zu "
            "runs)\n",
            keyShow.median, keyShow.min, keyShow.max, keyShow.count);

        // Of that, the show's read of the map (its lists, 1,000 lines with their dependencies)
        // and its chart record, alone: from one image, and key by key as before, in turns. Both
        // must give the same records.
        std::vector<double> reads, keyReads;
        std::string first;
        for (int run = 0; run < 10; ++run) {
            const bool imaged = (run % 2 == 0) == (run / 2 % 2 == 0);
            CLogicMap fresh;
            CTopoFile record;
            bool read = false;
            const double ms = TimeMs([&] { read = ReadMap(imaged, fresh, record); });
            if (!read) return (void)Fail(imaged ? "the image read failed" : "the key read failed");
            if (fresh.m_lines.size() != kLines || record.m_lines.size() != kLines)
                return (void)Fail("the map read gave no lines");
            const std::string described = Describe(fresh, record);
            if (first.empty()) first = described;
            if (described != first) return (void)Fail("the image and key reads differ");
            (imaged ? reads : keyReads).push_back(ms);
        }
        std::pair<long, long long> traffic[2];
        for (const bool imaged : {true, false}) {
            traffic[imaged ? 0 : 1] = Traffic([&] {
                CLogicMap fresh;
                CTopoFile record;
                ReadMap(imaged, fresh, record);
            });
        }
        const tarvex_bench::Spread read = tarvex_bench::SpreadOf(reads);
        const tarvex_bench::Spread keyRead = tarvex_bench::SpreadOf(keyReads);
        std::printf(
            "LogicShow500x1000 of which the map's read: %.4g ms (%.4g-%.4g, %zu runs, %ld "
            "requests, %lld reply bytes); key by key %.4g ms (%.4g-%.4g, %zu runs, %ld requests, "
            "%lld reply bytes)\n",
            read.median, read.min, read.max, read.count, traffic[0].first, traffic[0].second,
            keyRead.median, keyRead.min, keyRead.max, keyRead.count, traffic[1].first,
            traffic[1].second);

        const HWND chart = view_->ChartWindow();
        std::vector<double> repaints;
        for (int run = 0; run < 21; ++run) repaints.push_back(TimeMs([&] { Frame(chart); }));
        tarvex_bench::PrintAgainstBudget("LogicRepaint", repaints, "ms", "frame budget", kFrameMs);

        // A box in the view's middle pressed, then moved a few pixels per step, each step drawn.
        const COleDispatchDriver box = ChartItem(Chart(), 15, kBoxes / 2);
        const RECT before = ChartBounds(box, 26);
        const POINT at{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
        ::SendMessage(chart, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        ::SendMessage(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        std::vector<double> drags;
        for (int run = 0; run < 21; ++run) {
            const int dx = 4 * (run + 1), dy = 3 * (run + 1);
            drags.push_back(TimeMs([&] {
                ::SendMessage(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x + dx, at.y + dy));
                ::UpdateWindow(chart);
            }));
        }
        ::SendMessage(chart, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 84, at.y + 63));
        const RECT after = ChartBounds(box, 26);
        if (after.left == before.left && after.top == before.top)
            Fail("the dragged box did not move");
        tarvex_bench::PrintAgainstBudget("LogicDragStep", drags, "ms", "frame budget", kFrameMs);

        std::vector<double> zooms;
        for (int run = 0; run < 20; ++run)
            zooms.push_back(TimeMs([&] {
                view_->SendMessage(WM_COMMAND, run % 2 == 0 ? 438 : 439, 0);
                ::UpdateWindow(chart);
            }));
        tarvex_bench::PrintAgainstBudget("LogicZoomStep", zooms, "ms", "frame budget", kFrameMs);

        // Each pass finds every device in the other state, so every line changes.
        std::vector<double> applies;
        for (int run = 0; run < 9; ++run) {
            for (const auto& node : nodes_) node->m_nState = run % 2 == 0 ? 2 : 1;
            if (!view_->StartRefreshPass()) return (void)Fail("no refresh pass started");
            MSG message{};
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            bool ready = false;
            while (!ready && std::chrono::steady_clock::now() < deadline)
                ready = ::PeekMessage(&message, view_->m_hWnd, CLogicFormView::kRefreshDoneMessage,
                                      CLogicFormView::kRefreshDoneMessage, PM_REMOVE) != 0;
            if (!ready) return (void)Fail("the refresh pass gave no results");
            const int redraws = view_->m_lineRedraws;
            applies.push_back(TimeMs([&] {
                ::DispatchMessage(&message);
                ::UpdateWindow(chart);
            }));
            if (view_->m_lineRedraws - redraws != kLines)
                return (void)Fail("a refresh pass redrew " +
                                  std::to_string(view_->m_lineRedraws - redraws) + " lines");
        }
        tarvex_bench::PrintAgainstBudget("LogicRefreshApply", applies, "ms", "frame budget",
                                         kFrameMs);
    }

    // ---- Layouts against Graphviz ---------------------------------------------------------

    // The map's graph for Graphviz: boxes of the same size (32 pixels at 72 a inch), the same
    // links; directed for dot's layers, undirected for neato's springs.
    static Agraph_t* GraphvizGraph(bool directed) {
        Agraph_t* graph =
            agopen(const_cast<char*>("logic"), directed ? Agdirected : Agundirected, nullptr);
        agattr(graph, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
        agattr(graph, AGNODE, const_cast<char*>("width"), const_cast<char*>("0.44"));
        agattr(graph, AGNODE, const_cast<char*>("height"), const_cast<char*>("0.44"));
        // Boxes of a fixed size without text, as our layouts take them: no text is measured, so
        // Graphviz loads no text-layout plug-in (whose fontconfig would be torn down under the
        // skin's at exit).
        agattr(graph, AGNODE, const_cast<char*>("fixedsize"), const_cast<char*>("true"));
        agattr(graph, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
        std::vector<Agnode_t*> nodes;
        for (int i = 0; i < kBoxes; ++i)
            nodes.push_back(agnode(graph, const_cast<char*>(DeviceId(i).c_str()), 1));
        for (const auto& [a, b] : Graph().ends) agedge(graph, nodes[a], nodes[b], nullptr, 1);
        return graph;
    }

    void RunLayouts() {
        if (ChartCount(Chart(), 15) != kBoxes) Show();
        if (ChartCount(Chart(), 15) != kBoxes) return (void)Fail("no map to lay out");
        GVC_t* context = gvContext();
        Agraph_t* undirected = GraphvizGraph(false);
        Agraph_t* directed = GraphvizGraph(true);
        const struct {
            const char* name;
            UINT command;
            const char* engine;
            Agraph_t* graph;
        } cases[] = {
            {"LogicSpring500", 440, "neato", undirected},
            {"LogicLayered500", 441, "dot", directed},
        };
        for (const auto& c : cases) {
            const RECT last = ChartBounds(ChartItem(Chart(), 15, kBoxes - 1), 26);
            std::vector<double> ours, theirs;
            for (int turn = 0; turn < 5; ++turn) {
                const auto runOurs = [&] {
                    ours.push_back(TimeMs([&] { view_->SendMessage(WM_COMMAND, c.command, 0); }));
                };
                const auto runTheirs = [&] {
                    theirs.push_back(TimeMs([&] {
                        gvLayout(context, c.graph, c.engine);
                        gvFreeLayout(context, c.graph);
                    }));
                };
                // The side that starts moves on from turn to turn.
                if (turn % 2 == 0) {
                    runOurs();
                    runTheirs();
                } else {
                    runTheirs();
                    runOurs();
                }
            }
            // The boxes stood on the generated grid, or where the other layout left them.
            if (ChartBounds(ChartItem(Chart(), 15, kBoxes - 1), 26).left == last.left &&
                ChartBounds(ChartItem(Chart(), 15, kBoxes - 1), 26).top == last.top)
                Fail(std::string(c.name) + ": the layout moved no box");
            tarvex_bench::PrintComparison(c.name, ours, "ms", c.engine, theirs, "ms");
        }
        agclose(undirected);
        agclose(directed);
        gvFreeContext(context);
    }

    // ---- The tree of logic maps ------------------------------------------------------------

    void RunTree(int count) {
        auto held = std::make_unique<LogicMapTree>();
        for (int group = 0; group < count / 100; ++group) {
            auto top = std::make_unique<CLogicTopoTree>();
            held->maps.push_back(std::make_unique<CLogicMap>());
            top->m_pMap = held->maps.back().get();
            top->m_pMap->m_strId = "Logic.SD." + std::to_string(group + 1);
            top->m_pMap->m_strLabel = "Business view " + std::to_string(group + 1);
            for (int child = 0; child < 99; ++child) {
                auto below = std::make_unique<CLogicTopoTree>();
                held->maps.push_back(std::make_unique<CLogicMap>());
                below->m_pMap = held->maps.back().get();
                below->m_pMap->m_strId = top->m_pMap->m_strId + ".SD." + std::to_string(child + 1);
                below->m_pMap->m_strLabel = "Tier " + std::to_string(child + 1);
                top->m_children.push_back(std::move(below));
            }
            held->root.m_children.push_back(std::move(top));
        }
        SetLogicMapTree(std::move(held));
        const std::string name = "LogicTree" + std::to_string(count / 1000) + "k";
        std::vector<double> builds;
        CLogicTreeCtrl* tree = nullptr;
        for (int run = 0; run < 5; ++run) {
            trees_.clear();
            auto made = std::make_unique<CLogicTreeCtrl>();
            made->UseDocument(&app_->GetDataDocument(), "127.0.0.1");
            made->SetViewer(CLogicTreeCtrl::Viewer{true, {}});
            builds.push_back(TimeMs([&] {
                made->Create(CLogicTreeCtrl::kStyle, CRect(0, 0, 250, 1000), &parent_, 7);
                session_->Pump();
            }));
            tree = made.get();
            trees_.push_back(std::move(made));
        }
        if (tree == nullptr || tree->GetRootMapItem() == nullptr)
            return (void)Fail(name + ": no items");
        tarvex_bench::PrintAgainstBudget(name + "Build", builds, "ms", "goal", 1000);

        // Every group open, the view at its middle.
        for (auto* group = tree->GetRootMapItem()->pChild; group != nullptr; group = group->pNext)
            tree->Expand(group, 2);
        tree->RecalcLayout();
        // Paged down to the middle row of what is shown.
        RECT row{};
        if (!tree->LookupItemRect(tree->GetRootMapItem(), &row))
            return (void)Fail(name + ": no rows");
        // The root, every group and every child map are shown.
        const long middle = (count + 1) / 2 * std::max<long>(1, row.bottom - row.top);
        while (-tree->GetOrigin().y < middle) {
            const long before = tree->GetOrigin().y;
            tree->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
            if (tree->GetOrigin().y == before) break;
        }
        std::vector<double> repaints, scrolls;
        for (int run = 0; run < 21; ++run) {
            repaints.push_back(TimeMs([&] { Frame(tree->m_hWnd); }));
            scrolls.push_back(TimeMs([&] {
                tree->SendMessage(WM_VSCROLL, run % 2 == 0 ? SB_LINEDOWN : SB_LINEUP, 0);
                tree->UpdateWindow();
            }));
        }
        tarvex_bench::PrintAgainstBudget(name + "Repaint", repaints, "ms", "frame budget",
                                         kFrameMs);
        tarvex_bench::PrintAgainstBudget(name + "Scroll", scrolls, "ms", "frame budget", kFrameMs);
        trees_.clear();
        SetLogicMapTree(nullptr);
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    std::unique_ptr<tarvex_bench::SkinSession> session_;
    CHqBaseApp* app_ = nullptr;
    CWnd parent_;
    std::unique_ptr<CLogicFormView> view_;
    CLogicMap map_;
    CLogicTopoTree tree_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::unique_ptr<CLogicTreeCtrl>> trees_;
};

}  // namespace

int main(int argc, char** argv) {
    // Each figure as soon as it is taken (the store's own messages go the same way).
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return tarvex_bench::RunComparisons(argc, argv, [] {
        Bench bench;
        if (bench.Start()) bench.Run();
    });
}
