// The configuration dialogs at scale on a 1920 x 1080 headless desktop:
//   picker / interfaces 10k, 100k   the object picker (CMonitorDlg, monitors) and the interface
//                    chooser (CSelMonitorDlg, every other monitor a network interface) over a
//                    top group of groups of devices of monitors: the dialog opened and its tree
//                    filled and shown (goal 1 s), a page scrolled down with the groups expanded
//                    (a frame, 16 ms) and the root ticked or cleared with everything below it
//                    (50 ms), each against Qt 5's QTreeWidget of the same items on the offscreen
//                    platform (console_configuration_peer.cpp)
//   type tree 2000   the device-type tree of the add-device dialogs filled from a local template
//                    file of 2,000 types (40 categories, their types in grids of three columns,
//                    every category expanded) and shown: goal 200 ms; beside it the walk of the
//                    same keys alone, the floor of any fill
//   add dialog 2000  the add-device dialog (CDeviceAddDlg) opened by its request over a local tree
//                    file of 2,000 device types (4 groups of 10 categories of 50, each type with a
//                    label, a description and an icon), the stand-in data server in process for
//                    the common devices: the request made until the dialog's loop first goes
//                    idle, its first frame drawn: goal 300 ms; beside it the walk of the same keys
//                    and properties alone, the floor; then the device-type tab chosen until it is
//                    drawn, a frame (16 ms)
//   statistics 100k  the statistics dialog's counting over 100k objects (90k monitors of six
//                    plug-ins, 10k devices of four types), against 100 ms
//   test answers 1000  the test-monitor dialog (CTestMonitorDlg) run on 1,000 monitors, the
//                    stand-in data server and task server in process: each answer handled (the
//                    monitor's data fetched from the data server, its row added) and the dialog
//                    drawn again is one frame: the median frame of each run against 16 ms, its
//                    slowest frame printed beside
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone (the test
// dialog's fetch waits on the data server, which belongs in its frame). The objects are made in
// memory in the shape the generated sample files them (groups of devices).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/common/request_dialogs.h"
#include "console/configuration/device_add_dlg.h"
#include "console/configuration/device_tree.h"
#include "console/configuration/monitor_dlg.h"
#include "console/configuration/object_statistics.h"
#include "console/configuration/register.h"
#include "console/configuration/sel_monitor_dlg.h"
#include "console/configuration/test_monitor_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console_configuration_peer.h"
#include "console_configuration_support.h"
#include "datalane/datalane.h"
#include "platform/modules.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/object_fixture.h"
#include "standins/task_server.h"
#include "testing/dialog_script_owner.h"

#include <unistd.h>

namespace {

using configuration_bench::Budget;
using configuration_bench::Compare;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;

// A top group "1" over groups of devices of monitors; every other monitor's object is a network
// interface's.
class PickerObjects {
public:
    explicit PickerObjects(const configuration_peer::Shape& shape) {
        interface_.SetProp("", "zqpluginname", false, PropertyValue("networkinterface"));
        other_.SetProp("", "zqpluginname", false, PropertyValue("Cpu"));
        root_.SetId("1");
        root_.m_nType = TreeData::kKindTopGroup;
        root_.SetName(std::string("All objects"));
        for (int g = 0; g < shape.groups; ++g) {
            const std::string group = "1.SG." + std::to_string(g);
            TreeData* groupNode =
                Add(&root_, group, "Group " + std::to_string(g), TreeData::kKindGroup);
            for (int d = 0; d < shape.devices; ++d) {
                const std::string device = group + ".SD." + std::to_string(d);
                TreeData* deviceNode =
                    Add(groupNode, device, "Device " + std::to_string(g) + "." + std::to_string(d),
                        TreeData::kKindDevice);
                for (int m = 0; m < shape.monitors; ++m)
                    Add(deviceNode, device + ".SubMonitor." + std::to_string(m),
                        "Monitor " + std::to_string(g) + "." + std::to_string(d) + "." +
                            std::to_string(m),
                        TreeData::kKindMonitor);
            }
        }
    }
    TreeData* Root() { return &root_; }
    CCommObj* Find(const std::string& id) {
        const std::size_t dot = id.rfind('.');
        if (dot == std::string::npos) return nullptr;
        return std::stoi(id.substr(dot + 1)) % 2 == 0 ? &interface_ : &other_;
    }

private:
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name);
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        return node;
    }
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    CCommObj interface_{"127.0.0.1", 8121, "{g}"};
    CCommObj other_{"127.0.0.1", 8121, "{g}"};
};

std::string IconKey(TreeData* node) {
    return node->m_nType == TreeData::kKindMonitor ? "COMMON_S_GREEN" : "COMMON_S_WHITE";
}

// The dialog made modeless over `host` and shown, then the frames of its tree.
template <class Dialog, class Request, class Source>
configuration_peer::PickerFrames OursPicker(tarvex_bench::SkinSession& session, CWnd& host,
                                            Request& request, Source source) {
    configuration_peer::PickerFrames out;
    const auto start = Clock::now();
    Dialog dialog(request, std::move(source));
    if (!dialog.Create(Dialog::kTemplate, &host)) return out;
    dialog.ShowWindow(SW_SHOW);
    session.Pump();
    out.fill = MillisecondsSince(start);
    configuration_bench::MeasureTreeFrames(session, dialog.m_tree, "picker", out);
    dialog.DestroyWindow();
    session.Pump();
    return out;
}

configuration_peer::PickerFrames OursObjectPicker(tarvex_bench::SkinSession& session, CWnd& host,
                                                  PickerObjects& objects) {
    PickObjectsRequest request;
    request.kind = TreeData::kKindMonitor;
    CMonitorDlg::Source source;
    source.root = [&objects] { return objects.Root(); };
    source.iconKey = IconKey;
    return OursPicker<CMonitorDlg>(session, host, request, std::move(source));
}

configuration_peer::PickerFrames OursInterfacePicker(tarvex_bench::SkinSession& session, CWnd& host,
                                                     PickerObjects& objects) {
    SelectMonitorsRequest request;
    CSelMonitorDlg::Source source;
    source.root = [&objects] { return objects.Root(); };
    source.find = [&objects](const std::string& id) { return objects.Find(id); };
    source.iconKey = IconKey;
    return OursPicker<CSelMonitorDlg>(session, host, request, std::move(source));
}

struct FrameSeries {
    std::vector<double> fill, scroll, tick;
    void Add(const configuration_peer::PickerFrames& f) {
        fill.push_back(f.fill);
        scroll.push_back(f.scroll);
        tick.push_back(f.tick);
    }
};

void RunPickers(tarvex_bench::SkinSession& session, CWnd& host, const std::string& part) {
    const struct {
        const char* name;
        configuration_peer::Shape shape;
    } sizes[] = {{"10k", {10, 20, 50, 507, 275}}, {"100k", {20, 100, 50, 507, 275}}};
    for (const auto& size : sizes) {
        PickerObjects objects(size.shape);
        for (const bool interfaces : {false, true}) {
            const std::string name =
                std::string(interfaces ? "interfaces " : "picker ") + size.name;
            if (!part.empty() && part != (interfaces ? "interfaces" : "picker")) continue;
            // The interface chooser shows every other monitor.
            configuration_peer::Shape shown = size.shape;
            if (interfaces) shown.monitors = (shown.monitors + 1) / 2;
            FrameSeries ours, qt;
            auto runOurs = [&] {
                ours.Add(interfaces ? OursInterfacePicker(session, host, objects)
                                    : OursObjectPicker(session, host, objects));
            };
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) runOurs();
                qt.Add(configuration_peer::CheckTree(shown));
                if (turn % 2 == 1) runOurs();
            }
            Compare(name + " fill", ours.fill, qt.fill, 1000);
            Compare(name + " scroll frame", ours.scroll, qt.scroll, 16);
            Compare(name + " root tick", ours.tick, qt.tick, 50);
        }
    }
}

// A local template file of 2,000 device types (40 categories of 50), as the template cache
// holds EntityTemplate: each type a key with its label and icon.
class TypeFile {
public:
    TypeFile() {
        path_ = (std::filesystem::temp_directory_path() /
                 ("configuration-bench-" + std::to_string(::getpid()) + ".arb"))
                    .string();
        configuration_bench::RemoveTreeFile(path_);
        if (ARB_OpenFile(path_.c_str(), file_, 1) != 1) return;
        void* key = reinterpret_cast<void*>(-1);
        ARB_OpenKey(file_, key, "EntityTemplate", "", 1);
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file_, key, "EntityTemplate", "", 8) != 1) return;
        for (int c = 0; c < kCategories; ++c) {
            std::string category = "Category" + std::to_string(c);
            ARB_ReopenSubKey(key, "", 8);
            ARB_AppendSubKey(key, category);
            for (int t = 0; t < kTypesPerCategory; ++t) {
                std::string type = "Type" + std::to_string(t);
                ARB_ReopenSubKey(key, category, 8);
                ARB_AppendSubKey(key, type);
                ARB_ReopenSubKey(key, category + "\\" + type, 8);
                vorn::VariableData label(
                    ("Device type " + std::to_string(c) + "." + std::to_string(t)).c_str());
                vorn::VariableData icon("DOT");
                ARB_AppendProperty(key, "zqlabel", label);
                ARB_AppendProperty(key, "zqIcon", icon);
            }
        }
        ARB_CloseARBHandle(key);
    }
    ~TypeFile() {
        ARB_CloseARBFHandle(file_);
        configuration_bench::RemoveTreeFile(path_);
    }
    void*& file() { return file_; }

    static constexpr int kCategories = 40, kTypesPerCategory = 50;

private:
    std::string path_;
    void* file_ = reinterpret_cast<void*>(-1);
};

// The walk of the types: each category's sub-keys and each type's label, handed to `visit`
// (category label or empty, type label). The floor of filling the tree.
template <class Visit>
int WalkTypes(void*& file, Visit visit) {
    void* key = reinterpret_cast<void*>(-1);
    int types = 0;
    if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) == 1) {
        std::list<std::string> categories;
        ARB_SelectSubKeys(key, categories);
        for (const std::string& category : categories) {
            visit(category, std::string());
            std::list<std::string> names;
            if (ARB_ReopenSubKey(key, category, 8) != 1 || ARB_SelectSubKeys(key, names) != 1)
                continue;
            for (const std::string& name : names) {
                vorn::VariableData label;
                if (ARB_ReopenSubKey(key, category + "\\" + name, 8) != 1 ||
                    ARB_GetKeyProperty(key, "zqlabel", label) != 1)
                    continue;
                visit(category, std::string(label.GetString() ? label.GetString() : ""));
                ++types;
            }
        }
    }
    ARB_CloseARBHandle(key);
    return types;
}

// The type tree filled from the file: a row per category, its types in a grid of three
// columns, every category expanded, shown at 800 x 600; a frame.
double OursTypeTree(tarvex_bench::SkinSession& session, CWnd& host, TypeFile& types) {
    const auto start = Clock::now();
    CDeviceTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE | DSTS_LEAFGRID, CRect(0, 0, 800, 600), &host, 601);
    tree.m_cxItem = 160;
    tree.m_cyItem = 22;
    tree.m_nColumns = 3;
    tree.m_nIndent = 20;
    CDSTreeCtrl::Node* category = nullptr;
    const int filled =
        WalkTypes(types.file(), [&](const std::string& name, const std::string& label) {
            if (label.empty()) {
                category = tree.InsertItemWithFont(nullptr, "FOLDER_S_WHITE", nullptr, nullptr,
                                                   DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, name.c_str(),
                                                   "", "FONT_BOLD");
                return;
            }
            tree.InsertItemWithFont(nullptr, "DOT_S_GREEN", category, nullptr,
                                    DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, label.c_str(), "", "");
        });
    tree.Expand(nullptr, 3);  // every category at once: one layout
    skin::DrawControlNow(&tree);
    session.Pump();
    const double ms = MillisecondsSince(start);
    if (filled != TypeFile::kCategories * TypeFile::kTypesPerCategory)
        std::fprintf(stderr, "type tree: %d types read\n", filled);
    tree.DestroyWindow();
    session.Pump();
    return ms;
}

double FloorTypeWalk(TypeFile& types) {
    const auto start = Clock::now();
    std::size_t bytes = 0;
    WalkTypes(types.file(), [&bytes](const std::string& name, const std::string& label) {
        bytes += name.size() + label.size();
    });
    const double ms = MillisecondsSince(start);
    if (bytes == 0) std::fprintf(stderr, "type walk: nothing read\n");
    return ms;
}

void RunTypeTree(tarvex_bench::SkinSession& session, CWnd& host) {
    TypeFile types;
    std::vector<double> ours, walk;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) ours.push_back(OursTypeTree(session, host, types));
        walk.push_back(FloorTypeWalk(types));
        if (turn % 2 == 1) ours.push_back(OursTypeTree(session, host, types));
    }
    // The walk is the floor: how many times its cost the whole fill takes (no goal on it).
    tarvex_bench::PrintComparison("type tree 2000 fill", ours, "ms", "arborstore_walk", walk, "ms");
    Budget("type tree 2000 fill budget", ours, 200);
}

// The add-device dialog's side: a local tree file of 2,000 device types in the shape the
// dialog reads them (groups, categories placed by `zqindex`, types with label, description and
// icon), set as the data host's local tree file, and the stand-in data server, whose tree holds
// the key the common devices live under, in process.
class AddDialogStage : public CDataHost {
public:
    static constexpr int kGroups = 4, kCategories = 10, kTypes = 50;
    static constexpr int kAllTypes = kGroups * kCategories * kTypes;

    explicit AddDialogStage(HMODULE textModule) {
        texts_.UseTextModule(textModule);
        if (texts_.m_pTable != nullptr) texts_.m_pTable->SetLanguage(1);
        folder_ = std::filesystem::temp_directory_path() /
                  ("console_configuration_bench-add-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        standins::DataServerOptions options;
        options.data_dir = (folder_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server_->Start(&error)) {
            std::fprintf(stderr, "add dialog: data server: %s\n", error.c_str());
            return;
        }
        SetServerPort(server_->port());
        SetTimeout(5);
        void* key = reinterpret_cast<void*>(-1);
        if (OpenKey("127.0.0.1", "EntityTemplate", "", key, 1) != 1) return;
        CloseCTHandle(key);
        if (ARB_OpenFile((folder_ / "tree.arb").string().c_str(), treeFile_, 1) != 1) return;
        ready_ = WriteTypes();
        SetDataHost(this);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        RegisterCommandBars();
        RegisterConfiguration();
    }
    ~AddDialogStage() override {
        ClearRequestRegistrations();
        ReleaseCommandBars();
        DestroyKeyPoolRegistry();
        server_.reset();
        ARB_CloseARBFHandle(treeFile_);
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    AddDialogStage(const AddDialogStage&) = delete;
    AddDialogStage& operator=(const AddDialogStage&) = delete;

    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts_, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "4"; }
    void*& GetLocalTreeFile() override { return treeFile_; }
    bool Ready() const { return ready_; }

private:
    // Groups "Group<g>", categories "Category<c>" listed in reverse of their places, types
    // "Type<t>" in each.
    bool WriteTypes() {
        void* key = reinterpret_cast<void*>(-1);
        ARB_OpenKey(treeFile_, key, "EntityTemplate", "", 1);
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(treeFile_, key, "EntityTemplate", "", 8) != 1) return false;
        bool written = true;
        auto text = [&](const char* name, const std::string& value) {
            vorn::VariableData data(value.c_str());
            written = ARB_AppendProperty(key, name, data) == 1 && written;
        };
        auto append = [&](const std::string& parent, std::string name) {
            written = ARB_ReopenSubKey(key, parent, 8) == 1 && ARB_AppendSubKey(key, name) == 1 &&
                      ARB_ReopenSubKey(key, parent.empty() ? name : parent + "\\" + name, 8) == 1 &&
                      written;
        };
        for (int g = 0; g < kGroups && written; ++g) {
            const std::string group = "Group" + std::to_string(g);
            append("", group);
            text("zqlabel", "Device group " + std::to_string(g));
            for (int c = kCategories - 1; c >= 0; --c) {
                const std::string category = group + "\\Category" + std::to_string(c);
                append(group, "Category" + std::to_string(c));
                text("zqlabel", "Category " + std::to_string(g) + "." + std::to_string(c));
                text("zqindex", std::to_string(c + 1));
                for (int t = 0; t < kTypes; ++t) {
                    const std::string n =
                        std::to_string(g) + "." + std::to_string(c) + "." + std::to_string(t);
                    append(category, "Type" + std::to_string(t));
                    text("zqlabel", "Device type " + n);
                    text("zqdescription", "The device type " + n + " with its monitors");
                    text("zqTplIcon", "DOT_S_GREEN");
                }
            }
        }
        ARB_CloseARBHandle(key);
        return written;
    }

    CResourceIni texts_;
    std::filesystem::path folder_;
    std::unique_ptr<standins::DataServer> server_;
    void* treeFile_ = reinterpret_cast<void*>(-1);
    bool ready_ = false;
};

// The walk of the keys and properties the dialog reads: each group's label, each category's
// label and place, each type's label, description and icon. Answers the types reached.
int WalkAddDialogTypes(void*& file, std::size_t& bytes) {
    void* key = reinterpret_cast<void*>(-1);
    int types = 0;
    auto read = [&](const char* name) {
        vorn::VariableData value;
        if (ARB_GetKeyProperty(key, name, value) == 1 && value.GetString() != nullptr)
            bytes += std::char_traits<char>::length(value.GetString());
    };
    if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) == 1) {
        std::list<std::string> groups;
        ARB_SelectSubKeys(key, groups);
        for (const std::string& group : groups) {
            std::list<std::string> categories;
            if (ARB_ReopenSubKey(key, group, 8) != 1) continue;
            read("zqlabel");
            if (ARB_SelectSubKeys(key, categories) != 1) continue;
            for (const std::string& name : categories) {
                const std::string category = group + "\\" + name;
                std::list<std::string> names;
                if (ARB_ReopenSubKey(key, category, 8) != 1) continue;
                read("zqindex");
                read("zqlabel");
                if (ARB_SelectSubKeys(key, names) != 1) continue;
                for (const std::string& type : names) {
                    if (ARB_ReopenSubKey(key, category + "\\" + type, 8) != 1) continue;
                    read("zqlabel");
                    read("zqdescription");
                    read("zqTplIcon");
                    ++types;
                }
            }
        }
    }
    ARB_CloseARBHandle(key);
    return types;
}

int CountTypeRows(CDeviceTree& tree) {
    int types = 0;
    for (CDeviceTree::Node* group = tree.GetRootItem(); group; group = group->pNext)
        for (CDeviceTree::Node* category = group->pChild; category; category = category->pNext)
            for (CDeviceTree::Node* type = category->pChild; type; type = type->pNext) ++types;
    return types;
}

struct AddDialogTimes {
    double open = -1;   // the request made until the dialog's first frame
    double types = -1;  // the device-type tab chosen until its frame
};

// The request made and the dialog opened; the time until its loop first waits for a message,
// every window of it drawn; then the device-type tab chosen, and the time until the loop waits
// again. Negative times when the dialog did not open with every type.
AddDialogTimes OursAddDialog() {
    AddDeviceRequest request;
    AddDialogTimes times;
    int rows = -1;
    int tab = -1;
    const auto start = Clock::now();
    Clock::time_point chosen;
    const INT_PTR result = RunDialogScriptWith<CDeviceAddDlg>(
        {[&](CDeviceAddDlg& dialog) {
             times.open = MillisecondsSince(start);
             rows = CountTypeRows(dialog.DeviceTypes().m_tree);
             chosen = Clock::now();
             dialog.Sheet().SetActivePage(1);
         },
         [&](CDeviceAddDlg& dialog) {
             times.types = MillisecondsSince(chosen);
             tab = dialog.SelectedTab();
             dialog.EndDialog(IDCANCEL);
         }},
        [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    if (result != IDCANCEL || rows != AddDialogStage::kAllTypes || tab != 1) {
        std::fprintf(stderr, "add dialog: result %d, %d of %d types, tab %d\n",
                     static_cast<int>(result), rows, AddDialogStage::kAllTypes, tab);
        return AddDialogTimes();
    }
    return times;
}

double FloorAddDialogWalk(AddDialogStage& stage) {
    std::size_t bytes = 0;
    const auto start = Clock::now();
    const int types = WalkAddDialogTypes(stage.GetLocalTreeFile(), bytes);
    const double ms = MillisecondsSince(start);
    if (types != AddDialogStage::kAllTypes || bytes == 0)
        std::fprintf(stderr, "add dialog walk: %d types read\n", types);
    return ms;
}

void RunAddDialog(tarvex_bench::SkinSession& session, HMODULE texts) {
    AddDialogStage stage(texts);
    if (!stage.Ready()) {
        std::fprintf(stderr, "add dialog: the type file or the data server did not start\n");
        return;  // the goal prints no line and counts as missed
    }
    std::vector<double> ours, tab, walk;
    auto runOurs = [&] {
        const AddDialogTimes times = OursAddDialog();
        ours.push_back(times.open);
        tab.push_back(times.types);
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) runOurs();
        walk.push_back(FloorAddDialogWalk(stage));
        if (turn % 2 == 1) runOurs();
        session.Pump();
    }
    if (std::find_if(ours.begin(), ours.end(), [](double ms) { return ms < 0; }) != ours.end())
        return;
    // The walk is the floor: how many times its cost opening the dialog takes (no goal on it).
    tarvex_bench::PrintComparison("add dialog 2000 open", ours, "ms", "arborstore_walk", walk,
                                  "ms");
    // The type page is filled when the dialog opens; showing it draws its grid: one frame.
    Budget("add dialog 2000 types tab frame", tab, 16);
    Budget("add dialog 2000 open budget", ours, 300);
}

// 90k monitors of six plug-ins (a NullPlugin placeholder among every hundred) and 10k devices of
// four types, one of them without a template.
void RunStatistics() {
    constexpr int kObjects = 100000;
    static const char* const kPlugins[] = {"Ping", "Cpu", "Memory", "Disk", "Interface", "Process"};
    static const char* const kTypes[] = {"Server\\Windows", "Server\\Linux", "Network\\Switch",
                                         "Unknown\\Type"};
    std::vector<std::unique_ptr<CCommObj>> owned;
    std::unordered_map<std::string, CCommObj*> objects;
    owned.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
        const bool device = i % 10 == 0;
        object->m_nType = device ? TreeData::kKindDevice : TreeData::kKindMonitor;
        if (device)
            object->SetProp("", "zqdevicetype", false, PropertyValue(kTypes[(i / 10) % 4]));
        else
            object->SetProp("", "zqpluginname", false,
                            PropertyValue(i % 100 == 1 ? kNullPluginName : kPlugins[i % 6]));
        objects["1.SD." + std::to_string(i)] = object.get();
        owned.push_back(std::move(object));
    }
    const std::map<std::string, std::string> labels{{"Server\\Windows", "Windows server"},
                                                    {"Server\\Linux", "Linux server"},
                                                    {"Network\\Switch", "Switch"}};
    const TemplateLabelLookup labelOf = [&labels](const std::string& type, std::string& label) {
        auto it = labels.find(type);
        if (it == labels.end()) return false;
        label = it->second;
        return true;
    };
    std::vector<double> ms;
    for (int turn = 0; turn < kTurns; ++turn) {
        CTplCountMap monitors, devices;
        const auto start = Clock::now();
        CountObjectStatistics(objects, labelOf, monitors, devices);
        ms.push_back(MillisecondsSince(start));
        if (monitors.Total() + devices.Total() != 89000 + 7500)
            std::fprintf(stderr, "statistics: %d monitors, %d devices counted\n", monitors.Total(),
                         devices.Total());
    }
    Budget("statistics 100k", ms, 100);
}

// The data server's side of the test dialog: 1,000 generated monitors (groups of 25 devices of
// four Ping monitors) served by the stand-in data server, the stand-in task server answering the
// dialog's refresh requests, and the same objects in the application's document.
class TestAnswerStage : public CDataHost {
public:
    static constexpr int kMonitors = 1000;

    TestAnswerStage() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("console_configuration_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fixtures");
        standins::ObjectFixtureShape shape;
        shape.devicesPerGroup = 25;
        shape.objects = 1 + kMonitors / 100 + kMonitors / 4 + kMonitors;
        if (standins::WriteObjectFixture((folder_ / "fixtures" / "10_objects.txt").string(),
                                         shape) != shape.objects)
            return;
        standins::DataServerOptions options;
        options.data_dir = (folder_ / "data").string();
        data_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data_->LoadFixtures((folder_ / "fixtures").string(), &error) ||
            !data_->Start(&error)) {
            std::fprintf(stderr, "test answers: data server: %s\n", error.c_str());
            return;
        }
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::TaskServerOptions taskOptions;
        taskOptions.data_port = data_->port();
        taskOptions.top_groups = {"1"};
        tasks_ = std::make_unique<standins::TaskServer>(taskOptions);
        if (!tasks_->Start(&error)) {
            std::fprintf(stderr, "test answers: task server: %s\n", error.c_str());
            return;
        }
        SetDataHost(this);
        CHqDataDocoment& document = Document();
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        document.SetTreeData("1", root);
        for (const std::string& id : standins::GeneratedObjectIds(shape)) {
            const int kind = standins::GeneratedObjectType(id);
            if (kind == TreeData::kKindTopGroup) continue;
            auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
            object->m_strId = id;
            object->m_strName = id;
            object->m_nType = kind;
            document.SetCommObj(id, object.get());
            objects_.push_back(std::move(object));
            if (kind == TreeData::kKindMonitor) monitors_.push_back(id);
        }
        document.BuildObjectTree();
        ready_ = monitors_.size() == kMonitors;
    }
    ~TestAnswerStage() override {
        if (tasks_) tasks_->Stop();
        tasks_.reset();
        CHqBaseApp::DeleteInstance();
        objects_.clear();
        SetDataHost(nullptr);
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TestAnswerStage(const TestAnswerStage&) = delete;
    TestAnswerStage& operator=(const TestAnswerStage&) = delete;

    std::string GetServerAddress() override { return "127.0.0.1"; }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }
    bool Ready() const { return ready_; }
    const std::vector<std::string>& Monitors() const { return monitors_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::TaskServer> tasks_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::string> monitors_;
    bool ready_ = false;
};

// One run of the dialog over every monitor: the frame of each answer (handled, then the dialog
// and its list drawn at once), in arrival order. Empty when the run did not end with every
// answer in.
std::vector<double> OursTestAnswers(tarvex_bench::SkinSession& session, CWnd& host,
                                    TestAnswerStage& stage) {
    std::vector<double> frames;
    TestMonitorsRequest request;
    request.ids = stage.Monitors();
    CTestMonitorDlg dialog(request, &TestAnswerStage::Document());
    if (!dialog.Create(CTestMonitorDlg::kTemplate, &host)) return {};
    dialog.ShowWindow(SW_SHOW);
    session.Pump();
    frames.reserve(request.ids.size());
    const auto start = Clock::now();
    MSG m;
    while (!dialog.Ended() && MillisecondsSince(start) < 120000) {
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        const bool answer = m.hwnd == dialog.m_hWnd && m.message == CTestMonitorDlg::kAnswerMessage;
        const auto at = Clock::now();
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
        if (!answer) continue;
        ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        frames.push_back(MillisecondsSince(at));
    }
    const bool complete =
        dialog.Done() && dialog.m_list.GetItemCount() == TestAnswerStage::kMonitors;
    if (!complete)
        std::fprintf(stderr, "test answers: %d of %d rows, %s\n", dialog.m_list.GetItemCount(),
                     TestAnswerStage::kMonitors, dialog.Done() ? "done" : "not done");
    dialog.DestroyWindow();
    session.Pump();
    if (!complete) return {};
    return frames;
}

void RunTestAnswers(tarvex_bench::SkinSession& session, CWnd& host) {
    TestAnswerStage stage;
    if (!stage.Ready()) {
        std::fprintf(stderr, "test answers: the stand-ins did not start\n");
        return;
    }
    std::vector<double> median, slowest;
    for (int turn = 0; turn < kTurns; ++turn) {
        std::vector<double> frames = OursTestAnswers(session, host, stage);
        if (frames.empty()) continue;
        std::sort(frames.begin(), frames.end());
        median.push_back(frames[frames.size() / 2]);
        slowest.push_back(frames.back());
    }
    if (median.empty()) return;  // the goals print no line and count as missed
    Budget("test answers 1000 frame", median, 16);
    // The slowest frame moves with whatever else the machine runs at that moment (the task
    // server's thread among it): printed beside the budget, no goal on it.
    tarvex_bench::PrintComparison("test answers 1000 slowest frame", slowest, "ms", "budget",
                                  std::vector<double>(slowest.size(), 16.0), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!configuration_peer::Start()) {
        std::fprintf(stderr, "console_configuration_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_configuration_bench", kWidth, kHeight);
        HMODULE texts = LoadLibraryA("Textpack.dll");  // the dialogs' templates
        if (texts == nullptr) {
            std::fprintf(stderr, "console_configuration_bench: Textpack not beside the program\n");
            return 2;
        }
        AfxSetResourceHandle(texts);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        if (part.empty() || part == "picker" || part == "interfaces")
            RunPickers(session, host, part);
        if (part.empty() || part == "types") RunTypeTree(session, host);
        if (part.empty() || part == "add") RunAddDialog(session, texts);
        if (part.empty() || part == "statistics") RunStatistics();
        if (part.empty() || part == "answers") RunTestAnswers(session, host);
        host.DestroyWindow();
        session.Pump();
        AfxSetResourceHandle(nullptr);
    }
    configuration_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
