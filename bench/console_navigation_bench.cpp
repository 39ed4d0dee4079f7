// The monitored-objects pane over real documents of 10k and 100k objects (groups of 100 devices
// with two monitors each), against the 16 ms frame budget: the tree built from the loader's
// whole tree (2056: the root and its children), a burst of 10k state changes (2047) spread over
// the groups and one burst inside a group of 10k devices, the states computed again over the
// whole tree (2057), that group opened, one state change in it, a scroll step and a repaint of
// the opened tree. The find dialog's walk over 100k nodes (the first hit near the end, and the
// whole cycle of its hits) is held against the floor of the same walk: a plain pre-order walk
// with strstr over the same nodes, in turns with ours.
//
// Peer: Qt 5's QTreeView over a QStandardItemModel of the same nodes on the offscreen platform
// (console_navigation_peer.cpp): the same fill (the root and its groups, each with its loading
// child, then a frame), the same opening of the group of 10k, scroll and repaint, in turns with
// ours, five turns; medians, spreads and the ratios of the times are printed.
//
// Wall time throughout: every case is what the operator waits for on the user-interface thread.
// The build, the burst and the recomputation happen once per load or per burst of the servers
// and are printed against the budget for scale only, as is opening a group of 10k devices (10k
// items made at once); a state change there, scrolling and repainting must fit it. The find's
// goals are on ours/floor of the times (lower is better).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/controls/tree_find_search.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/monitor_tree_sorts.h"
#include "console/navigation/topo_search_listener.h"
#include "console_navigation_peer.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kDevicesPerGroup = 100;
constexpr int kMonitorsPerDevice = 2;
constexpr int kBigGroupDevices = 10000;
constexpr double kFrameBudgetMs = 16.0;
constexpr const char* kServer = "127.0.0.1";
constexpr const char* kNeedle = "needle";
constexpr int kTurns = 5;

// A document as the monitor loader files it: `groups` groups of devices with their monitors, a
// last group holding kBigGroupDevices devices, and five devices named with the needle spread
// over the last tenth of the tree.
class BenchDocument {
public:
    explicit BenchDocument(int groups) {
        Add("1", TreeData::kKindTopGroup, "Monitored objects", 1);
        for (int g = 1; g <= groups; ++g) {
            const std::string group = "1." + std::to_string(g);
            Add(group, TreeData::kKindGroup, "Group " + std::to_string(g), 1);
            const bool late = g > groups - groups / 10 && g % (groups / 50 + 1) == 0;
            for (int d = 1; d <= kDevicesPerGroup; ++d) {
                const std::string device = group + "." + std::to_string(d);
                const bool needle = late && d == 50 && needles_ < 5;
                if (needle) ++needles_;
                Add(device, TreeData::kKindDevice,
                    (needle ? std::string(kNeedle) + " " : std::string("Device ")) + device,
                    1 + d % 3);
                for (int m = 1; m <= kMonitorsPerDevice; ++m)
                    Add(device + "." + std::to_string(m), TreeData::kKindMonitor, "monitor", 1);
            }
        }
        big_ = "1." + std::to_string(groups + 1);
        Add(big_, TreeData::kKindGroup, "Big group", 1);
        for (int d = 1; d <= kBigGroupDevices; ++d)
            Add(big_ + "." + std::to_string(d), TreeData::kKindDevice,
                "Device " + std::to_string(d), 1);
        document_.m_bObjectsLoaded = 1;
    }
    CHqDataDocoment& document() { return document_; }
    CCommObj* root() const { return root_; }
    TreeData* BigGroup() { return document_.LookupTreeData(big_.c_str()); }
    std::size_t size() const { return ids_.size(); }
    const std::vector<std::string>& ids() const { return ids_; }

private:
    void Add(const std::string& id, int kind, const std::string& name, int state) {
        auto made = std::make_unique<CCommObj>(kServer, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = state;
        CCommObj* object = document_.KeepCommObj(std::move(made));
        if (id == "1") {
            document_.SetCommObj(id, object);
            document_.SetRootObject(*object);
            root_ = object;
        } else {
            document_.RegisterCommObj(*object);
        }
        ids_.push_back(id);
    }
    CHqDataDocoment document_;
    CCommObj* root_ = nullptr;
    std::string big_;
    std::vector<std::string> ids_;
    int needles_ = 0;
};

// The floor of a find: every node in pre-order, its name searched with strstr.
TreeData* PlainWalk(TreeData* node, const char* text, std::vector<TreeData*>* all) {
    if (node == nullptr) return nullptr;
    if (std::strstr(node->GetName().GetString(), text) != nullptr) {
        if (all == nullptr) return node;
        all->push_back(node);
    }
    std::vector<TreeData*> children;
    {
        std::lock_guard<CompactMutex> lock(node->m_csChildren);
        const auto view = node->m_lstChildren.View();
        children.assign(view.begin(), view.end());
    }
    for (TreeData* child : children)
        if (TreeData* found = PlainWalk(child, text, all)) return found;
    return nullptr;
}

struct PaneTimes {
    double build = 0, burst = 0, bigGroupBurst = 0, recompute = 0, expand = 0, bigGroupChange = 0,
           scroll = 0, repaint = 0;
};

constexpr int kPaneWidth = 250;
constexpr int kPaneHeight = 1000;

PaneTimes MeasurePane(tarvex_bench::SkinSession& session, BenchDocument& big) {
    PaneTimes t;
    InitViewEventBus();
    CWnd host;
    if (!host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                       kPaneWidth, kPaneHeight, nullptr, nullptr))
        return t;
    auto pane = std::make_unique<CHqMonitorTreeView>();
    if (!pane->Create(nullptr, "Monitored objects", WS_CHILD | WS_VISIBLE,
                      CRect(0, 0, kPaneWidth, kPaneHeight), &host, 1))
        return t;
    RegisterViewWindow(kViewCodeMonitorTree, pane->m_hWnd);
    pane->UseDocument(&big.document(), kServer);
    session.Pump();

    const auto start = Clock::now();
    pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0,
                      reinterpret_cast<LPARAM>(big.root()));
    skin::DrawControlNow(&pane->GetTree());
    t.build = MillisecondsSince(start);
    session.Pump();

    // 10k state changes posted as the document's threads post them, then handled; spread over
    // the groups of 100, then all of them inside the group of 10k (each rolls that group's state
    // up from the counts of its children's states).
    const std::size_t spread = big.ids().size() - kBigGroupDevices - 1;
    int turn = 0;
    t.burst = MedianMs(kTurns, [&] {
        const int state = (turn++ % 2) ? 1 : 3;
        for (std::size_t i = 1; i <= 10000; ++i) {
            auto* record = new StateChangeData;
            record->SetId(big.ids()[1 + i * 7 % spread]);
            record->m_nState = state;
            if (!::PostMessage(pane->m_hWnd, kStateChangeMessage, 0,
                               reinterpret_cast<LPARAM>(record)))
                delete record;
        }
        session.Pump();
    });
    const std::size_t bigFirst = big.ids().size() - kBigGroupDevices;
    t.bigGroupBurst = MedianMs(3, [&] {
        for (std::size_t i = 0; i < kBigGroupDevices; ++i) {
            auto* record = new StateChangeData;
            record->SetId(big.ids()[bigFirst + i * 7 % kBigGroupDevices]);
            // Mostly green with a few red, so the group's state moves now and then.
            record->m_nState = (i + turn) % 97 == 0 ? 3 : 1;
            if (!::PostMessage(pane->m_hWnd, kStateChangeMessage, 0,
                               reinterpret_cast<LPARAM>(record)))
                delete record;
        }
        ++turn;
        session.Pump();
    });
    t.recompute = MedianMs(kTurns, [&] {
        pane->SendMessage(CHqMonitorTreeView::kRefreshStatesMessage, 0, 0);
        pane->GetTree().UpdateWindow();
    });

    // The big group opened: its 10k devices put in, the branch shown, a frame drawn.
    TreeData* bigGroup = big.BigGroup();
    const auto opening = Clock::now();
    pane->SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(bigGroup),
                      0);
    pane->LoadChildren(bigGroup);
    if (CDSTreeCtrl::Node* item = pane->FindItem(bigGroup)) {
        pane->GetTree().Expand(item, 2);
        pane->GetTree().SelectItem(item);
    }
    skin::DrawControlNow(&pane->GetTree());
    t.expand = MillisecondsSince(opening);
    session.Pump();

    // One state change of a device in the group of 10k.
    t.bigGroupChange = MedianMs(9, [&] {
        auto* record = new StateChangeData;
        record->SetId(big.ids().back());
        record->m_nState = (turn++ % 2) ? 1 : 3;
        pane->SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record));
        pane->GetTree().UpdateWindow();
    });
    t.scroll = MedianMs(9, [&] {
        pane->GetTree().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        pane->GetTree().UpdateWindow();
    });
    t.repaint = MedianMs(9, [&] { skin::DrawControlNow(&pane->GetTree()); });

    pane->DestroyWindow();
    pane.reset();
    host.DestroyWindow();
    session.Pump();
    InitViewEventBus();
    return t;
}

void Print(const std::string& name, const std::vector<double>& ours, bool goal) {
    if (goal) tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
}

// Ours against Qt for the same work; printed for comparison, the goals being the budget's.
void ComparePeer(const std::string& name, const std::vector<double>& ours,
                 const std::vector<double>& qt) {
    tarvex_bench::PrintComparison(name, ours, "ms", "Qt 5 QTreeView", qt, "ms");
}

// The texts the peer shows: the root's, its children's in the pane's order (the groups, the
// big group last) and the big group's devices'.
const navigation_peer::Names* MakePeerNames(BenchDocument& big) {
    TreeData* root = big.document().GetRootNode();
    std::vector<std::string> groups, devices;
    std::list<TreeData*> children;
    TreeData::CopyChildren(root, children);
    for (TreeData* child : children) groups.push_back(child->GetName().str());
    children.clear();
    TreeData::CopyChildren(big.BigGroup(), children);
    for (TreeData* child : children) devices.push_back(child->GetName().str());
    return navigation_peer::MakeNames(root->GetName().str(), groups, devices);
}

// Ours and the floor in turns (the side that starts moving on each turn); both medians with
// their spread and the ratio of the times.
void CompareFind(BenchDocument& big, const std::string& size) {
    TreeData* top = big.document().GetRootNode();
    std::vector<double> oursFirst, floorFirst, oursCycle, floorCycle;
    auto ours = [&](bool cycle) {
        CTreeFindSearch search(&big.document());
        search.SetRoot(top);
        search.SetStartNode(top, false);
        search.SetQuery(kNeedle, 0, 1);
        const auto start = Clock::now();
        if (!cycle) {
            search.SetCurrent(search.FindNext());
        } else {
            // Until the text's hits are all known.
            for (int press = 0; press < 20; ++press) {
                search.SetCurrent(search.FindNext());
                const FindCacheEntry* entry = search.FindEntry(kNeedle);
                if (entry != nullptr && entry->complete != 0) break;
            }
        }
        return MillisecondsSince(start);
    };
    auto floor = [&](bool cycle) {
        std::vector<TreeData*> all;
        const auto start = Clock::now();
        PlainWalk(top, kNeedle, cycle ? &all : nullptr);
        return MillisecondsSince(start);
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) {
            oursFirst.push_back(ours(false));
            floorFirst.push_back(floor(false));
            oursCycle.push_back(ours(true));
            floorCycle.push_back(floor(true));
        } else {
            floorFirst.push_back(floor(false));
            oursFirst.push_back(ours(false));
            floorCycle.push_back(floor(true));
            oursCycle.push_back(ours(true));
        }
    }
    const std::string first = "find, first hit near the end, " + size;
    const std::string cycle = "find, every hit and the wrap round, " + size;
    // A walk of our own does more than the floor (the case of letters, the address in mode 1,
    // the visited parents, the stop check); within a few times of it is the goal. A whole cycle
    // walks the tree about twice.
    tarvex_bench::SetGoal(first, "pre-order strstr", 8.0, true);
    tarvex_bench::SetGoal(cycle, "pre-order strstr", 8.0, true);
    tarvex_bench::PrintComparison(first, oursFirst, "ms", "pre-order strstr", floorFirst, "ms");
    tarvex_bench::PrintComparison(cycle, oursCycle, "ms", "pre-order strstr", floorCycle, "ms");
}

// The sort commands' orders over the big group's 10k devices against std::stable_sort of the
// same nodes by their names (the floor: one string comparison each). Each comparison sorts a
// copy in the tree's children order, as the tree does.
void CompareSorts(BenchDocument& big) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(big.BigGroup(), children);
    const std::vector<TreeData*> nodes(children.begin(), children.end());
    MonitorTreeSortContext context;
    context.document = &big.document();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        context.order.push_back((*it)->GetId().str());
    struct Order {
        const char* name;
        int (*compare)(void*, void*, void*);
    };
    const Order orders[] = {{"kind and index (303)", CompareByKindAndIndex},
                            {"name (304)", CompareByName},
                            {"kind and type (305)", CompareByKindAndType},
                            {"operator's order (306)", CompareByCustomOrder},
                            {"state (307)", CompareByState}};
    for (const Order& order : orders) {
        std::vector<double> ours, floor;
        for (int turn = 0; turn < kTurns; ++turn) {
            std::vector<TreeData*> a = nodes, b = nodes;
            auto start = Clock::now();
            std::stable_sort(a.begin(), a.end(), [&](TreeData* x, TreeData* y) {
                return order.compare(x, y, &context) == -1;
            });
            ours.push_back(MillisecondsSince(start));
            start = Clock::now();
            std::stable_sort(b.begin(), b.end(), [](TreeData* x, TreeData* y) {
                return std::strcmp(x->GetName().GetString(), y->GetName().GetString()) < 0;
            });
            floor.push_back(MillisecondsSince(start));
        }
        const std::string name = std::string("sort 10k children by ") + order.name;
        tarvex_bench::SetGoal(name, "std::stable_sort by name", 4.0, true);
        tarvex_bench::PrintComparison(name, ours, "ms", "std::stable_sort by name", floor, "ms");
    }
}

// Counts the listener's reports and frees their texts, as the tree does.
class ReportSink : public CWnd {
public:
    int received = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoSearchListener::kStatusTextMessage) {
            delete[] reinterpret_cast<char*>(lParam);
            ++received;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void FillQueue(const std::string& queue, int reports) {
    void* handle = reinterpret_cast<void*>(-1);
    OpenMQ(kServer, queue, "", handle, 2, 4);
    CloseZQHandle(handle);
    OpenMQ(kServer, queue, "", handle, 1, 4);
    ClearMQ(handle);
    for (int i = 0; i < reports; ++i)
        PushMQMessage(handle,
                      vorn::VariableData(("found device 1.SD." + std::to_string(i)).c_str()), "14",
                      0);
    CloseZQHandle(handle);
}

// 10k reports through the search listener to a window, against a plain loop popping the same
// reports off the queue (the floor: the pops alone).
void CompareListener(tarvex_bench::SkinSession& session) {
    constexpr int kReports = 10000;
    std::vector<double> ours, floor;
    for (int turn = 0; turn < 3; ++turn) {
        FillQueue("bench-listener", kReports);
        ReportSink sink;
        sink.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0);
        CTopoSearchListener listener;
        auto start = Clock::now();
        listener.Start(kServer, "bench-listener", sink.m_hWnd, "over");
        while (sink.received < kReports) session.Pump();
        ours.push_back(MillisecondsSince(start));
        listener.Stop();
        sink.DestroyWindow();

        FillQueue("bench-floor", kReports);
        void* handle = reinterpret_cast<void*>(-1);
        OpenMQ(kServer, "bench-floor", "", handle, 1, 4);
        start = Clock::now();
        for (int i = 0; i < kReports; ++i) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(handle, message, label, time, 1000) != 1) break;
        }
        floor.push_back(MillisecondsSince(start));
        DeleteMQ(handle);
        CloseZQHandle(handle);
    }
    const std::string name = "10k search reports to the tree's window";
    tarvex_bench::SetGoal(name, "plain pop loop", 1.5, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "plain pop loop", floor, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // --benchmark_filter=<text> runs the sections whose name holds the text: "monitor tree",
    // "sort" and "search reports".
    std::string only;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0) only = argv[i] + 19;
    const auto wanted_section = [&only](const std::string& section) {
        return only.empty() || section.find(only) != std::string::npos;
    };
    // A data server that knows no template: icons fall back to the default one.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("console_navigation_bench-" + std::to_string(::getpid()));
    standins::DataServerOptions options;
    options.data_dir = data.string();
    standins::DataServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "console_navigation_bench: no data server: %s\n", error.c_str());
        return 2;
    }
    SetServerPort(server.port());
    SetTimeout(5);
    if (!navigation_peer::Start()) {
        std::fprintf(stderr, "console_navigation_bench: Qt did not start\n");
        return 2;
    }
    for (int wanted : {10000, 100000}) {
        if (!wanted_section("monitor tree")) break;
        const int groups =
            (wanted - kBigGroupDevices) / (1 + kDevicesPerGroup * (1 + kMonitorsPerDevice));
        BenchDocument big(groups > 1 ? groups : 1);
        const std::string size = std::to_string(wanted / 1000) + "k objects";
        std::vector<PaneTimes> ours;
        std::vector<navigation_peer::Times> qt;
        {
            const navigation_peer::Names* names = MakePeerNames(big);
            tarvex_bench::SkinSession session("console_navigation_bench", 800, 1100);
            // In turns, the side that starts moving on each turn.
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) ours.push_back(MeasurePane(session, big));
                qt.push_back(navigation_peer::Measure(*names, kPaneWidth, kPaneHeight));
                if (turn % 2 == 1) ours.push_back(MeasurePane(session, big));
            }
            navigation_peer::FreeNames(names);
        }
        auto pick = [](const auto& all, auto member) {
            std::vector<double> out;
            for (const auto& t : all) out.push_back(t.*member);
            return out;
        };
        Print("monitor tree build on 2056, " + size, pick(ours, &PaneTimes::build), false);
        Print("monitor tree burst of 10k state changes, " + size, pick(ours, &PaneTimes::burst),
              false);
        Print("monitor tree burst of 10k state changes in the group of 10k, " + size,
              pick(ours, &PaneTimes::bigGroupBurst), false);
        Print("monitor tree states computed again (2057), " + size,
              pick(ours, &PaneTimes::recompute), false);
        // Opening a group of 10k devices makes 10k items at once: printed for scale.
        Print("monitor tree group of 10k devices opened, " + size, pick(ours, &PaneTimes::expand),
              false);
        Print("monitor tree state change in the group of 10k, " + size,
              pick(ours, &PaneTimes::bigGroupChange), true);
        Print("monitor tree scroll by a page, " + size, pick(ours, &PaneTimes::scroll), true);
        Print("monitor tree repaint, " + size, pick(ours, &PaneTimes::repaint), true);
        ComparePeer("monitor tree fill, " + size, pick(ours, &PaneTimes::build),
                    pick(qt, &navigation_peer::Times::fill));
        ComparePeer("monitor tree group of 10k devices opened, " + size,
                    pick(ours, &PaneTimes::expand), pick(qt, &navigation_peer::Times::expand));
        ComparePeer("monitor tree scroll by a page, " + size, pick(ours, &PaneTimes::scroll),
                    pick(qt, &navigation_peer::Times::scroll));
        ComparePeer("monitor tree repaint, " + size, pick(ours, &PaneTimes::repaint),
                    pick(qt, &navigation_peer::Times::repaint));
        CompareFind(big, size);
    }
    if (wanted_section("sort")) {
        BenchDocument sorted(1);
        CompareSorts(sorted);
    }
    if (wanted_section("search reports")) {
        tarvex_bench::SkinSession session("console_navigation_bench", 400, 300);
        CompareListener(session);
    }
    navigation_peer::Stop();
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return tarvex_bench::CheckStatus(check);
}
