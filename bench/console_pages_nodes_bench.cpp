// The group and device pages' lists (console/pages) on a 1920 x 1080 headless desktop, against
// Qt 5 widgets of the same rows on the offscreen platform (console_pages_nodes_peer.cpp: Qt's
// headers and the platform's never meet in one translation unit):
//   icons fill 10k, 100k     the group's icon list (window 94) shown for a group of that many
//                            devices, to the first frame; Qt: a QListView in icon mode
//   icons repaint, scroll    one frame of the whole list; one wheel notch down and its frame
//   detail fill 10k, 100k    the group's detail list (85) with every row's summary, to the
//                            first frame; Qt: a QTreeView of four columns
//   detail repaint, scroll   as for the icons
//   detail tick              the refresh timer's rewrite of every row and its frame
//   device load 10k          the device page's monitor list (87) for a device of 10,000 monitors,
//                            to the frame after its fetch thread reported every monitor; Qt: a
//                            QTreeView of five columns filled
//   notices 94, 85, 87       a thousand state notices (a second's worth at the rate the console
//                            is built for) in ten bursts handled by each list (the 10k group's,
//                            the device's), to the frame after the last; Qt: a thousand icons
//                            changed, the events run after each hundred
// Goals: every frame within the 16 ms budget, a second's notices within a second, and each
// figure at most Qt's. The groups' devices have no monitors of their own (their summaries count
// nothing); each device names its type, whose template is in the document, as after the
// console's start. Turns alternate the side that starts; times are wall clock (the work is the
// user-interface thread's, the fetch thread's posts included).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/document_caches.h"
#include "console/core/entity_base.h"
#include "console/core/entity_template_cache.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/hq_detail_report_view.h"
#include "console/pages/node/hq_device_detail_view.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console_pages_nodes_peer.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSmall = 10000, kLarge = 100000;
constexpr int kMonitors = 10000;
constexpr int kNotices = 1000;
// Notices come as the document reads them from the server's queue: in bursts, here ten of a
// hundred (a tenth of a second's worth each), the window's queue run dry after each.
constexpr int kBurst = 100;

// Root "1"; groups "1.SG.1" (10k devices) and "1.SG.2" (100k); device "1.SD.9" with 10k
// monitors; every node's children loaded, the templates in.
class NodesDocument {
public:
    NodesDocument() {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.m_bObjectsLoaded = 1;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        const int sizes[] = {kSmall, kLarge};
        for (int g = 0; g < 2; ++g) {
            const std::string group = "1.SG." + std::to_string(g + 1);
            Add(group, 3, "group " + std::to_string(g + 1), 1);
            for (int d = 1; d <= sizes[g]; ++d)
                Add(group + ".SD." + std::to_string(d), 2, "device " + std::to_string(d), 1 + d % 3)
                    .SetProp("", "zqdevicetype", false,
                             PropertyValue(std::string("Server\\Windows")));
        }
        Add("1.SD.9", 2, "core-switch", 1)
            .SetProp("", "zqdevicetype", false, PropertyValue(std::string("Server\\Windows")));
        for (int m = 1; m <= kMonitors; ++m)
            Add("1.SD.9.SubMonitor.m_" + std::to_string(m), 1, "monitor " + std::to_string(m),
                1 + m % 3)
                .SetProp("", "_distancetime", false, PropertyValue(std::string("60")));
        document.BuildObjectTree();
        root->m_nFillState = 2;
        for (const auto& object : objects_) {
            TreeData* node = nullptr;
            if (document.FindTreeData(object->m_strId.GetString(), node) == 0 && node != nullptr) {
                node->m_nFillState = 2;
                node->m_nState = object->m_nState;
            }
        }
        auto& templates = document.Caches().Templates();
        for (const char* name : {"Server\\Windows", "Monitor", "Group", "GroupOpen"})
            templates.Store(
                std::make_unique<CEntityBase>(CString(name), CString("COMMON"), CString(name)));
        templates.SetLoaded();
    }
    ~NodesDocument() { CHqBaseApp::DeleteInstance(); }
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        CHqBaseApp::GetInstance()->GetDataDocument().FindTreeData(id, node);
        return node;
    }

private:
    CCommObj& Add(const std::string& id, int kind, const std::string& name, int state) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id.c_str();
        object.m_strName = name.c_str();
        object.m_nType = kind;
        object.m_nState = state;
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj(id, &object);
        return object;
    }
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

struct Figures {
    double fill = -1, repaint = -1, scroll = -1, tick = -1, notices = -1;
};

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

template <class Work>
double MedianFrames(tarvex_bench::SkinSession& session, int times, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        work(i);
        session.Pump();
        ms.push_back(MillisecondsSince(start));
    }
    return Median(ms);
}

void Repaint(CWnd& window) {
    window.RedrawWindow(nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A thousand notices for children of `parent`, each changing the node's state first, posted to
// `window` in bursts; the time to the frame after the last.
double Notices(tarvex_bench::SkinSession& session, CWnd& window, TreeData* parent) {
    std::list<TreeData*> copied;
    TreeData::CopyChildren(parent, copied);
    const std::vector<TreeData*> children(copied.begin(), copied.end());
    const auto start = Clock::now();
    std::uint32_t next = 7;
    for (int n = 0; n < kNotices; ++n) {
        next = next * 1664525u + 1013904223u;
        TreeData* node = children[(next >> 8) % children.size()];
        node->m_nState = 1 + static_cast<int>((next >> 20) % 3);
        window.PostMessage(CHqIconListView::kNodeStateChanged, 0, reinterpret_cast<LPARAM>(node));
        if (n % kBurst == kBurst - 1) session.Pump();
    }
    return MillisecondsSince(start);
}

Figures Icons(tarvex_bench::SkinSession& session, CWnd& host, TreeData* group, bool notices) {
    Figures out;
    auto view = std::make_unique<CHqIconListView>();
    view->Create(&host, 0xE900);
    view->MoveWindow(0, 0, kWidth, kHeight);
    view->ShowWindow(SW_SHOW);
    SetCurrentNode(group);
    const auto start = Clock::now();
    view->SendMessage(CHqIconListView::kShowGroup, 0, reinterpret_cast<LPARAM>(group));
    session.Pump();
    out.fill = MillisecondsSince(start);
    out.repaint = MedianFrames(session, 9, [&](int) { Repaint(*view); });
    // One notch of the wheel down.
    out.scroll = MedianFrames(session, 21, [&](int) {
        view->Grid().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    });
    if (notices) out.notices = Notices(session, *view, group);
    view->DestroyWindow();
    view.reset();
    session.Pump();
    return out;
}

Figures Details(tarvex_bench::SkinSession& session, CWnd& host, TreeData* group, bool notices) {
    Figures out;
    auto view = std::make_unique<CHqDetailReportView>();
    view->Create(&host, 0xE901);
    view->MoveWindow(0, 0, kWidth, kHeight);
    view->ShowWindow(SW_SHOW);
    SetCurrentNode(group);
    const auto start = Clock::now();
    view->SendMessage(CHqDetailReportView::kShowGroup, 0, 0);
    session.Pump();
    out.fill = MillisecondsSince(start);
    out.repaint = MedianFrames(session, 9, [&](int) { Repaint(*view); });
    CDSListCtrl& list = view->List();
    out.scroll = MedianFrames(session, 21, [&](int) {
        list.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(list.VertBar().m_hWnd));
    });
    out.tick = MedianFrames(session, 3, [&](int) {
        view->SendMessage(WM_TIMER, CHqDetailReportView::kRefreshTimer, 0);
    });
    if (notices) out.notices = Notices(session, *view, group);
    view->DestroyWindow();
    view.reset();
    session.Pump();
    return out;
}

Figures Device(tarvex_bench::SkinSession& session, CWnd& host, TreeData* device) {
    Figures out;
    auto view = std::make_unique<CHqDeviceDetailView>();
    view->CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, host.m_hWnd,
                   nullptr);
    SetCurrentNode(device);
    const auto start = Clock::now();
    view->SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
    while (view->IsFetchRunning()) session.Pump();
    session.Pump();
    out.fill = MillisecondsSince(start);
    out.notices = Notices(session, *view, device);
    view->DestroyWindow();
    view.reset();
    session.Pump();
    return out;
}

void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt,
             double goalMs) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
    if (goalMs <= 0) return;
    const std::string budget = name + " budget";
    tarvex_bench::SetGoal(budget, "goal", 1.0, true);
    tarvex_bench::PrintComparison(budget, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

// One case's figures of both sides over the turns.
struct Series {
    std::vector<double> fill, repaint, scroll, tick, notices;
    void Add(const Figures& f) {
        fill.push_back(f.fill);
        repaint.push_back(f.repaint);
        scroll.push_back(f.scroll);
        tick.push_back(f.tick);
        notices.push_back(f.notices);
    }
    void Add(const pages_nodes_peer::ListFrames& f) {
        Add(Figures{f.fill, f.repaint, f.scroll, f.tick, f.notices});
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // Turns of each side; the large group's fill takes long enough for three.
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!pages_nodes_peer::Start()) {
        std::fprintf(stderr, "console_pages_nodes_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_pages_nodes_bench", kWidth, kHeight);
        InitViewEventBus();
        RegisterCommandBars();
        NodeRights rights;
        rights.operateGroup = rights.viewGroup = rights.operateObject =
            rights.viewObject = [](const std::string&) { return true; };
        SetNodeRights(rights);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                      kHeight, nullptr, nullptr);
        NodesDocument document;
        TreeData* groups[] = {NodesDocument::Node("1.SG.1"), NodesDocument::Node("1.SG.2")};
        TreeData* device = NodesDocument::Node("1.SD.9");
        Series icons[2], details[2], load, qtIcons[2], qtDetails[2], qtLoad;
        auto ours = [&] {
            for (int g = 0; g < 2; ++g) {
                icons[g].Add(Icons(session, host, groups[g], g == 0));
                details[g].Add(Details(session, host, groups[g], g == 0));
            }
            load.Add(Device(session, host, device));
        };
        auto theirs = [&] {
            const int sizes[] = {kSmall, kLarge};
            for (int g = 0; g < 2; ++g) {
                qtIcons[g].Add(pages_nodes_peer::IconList(sizes[g], kWidth, kHeight));
                qtDetails[g].Add(pages_nodes_peer::Table(sizes[g], 4, kWidth, kHeight));
            }
            qtLoad.Add(pages_nodes_peer::Table(kMonitors, 5, kWidth, kHeight));
        };
        for (int turn = 0; turn < turns; ++turn) {
            if (turn % 2 == 0) ours();
            theirs();
            if (turn % 2 == 1) ours();
        }
        const char* sizeNames[] = {"10k", "100k"};
        for (int g = 0; g < 2; ++g) {
            const std::string size = sizeNames[g];
            Compare("icons fill " + size, icons[g].fill, qtIcons[g].fill, 0);
            Compare("icons repaint " + size, icons[g].repaint, qtIcons[g].repaint, 16);
            Compare("icons scroll " + size, icons[g].scroll, qtIcons[g].scroll, 16);
            Compare("detail fill " + size, details[g].fill, qtDetails[g].fill, 0);
            Compare("detail repaint " + size, details[g].repaint, qtDetails[g].repaint, 16);
            Compare("detail scroll " + size, details[g].scroll, qtDetails[g].scroll, 16);
            Compare("detail tick " + size, details[g].tick, qtDetails[g].tick, 16);
        }
        Compare("device load 10k", load.fill, qtLoad.fill, 0);
        Compare("notices 94", icons[0].notices, qtIcons[0].notices, 1000);
        Compare("notices 85", details[0].notices, qtDetails[0].notices, 1000);
        Compare("notices 87", load.notices, qtLoad.notices, 1000);
        SetNodeRights({});
        ReleaseCommandBars();
        host.DestroyWindow();
        session.Pump();
    }
    pages_nodes_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
