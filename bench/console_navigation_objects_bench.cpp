// The monitor tree's context work at sizes an operator meets: a monitor's context menu whose
// plug-in adds 200 items (the whole menu built as a right click builds it, from the local
// template cache), a list of 1k devices deleted through 2178 (each device removed on its
// server, here by a deleter that takes it out of the document, then its item through 2179), and
// the topology tree of the view-tree pane over 10k maps of the data server: the maps read into
// the document through its local copy (LoadFromCache, the copy refreshed from the server first)
// and the items built (2241), then a frame.
//
// Floors: for the menu, the same 200 items read from the cache with the tree calls alone (list
// the sub-keys, one label each), which any menu of them has to do; for the deletes, the same 1k
// objects taken out of the document and their items out of a tree control of the same shape,
// without messages; for the topology tree, Qt 5's QTreeView over a QStandardItemModel filled
// with the same labels on the offscreen platform (console_navigation_maps_peer.cpp). Ours and the
// other side run in turns; medians, spreads and the ratios of the
// times are printed, and the 16 ms frame budget for scale.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/maps/register.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "console/navigation/dynamic_menu.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console_navigation_maps_peer.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr const char* kServer = "127.0.0.1";
constexpr const char* kPlugin = "BenchPlugin";
constexpr int kMenuItems = 200;
constexpr int kDeletedDevices = 1000;
constexpr int kMaps = 10000;
constexpr int kTurns = 5;
constexpr int kPaneWidth = 250;
constexpr int kPaneHeight = 800;

// A document of a root, one group and `devices` devices with one monitor each.
class ObjectsDocument {
public:
    explicit ObjectsDocument(int devices) {
        Add("1", TreeData::kKindTopGroup, "Monitored objects", {});
        Add("1.1", TreeData::kKindGroup, "Group", {});
        for (int d = 1; d <= devices; ++d) {
            const std::string device = "1.1." + std::to_string(d);
            Add(device, TreeData::kKindDevice, "Device " + std::to_string(d), {});
            Add(device + ".1", TreeData::kKindMonitor, "monitor", kPlugin);
        }
        document_.m_bObjectsLoaded = 1;
    }
    CHqDataDocoment& document() { return document_; }
    CCommObj* root() const { return root_; }
    TreeData* Node(const std::string& id) { return document_.LookupTreeData(id.c_str()); }

private:
    void Add(const std::string& id, int kind, const std::string& name, const char* plugin) {
        auto made = std::make_unique<CCommObj>(kServer, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = 1;
        if (plugin != nullptr) made->m_props["zqpluginname"] = PropertyValue(plugin);
        CCommObj* object = document_.KeepCommObj(std::move(made));
        if (id == "1") {
            document_.SetCommObj(id, object);
            document_.SetRootObject(*object);
            root_ = object;
        } else {
            document_.RegisterCommObj(*object);
        }
    }
    CHqDataDocoment document_;
    CCommObj* root_ = nullptr;
};

// Makes the key path below the main key of the open tree file and sets text properties.
bool PutKey(void*& file, const std::string& main, const std::string& path,
            const std::vector<std::pair<std::string, std::string>>& props) {
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, main, "", 8) != 1) {
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, main, "", 1) != 1) return false;
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, main, "", 8) != 1) return false;
    }
    std::string prefix;
    std::size_t start = 0;
    bool ok = true;
    while (ok) {
        const std::size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? end : end - start);
        const std::string next = prefix.empty() ? part : prefix + "\\" + part;
        if (ARB_ReopenSubKey(key, next, 8) != 1)
            ok = ARB_ReopenSubKey(key, prefix, 8) == 1 && ARB_AppendSubKey(key, part) == 1;
        prefix = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ok = ok && ARB_ReopenSubKey(key, path, 8) == 1;
    for (const auto& [name, text] : props) {
        vorn::VariableData value(text.c_str());
        ok = ok && ARB_AppendProperty(key, name, value) == 1;
    }
    ARB_CloseARBHandle(key);
    return ok;
}

// The floor of the menu: the items' sub-keys listed and each one's label read.
int ReadLabelsPlainly(void*& file) {
    void* key = reinterpret_cast<void*>(-1);
    int read = 0;
    const std::string menu = std::string(kPlugin) + "\\DynMenu";
    std::list<std::string> names;
    if (ARB_OpenKey(file, key, "PluginData", menu, 8) == 1 && ARB_SelectSubKeys(key, names) == 1) {
        for (const std::string& name : names) {
            if (ARB_ReopenSubKey(key, menu + "\\" + name, 8) != 1) continue;
            vorn::VariableData label;
            if (ARB_GetKeyProperty(key, "zqlabel", label) == 1) ++read;
        }
    }
    ARB_CloseARBHandle(key);
    return read;
}

struct Pane {
    CWnd host;
    std::unique_ptr<CHqMonitorTreeView> view;
    bool Make(tarvex_bench::SkinSession& session, ObjectsDocument& objects) {
        InitViewEventBus();
        if (!host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           kPaneWidth, kPaneHeight, nullptr, nullptr))
            return false;
        view = std::make_unique<CHqMonitorTreeView>();
        if (!view->Create(nullptr, "Monitored objects", WS_CHILD | WS_VISIBLE,
                          CRect(0, 0, kPaneWidth, kPaneHeight), &host, 1))
            return false;
        RegisterViewWindow(kViewCodeMonitorTree, view->m_hWnd);
        view->UseDocument(&objects.document(), kServer);
        view->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0,
                          reinterpret_cast<LPARAM>(objects.root()));
        session.Pump();
        return true;
    }
    ~Pane() {
        if (view) view->DestroyWindow();
        view.reset();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        InitViewEventBus();
    }
};

void CompareMenu(tarvex_bench::SkinSession& session, const std::filesystem::path& folder) {
    ObjectsDocument objects(1);
    void*& cache = objects.document().m_hTemplateCache;
    const std::string file = (folder / "template.arb").string();
    if (ARB_OpenFile(file.c_str(), cache, 1) != 1) {
        std::fprintf(stderr, "console_navigation_objects_bench: no template cache\n");
        return;
    }
    for (int i = 1; i <= kMenuItems; ++i)
        PutKey(cache, "PluginData", std::string(kPlugin) + "\\DynMenu\\item" + std::to_string(i),
               {{"zqlabel", "Plug-in command " + std::to_string(i)},
                {"zqdll", "libBench.so"},
                {"zqdllfun", "Run" + std::to_string(i)}});
    std::vector<double> ours, floor;
    {
        Pane pane;
        if (!pane.Make(session, objects)) return;
        // An operator who may change everything: the whole menu is built.
        CUser user;
        user.m_objectRights["1"] = {"group"};
        pane.view->UseUser(&user);
        TreeData* monitor = objects.Node("1.1.1.1");
        std::size_t added = 0;
        for (int turn = 0; turn < kTurns; ++turn) {
            auto measureOurs = [&] {
                const auto start = Clock::now();
                DSMenuItem* menu = pane.view->BuildMonitorMenu(monitor);
                ours.push_back(MillisecondsSince(start));
                added = pane.view->GetPluginMenuMap().size();
                FreeDSMenuItem(menu);
            };
            auto measureFloor = [&] {
                const auto start = Clock::now();
                const int read = ReadLabelsPlainly(cache);
                floor.push_back(MillisecondsSince(start));
                if (read != kMenuItems) std::fprintf(stderr, "floor read %d labels\n", read);
            };
            if (turn % 2 == 0) {
                measureOurs();
                measureFloor();
            } else {
                measureFloor();
                measureOurs();
            }
        }
        if (added != kMenuItems) std::fprintf(stderr, "the menu held %zu plug-in items\n", added);
    }
    ARB_CloseARBFHandle(cache);
    cache = reinterpret_cast<void*>(-1);
    const std::string name = "monitor menu with 200 plug-in items";
    tarvex_bench::SetGoal(name, "plain label read", 4.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "plain label read", floor, "ms");
}

// The delete list's floor: the same objects out of the document and their items out of a tree
// of the same shape (a root, a group, the devices), one DeleteItem each.
double DeletePlainly(tarvex_bench::SkinSession& session) {
    ObjectsDocument objects(kDeletedDevices);
    CWnd host;
    host.CreateEx(0, nullptr, "Plain", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kPaneWidth,
                  kPaneHeight, nullptr, nullptr);
    CDSTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kPaneWidth, kPaneHeight), &host, 301);
    auto insert = [&tree](const std::string& text, CDSTreeCtrl::Node* parent) {
        return tree.InsertItem(text.c_str(), parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                               text.c_str(), "COMMON_S_WHITE", 0, 0, nullptr);
    };
    CDSTreeCtrl::Node* root = insert("Monitored objects", nullptr);
    CDSTreeCtrl::Node* group = insert("Group", root);
    std::vector<CDSTreeCtrl::Node*> items;
    for (int d = 1; d <= kDeletedDevices; ++d)
        items.push_back(insert("Device " + std::to_string(d), group));
    tree.Expand(root, 2);
    tree.Expand(group, 2);
    session.Pump();
    const auto start = Clock::now();
    for (int d = 1; d <= kDeletedDevices; ++d) {
        CCommObj* object = nullptr;
        const std::string id = "1.1." + std::to_string(d);
        if (objects.document().FindCommObj(id, object) == 0 && object != nullptr)
            objects.document().RemoveCommObj(object);
        tree.DeleteItem(items[d - 1]);
    }
    tree.UpdateWindow();
    const double ms = MillisecondsSince(start);
    tree.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return ms;
}

double DeleteThroughPane(tarvex_bench::SkinSession& session) {
    ObjectsDocument objects(kDeletedDevices);
    Pane pane;
    if (!pane.Make(session, objects)) return 0;
    TreeData* group = objects.Node("1.1");
    pane.view->SelectTreeData(group);
    pane.view->LoadChildren(group);
    session.Pump();
    CHqDataDocoment& document = objects.document();
    pane.view->SetObjectDeleter([&document](const std::string& id) {
        CCommObj* object = nullptr;
        if (document.FindCommObj(id, object) != 0 || object == nullptr) return -1;
        document.RemoveCommObj(object);
        return 0;
    });
    auto* list = new std::list<TreeData*>;
    for (int d = 1; d <= kDeletedDevices; ++d)
        list->push_back(objects.Node("1.1." + std::to_string(d)));
    const auto start = Clock::now();
    pane.view->SendMessage(CHqMonitorTreeView::kDeleteObjectsMessage, 0,
                           reinterpret_cast<LPARAM>(list));
    session.Pump();
    pane.view->GetTree().UpdateWindow();
    const double ms = MillisecondsSince(start);
    CDSTreeCtrl::Node* item = pane.view->FindItem(group);
    if (item == nullptr || item->pChild != nullptr)
        std::fprintf(stderr, "console_navigation_objects_bench: items left after the deletes\n");
    return ms;
}

void CompareDeletes(tarvex_bench::SkinSession& session) {
    std::vector<double> ours, floor;
    for (int turn = 0; turn < 3; ++turn) {
        if (turn % 2 == 0) {
            ours.push_back(DeleteThroughPane(session));
            floor.push_back(DeletePlainly(session));
        } else {
            floor.push_back(DeletePlainly(session));
            ours.push_back(DeleteThroughPane(session));
        }
    }
    const std::string name = "1k devices deleted through 2178";
    tarvex_bench::SetGoal(name, "plain removal", 3.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "plain removal", floor, "ms");
}

// The topology tree over kMaps top-level maps of the data server ("Map <n>"), against Qt filling
// the same labels. Each turn a fresh document and tree: its local copy is made anew from the
// server, as at a login.
void CompareMapTree(tarvex_bench::SkinSession& session, standins::DataServer& server,
                    const std::filesystem::path& folder) {
    const std::filesystem::path fixtures = folder / "maps";
    std::filesystem::create_directories(fixtures);
    {
        std::ofstream out(fixtures / "maps.txt");
        out << "entity NNM Topo\nprop zq_updatedatatime text 2026-12-01 08:00:00\n";
        for (int i = 1; i <= kMaps; ++i)
            out << "entity NNM Topo." << i << "\nprop Label text Map " << i
                << "\nprop MainTopo int 0\nprop zq_updatedatatime text 2026-12-01 08:00:00\n";
    }
    std::string error;
    if (!server.LoadFixtures(fixtures.string(), &error)) {
        std::fprintf(stderr, "console_navigation_objects_bench: maps not loaded: %s\n",
                     error.c_str());
        return;
    }
    RegisterMaps();
    std::vector<std::string> labels;
    std::vector<double> ours, built, qt;
    const maps_peer::Labels* peerLabels = nullptr;
    for (int turn = 0; turn < 3; ++turn) {
        auto measureOurs = [&] {
            CHqDataDocoment document;
            const std::string cache = (folder / ("group-cache-" + std::to_string(turn))).string();
            if (ARB_OpenFile(cache.c_str(), document.m_hGroupCache, 1) != 1) return;
            document.m_strGroupCacheFile = "group-cache";
            CWnd host;
            host.CreateEx(0, nullptr, "Maps", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          kPaneWidth, kPaneHeight, nullptr, nullptr);
            CAotuTopoTreeCtrl tree;
            tree.Create(CAotuTopoTreeCtrl::kStyle, CRect(0, 0, kPaneWidth, kPaneHeight), &host,
                        CAotuTopoTreeCtrl::kControlId);
            tree.UseDocument(&document, kServer);
            session.Pump();
            const auto start = Clock::now();
            const int loaded = tree.LoadFromCache();
            const auto building = Clock::now();
            tree.SendMessage(CAotuTopoTreeCtrl::kBuildItemsMessage, 0, 0);
            skin::DrawControlNow(&tree);
            built.push_back(MillisecondsSince(building));
            ours.push_back(MillisecondsSince(start));
            if (loaded != kMaps)
                std::fprintf(stderr, "console_navigation_objects_bench: %d maps loaded\n", loaded);
            if (labels.empty()) {
                CDSTreeCtrl::Node* root = tree.GetRootMapItem();
                for (CDSTreeCtrl::Node* item = root != nullptr ? root->pChild : nullptr;
                     item != nullptr; item = item->pNext)
                    labels.push_back(item->szText);
                peerLabels = maps_peer::MakeLabels(root != nullptr ? root->szText : "", labels);
            }
            tree.DestroyWindow();
            host.DestroyWindow();
            session.Pump();
            ARB_CloseARBFHandle(document.m_hGroupCache);
            document.m_hGroupCache = reinterpret_cast<void*>(-1);
        };
        measureOurs();
        if (peerLabels != nullptr)
            qt.push_back(maps_peer::MeasureFill(*peerLabels, kPaneWidth, kPaneHeight));
    }
    if (peerLabels != nullptr) maps_peer::FreeLabels(peerLabels);
    // The whole of it, and the items alone (the rest is the copy from the server and its read).
    const std::string name = "topology tree of 10k maps loaded and built";
    tarvex_bench::PrintComparison(name, ours, "ms", "Qt 5 QTreeView", qt, "ms");
    tarvex_bench::PrintComparison("topology tree of 10k maps, items built (2241)", built, "ms",
                                  "Qt 5 QTreeView", qt, "ms");
}
}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // --benchmark_filter=<text> runs the sections whose name holds the text: "menu", "delete",
    // "topology".
    std::string only;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0) only = argv[i] + 19;
    const auto wanted = [&only](const std::string& section) {
        return only.empty() || section.find(only) != std::string::npos;
    };
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("console_navigation_objects_bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    standins::DataServerOptions options;
    options.data_dir = (folder / "data").string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "console_navigation_objects_bench: no data server: %s\n",
                     error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(5);
    {
        tarvex_bench::SkinSession session("console_navigation_objects_bench", 800, 900);
        if (wanted("menu")) CompareMenu(session, folder);
        if (wanted("delete")) CompareDeletes(session);
        if (wanted("topology")) {
            if (!maps_peer::Start()) {
                std::fprintf(stderr, "console_navigation_objects_bench: Qt did not start\n");
                return 2;
            }
            CompareMapTree(session, server, folder);
            maps_peer::Stop();
        }
    }
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return tarvex_bench::CheckStatus(check);
}
