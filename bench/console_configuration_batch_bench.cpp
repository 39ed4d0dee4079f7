// The monitor configuration dialogs at scale on a 1920 x 1080 headless desktop:
//   type view 100k   the batch threshold dialog (CModifyThreshold) over the generated set of
//                    100k objects (standins/object_fixture.h: a top group, groups of 100
//                    devices of four Ping monitors), held in memory as the document holds
//                    them: the type view chosen (the tree rebuilt with every Ping monitor and
//                    drawn, goal 1 s), a page scrolled down (a frame, 16 ms) and the top item
//                    ticked or cleared with everything below it (16 ms), each against Qt 5's
//                    QTreeWidget of the same items on the offscreen platform
//                    (console_configuration_peer.cpp)
//   parameter dialog 60 fields  the monitor parameter dialog (CMonitorDialog) of a type with
//                    three input pages of 20 fields each, from the local tree file: made and
//                    shown, its first frame (goal 100 ms); then a page changed and drawn
//                    (16 ms)
//   stand-in batch 10k  the interval of 10k monitors changed by one "BatchModifyFrequnce" on
//                    the stand-in web service (the console's batch record, its send helper),
//                    against the console writing the same three properties of each monitor
//                    itself through Datalane, one object after the other; the stand-ins run in
//                    process, so both sides wait on the same data server. Monitors per second
//                    (higher is better); no goal: the line says what the batch verb costs
//                    against the writes it stands for.
// Five turns, the side that starts a turn changing from turn to turn; wall time (the dialogs'
// work is the user-interface thread's alone; the batch waits on the servers, which belongs in it).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/configuration/batch_dialog_source.h"
#include "console/configuration/batch_param_record.h"
#include "console/configuration/modify_threshold.h"
#include "console/configuration/monitor_base_dlg.h"
#include "console/configuration/monitor_dialog.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/data_host.h"
#include "console_configuration_peer.h"
#include "console_configuration_support.h"
#include "datalane/datalane.h"
#include "platform/modules.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/object_fixture.h"
#include "standins/web_service.h"

#include <unistd.h>

namespace {

using configuration_bench::Budget;
using configuration_bench::Compare;
using configuration_bench::MedianOfFive;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;

// ---- The type view ----------------------------------------------------------------------------

// The generated set as the document holds it: a nameless root over the top group, each id's
// node below its parent's, a monitor object (its plug-in) per monitor and an object per other
// node.
class GeneratedDocument {
public:
    explicit GeneratedDocument(const standins::ObjectFixtureShape& shape) {
        root_.SetId("");
        root_.SetName(std::string("Network"));
        std::unordered_map<std::string, TreeData*> byId;
        for (const std::string& id : standins::GeneratedObjectIds(shape)) {
            const int kind = standins::GeneratedObjectType(id);
            TreeData* parent = &root_;
            if (kind != TreeData::kKindTopGroup) {
                const std::size_t cut = kind == TreeData::kKindMonitor  ? id.rfind(".SubMonitor.")
                                        : kind == TreeData::kKindDevice ? id.rfind(".SD.")
                                                                        : id.rfind(".SG.");
                auto found = byId.find(id.substr(0, cut));
                if (found == byId.end()) continue;
                parent = found->second;
            }
            nodes_.push_back(std::make_unique<TreeData>());
            TreeData* node = nodes_.back().get();
            node->SetId(id.c_str());
            node->SetName(id);
            node->m_nType = kind;
            node->m_pParent = parent;
            TreeData::AddChild(node, parent);
            byId[id] = node;
            auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
            object->m_nType = kind;
            if (kind == TreeData::kKindMonitor) {
                object->SetProp("", "zqpluginname", false, PropertyValue("Ping"));
                ++monitors_;
            }
            if (kind == TreeData::kKindGroup) ++groups_;
            objects_[id] = std::move(object);
        }
    }
    BatchDialogSource Source() {
        BatchDialogSource s;
        s.root = [this] { return &root_; };
        s.find = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        s.iconKey = [](TreeData* node) {
            return std::string(node->m_nType == TreeData::kKindMonitor ? "COMMON_S_GREEN"
                                                                       : "COMMON_S_WHITE");
        };
        s.canOperate = [](const std::string&) { return true; };
        s.typesReadable = [] { return true; };
        s.typeKnown = [](const std::string& plugin) { return plugin == "Ping"; };
        s.typeProperty = [](const std::string& plugin, const std::string& path,
                            const std::string& name, std::string& value) {
            if (plugin != "Ping" || !path.empty() || name != "zqlabel") return false;
            value = "Ping";
            return true;
        };
        s.typeOutputs = [](const std::string&) {
            return std::vector<std::pair<std::string, std::string>>{{"roundtrip", "Round trip"},
                                                                    {"loss", "Packet loss"}};
        };
        return s;
    }
    int Monitors() const { return monitors_; }
    int Groups() const { return groups_; }

private:
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::unordered_map<std::string, std::unique_ptr<CCommObj>> objects_;
    int monitors_ = 0;
    int groups_ = 0;
};

// One run of the dialog: the type view chosen from the all-types view and drawn, then a page
// scrolled and the top item ticked, each a frame.
configuration_peer::PickerFrames OursTypeView(tarvex_bench::SkinSession& session, CWnd& host,
                                              GeneratedDocument& document) {
    configuration_peer::PickerFrames out;
    CModifyThreshold dialog(document.Source());
    if (!dialog.Create(CModifyThreshold::kTemplate, &host)) return out;
    dialog.ShowWindow(SW_SHOW);
    session.Pump();
    int ping = -1;
    for (int i = 0; i < dialog.m_cbType.GetCount() && ping < 0; ++i) {
        CString text;
        dialog.m_cbType.GetLBText(i, text);
        if (std::string(text.GetString()) == "Ping-Ping") ping = i;
    }
    if (ping < 0) {
        std::fprintf(stderr, "type view: the type is not offered\n");
        dialog.DestroyWindow();
        return out;
    }
    const auto start = Clock::now();
    dialog.m_cbType.SetCurSel(ping);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CModifyThreshold::kTypeCombo, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.m_cbType.m_hWnd));
    skin::DrawControlNow(&dialog.m_tree);
    session.Pump();
    out.fill = MillisecondsSince(start);
    if (dialog.m_tree.GetRootItem() == nullptr) {
        std::fprintf(stderr, "type view: the tree is empty\n");
        dialog.DestroyWindow();
        return out;
    }
    configuration_bench::MeasureTreeFrames(session, dialog.m_tree, "type view", out);
    dialog.DestroyWindow();
    session.Pump();
    return out;
}

void RunTypeView(tarvex_bench::SkinSession& session, CWnd& host) {
    standins::ObjectFixtureShape shape;
    shape.objects = 100000;
    GeneratedDocument document(shape);
    // Qt's tree of the same items: the groups of full devices (the generator cuts the last group
    // short; Qt gets one group fewer rather than more items).
    const configuration_peer::Shape qtShape{document.Groups(), shape.devicesPerGroup,
                                            shape.monitorsPerDevice, 507, 275};
    std::vector<double> oursFill, oursScroll, oursTick, qtFill, qtScroll, qtTick;
    auto runOurs = [&] {
        const configuration_peer::PickerFrames f = OursTypeView(session, host, document);
        if (f.fill < 0 || f.scroll < 0 || f.tick < 0) return;
        oursFill.push_back(f.fill);
        oursScroll.push_back(f.scroll);
        oursTick.push_back(f.tick);
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) runOurs();
        const configuration_peer::PickerFrames q = configuration_peer::CheckTree(qtShape);
        qtFill.push_back(q.fill);
        qtScroll.push_back(q.scroll);
        qtTick.push_back(q.tick);
        if (turn % 2 == 1) runOurs();
    }
    if (oursFill.empty()) return;  // the goals print no line and count as missed
    Compare("type view 100k rebuild", oursFill, qtFill, 1000);
    Compare("type view 100k scroll frame", oursScroll, qtScroll, 16);
    Compare("type view 100k root tick", oursTick, qtTick, 16);
}

// ---- The parameter dialog ---------------------------------------------------------------------

// The local tree file of one monitor type: three input pages of 20 fields (text boxes, combo
// boxes of four choices, check boxes and password boxes in turn), four outputs, a naming rule.
class ParameterStage : public CDataHost {
public:
    static constexpr int kPages = 3, kFieldsPerPage = 20;

    ParameterStage() {
        path_ = (std::filesystem::temp_directory_path() /
                 ("configuration-batch-bench-" + std::to_string(::getpid()) + ".arb"))
                    .string();
        configuration_bench::RemoveTreeFile(path_);
        if (ARB_OpenFile(path_.c_str(), file_, 1) != 1) return;
        void* key = reinterpret_cast<void*>(-1);
        ARB_OpenKey(file_, key, "PluginData", "", 1);
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file_, key, "PluginData", "", 8) != 1) return;
        auto make = [&key](const std::string& parent, std::string name) {
            ARB_ReopenSubKey(key, parent, 8);
            ARB_AppendSubKey(key, name);
            ARB_ReopenSubKey(key, parent.empty() ? name : parent + "\\" + name, 8);
        };
        auto prop = [&key](const char* name, const std::string& value) {
            vorn::VariableData data(value.c_str());
            ARB_AppendProperty(key, name, data);
        };
        static const char* const kKinds[] = {"textbox", "combobox", "checkbox", "passwordtextbox"};
        make("", "Wide");
        prop("zqlabel", "Wide type");
        make("Wide", "Input");
        for (int p = 1; p <= kPages; ++p) {
            const std::string page = "page" + std::to_string(p);
            make("Wide\\Input", page);
            prop("zqlabel", "Page " + std::to_string(p));
            for (int f = 0; f < kFieldsPerPage; ++f) {
                const std::string field = "field" + std::to_string(p) + "_" + std::to_string(f);
                make("Wide\\Input\\" + page, field);
                const char* kind = kKinds[f % 4];
                prop("zqcontroltype", kind);
                prop("zqlabel", "Field " + std::to_string(p) + "." + std::to_string(f));
                prop("zqhelp",
                     "What field " + std::to_string(f) + " of page " + std::to_string(p) + " sets");
                if (std::string(kind) == "combobox")
                    prop("zqitem", "One,1;Two,2;Three,3;Four,4");
                else if (std::string(kind) != "passwordtextbox")
                    prop("zqdefault", f % 4 == 2 ? "1" : "value " + std::to_string(f));
            }
        }
        make("Wide", "Output");
        for (const char* output : {"roundtrip", "loss", "jitter", "status"}) {
            make("Wide\\Output", output);
            prop("zqlabel", output);
            prop("zqdatatype", std::string(output) == "status" ? "text" : "double");
        }
        ARB_CloseARBHandle(key);
        SetDataHost(this);
        ready_ = true;
    }
    ~ParameterStage() override {
        SetDataHost(nullptr);
        ARB_CloseARBFHandle(file_);
        configuration_bench::RemoveTreeFile(path_);
    }
    ParameterStage(const ParameterStage&) = delete;
    ParameterStage& operator=(const ParameterStage&) = delete;

    std::string GetServerAddress() override { return "127.0.0.1"; }
    void*& GetLocalTreeFile() override { return file_; }
    bool Ready() const { return ready_; }

    static CMonitorDialog::Source Source() {
        CMonitorDialog::Source s;
        s.namingRule = [](const std::string&) { return std::string("field1_0 probe"); };
        s.taskPlans = [](std::vector<std::pair<int, std::string>>& plans) {
            plans = {{1, "Always"}, {2, "Office hours"}, {3, "Nights"}};
            return true;
        };
        s.ruleSets = [](bool) { return std::vector<std::pair<int, std::string>>(); };
        s.newObject = [] { return std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"); };
        return s;
    }

private:
    std::string path_;
    void* file_ = reinterpret_cast<void*>(-1);
    bool ready_ = false;
};

// The dialog made over `host` and shown: the time to its first frame, and the median frame of
// a page changed (the next one, then back).
std::pair<double, double> OursParameterDialog(tarvex_bench::SkinSession& session, CWnd& host,
                                              CCommObj& device) {
    const auto start = Clock::now();
    CMonitorDialog dialog(ParameterStage::Source());
    dialog.m_strTypeName = "Wide";
    dialog.m_pDeviceObj = &device;
    dialog.m_strDeviceName = "Router A";
    if (!dialog.Create(CMonitorDialog::kTemplate, &host)) return {-1, -1};
    dialog.ShowWindow(SW_SHOW);
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    session.Pump();
    const double first = MillisecondsSince(start);
    std::size_t fields = 0;
    for (const auto& page : dialog.Pages()) fields += page->Fields().size();
    if (fields != ParameterStage::kPages * ParameterStage::kFieldsPerPage)
        std::fprintf(stderr, "parameter dialog: %zu fields made\n", fields);
    const double page = MedianOfFive([&](int i) {
        const auto at = Clock::now();
        dialog.Sheet()->SetActivePage(i % 2 == 0 ? 1 : 0);
        ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        session.Pump();
        return MillisecondsSince(at);
    });
    dialog.DestroyWindow();
    session.Pump();
    return {first, page};
}

void RunParameterDialog(tarvex_bench::SkinSession& session, CWnd& host) {
    ParameterStage stage;
    if (!stage.Ready()) {
        std::fprintf(stderr, "parameter dialog: the local tree file was not written\n");
        return;
    }
    CCommObj device("127.0.0.1", 8121, "{g}");
    device.m_nType = TreeData::kKindDevice;
    device.m_strName = "Router A";
    std::vector<double> first, page;
    for (int turn = 0; turn < kTurns; ++turn) {
        const auto [f, p] = OursParameterDialog(session, host, device);
        if (f < 0) continue;
        first.push_back(f);
        page.push_back(p);
    }
    if (first.empty()) return;
    Budget("parameter dialog 60 fields first frame", first, 100);
    Budget("parameter dialog 60 fields page frame", page, 16);
}

// ---- The stand-in's batch -------------------------------------------------------------------

// The stand-in data server with the generated set of 12,526 objects (10k monitors) and the web
// service over it, in process.
class BatchStage {
public:
    BatchStage() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("console_configuration_batch_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fixtures");
        standins::ObjectFixtureShape shape;
        shape.objects = 1 + 25 * (1 + 100 + 400);
        if (standins::WriteObjectFixture((folder_ / "fixtures" / "10_objects.txt").string(),
                                         shape) != shape.objects)
            return;
        for (const std::string& id : standins::GeneratedObjectIds(shape))
            if (standins::GeneratedObjectType(id) == TreeData::kKindMonitor) ids_.push_back(id);
        standins::DataServerOptions options;
        options.data_dir = (folder_ / "data").string();
        data_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data_->LoadFixtures((folder_ / "fixtures").string(), &error) ||
            !data_->Start(&error)) {
            std::fprintf(stderr, "stand-in batch: data server: %s\n", error.c_str());
            return;
        }
        SetServerPort(data_->port());
        SetTimeout(60);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        if (!web_->Start(&error)) {
            std::fprintf(stderr, "stand-in batch: web service: %s\n", error.c_str());
            return;
        }
        ready_ = ids_.size() == 10000;
    }
    ~BatchStage() {
        web_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    BatchStage(const BatchStage&) = delete;
    BatchStage& operator=(const BatchStage&) = delete;

    bool Ready() const { return ready_; }
    int WebPort() const { return web_->port(); }
    const std::vector<std::string>& Ids() const { return ids_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    std::vector<std::string> ids_;
    bool ready_ = false;
};

// The interval change of the frequency dialog as one batch command; milliseconds, or -1 when
// the service did not take it.
double OursBatch(BatchStage& stage, int minutes) {
    const auto start = Clock::now();
    BatchParamRecord record;
    record.AddEntry("page1", "_distancetime", std::to_string(minutes));
    record.AddEntry("page1", "_distancetime_unit", "minute");
    record.AddEntry("main", "_frequency_sec", std::to_string(minutes * 60));
    for (const std::string& id : stage.Ids()) record.AddId(id);
    const std::vector<std::uint8_t> bytes = record.Build(BatchParamRecord::kFrequencySpare);
    bool connected = false;
    const int result = SendBatchCommand("127.0.0.1", stage.WebPort(), "BatchModifyFrequnce",
                                        bytes.data(), static_cast<int>(bytes.size()), connected);
    const double ms = MillisecondsSince(start);
    if (result != 1) {
        std::fprintf(stderr, "stand-in batch: the service answered %d (%s)\n", result,
                     connected ? "connected" : "no connection");
        return -1;
    }
    return ms;
}

// One property written or changed on the open key.
bool WriteOne(void*& key, const char* name, const std::string& value) {
    vorn::VariableData data(value.c_str());
    return EditProperty(key, name, data) == 1 || AppendProperty(key, name, data) == 1;
}

// The same three properties of every monitor written by the console itself: each object's key
// and its first input page opened and written, one object after the other.
double PeerSingleWrites(BatchStage& stage, int minutes) {
    const auto start = Clock::now();
    const std::string value = std::to_string(minutes), seconds = std::to_string(minutes * 60);
    int failed = 0;
    for (const std::string& id : stage.Ids()) {
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey("127.0.0.1", "ZQSE", id, key, 0x28) != 1 ||
            !WriteOne(key, "_frequency_sec", seconds)) {
            ++failed;
        }
        CloseCTHandle(key);
        key = reinterpret_cast<void*>(-1);
        if (OpenKey("127.0.0.1", "ZQSE", id + ".Input.page1", key, 0x28) != 1 ||
            !WriteOne(key, "_distancetime", value) ||
            !WriteOne(key, "_distancetime_unit", "minute"))
            ++failed;
        CloseCTHandle(key);
    }
    const double ms = MillisecondsSince(start);
    if (failed != 0) {
        std::fprintf(stderr, "stand-in batch: %d single writes failed\n", failed);
        return -1;
    }
    return ms;
}

void RunStandInBatch() {
    BatchStage stage;
    if (!stage.Ready()) {
        std::fprintf(stderr, "stand-in batch: the stand-ins did not start\n");
        return;
    }
    // Once first, so that every monitor's input page exists for both sides.
    if (OursBatch(stage, 1) < 0) return;
    const double monitors = static_cast<double>(stage.Ids().size());
    std::vector<double> ours, peer;
    for (int turn = 0; turn < kTurns; ++turn) {
        // Each side changes the interval to a value of its own, so every write is a change.
        const int minutes = 2 + turn;
        double a = -1, b = -1;
        if (turn % 2 == 0) a = OursBatch(stage, minutes);
        b = PeerSingleWrites(stage, minutes + 10);
        if (turn % 2 == 1) a = OursBatch(stage, minutes);
        if (a <= 0 || b <= 0) continue;
        ours.push_back(monitors * 1000.0 / a);
        peer.push_back(monitors * 1000.0 / b);
    }
    if (ours.empty()) return;
    tarvex_bench::PrintComparison("stand-in batch 10k", ours, "monitors/s", "datalane_single", peer,
                                  "monitors/s");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!configuration_peer::Start()) {
        std::fprintf(stderr, "console_configuration_batch_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_configuration_batch_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");  // the dialogs' templates
        if (texts == nullptr) {
            std::fprintf(stderr,
                         "console_configuration_batch_bench: Textpack not beside the program\n");
            return 2;
        }
        AfxSetResourceHandle(texts);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        if (part.empty() || part == "types") RunTypeView(session, host);
        if (part.empty() || part == "parameters") RunParameterDialog(session, host);
        host.DestroyWindow();
        session.Pump();
        AfxSetResourceHandle(nullptr);
    }
    if (part.empty() || part == "batch") RunStandInBatch();
    configuration_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
