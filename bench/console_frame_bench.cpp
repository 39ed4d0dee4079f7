// The console's main window at scale, on a 1920 x 1080 headless desktop, against the 16 ms
// frame budget and against Qt 5 widgets doing the same on the offscreen platform.
//
// A document of groups of 100 devices (10k and 100k nodes, as the document links its nodes) is
// shown in a window of the main window's shape: a left pane of 250 pixels holding the skinned
// tree built from the nodes (names, icons by kind and state), a tool dock on the right and the
// centre page between them.
// Measured: the tree built and first painted, a full repaint of the window, one scroll step of
// the tree, one resize step of the window (16 pixels). Each line prints ours against Qt and the
// budget; ratios are of time (lower is better for ours).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/tree_data.h"
#include "console_frame_peer.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kLeftWidth = 250, kRightWidth = 220;
constexpr int kDevicesPerGroup = 100;
constexpr double kFrameBudgetMs = 16.0;

// The document's nodes: a root, groups, and their devices, linked as the document links them.
class Document {
public:
    explicit Document(int groups) {
        root_.SetId("1");
        root_.SetName("Monitored objects");
        root_.m_nType = TreeData::kKindTopGroup;
        for (int g = 0; g < groups; ++g) {
            TreeData* group = Make(&root_, "1." + std::to_string(g + 1),
                                   "Group " + std::to_string(g + 1), TreeData::kKindGroup);
            for (int d = 0; d < kDevicesPerGroup; ++d)
                Make(group, "1." + std::to_string(g + 1) + "." + std::to_string(d + 1),
                     "Device " + std::to_string(g + 1) + "." + std::to_string(d + 1),
                     TreeData::kKindDevice, 1 + d % 3);
        }
    }
    TreeData& root() { return root_; }

private:
    TreeData* Make(TreeData* parent, const std::string& id, const std::string& name, int kind,
                   int state = TreeData::kStateGreen) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name.c_str());
        node->m_nType = kind;
        node->m_nState = state;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        return node;
    }

    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

const char* IconKey(const TreeData& node) {
    static const char* const kDevice[] = {"SWITCH_S_WHITE", "SWITCH_S_GREEN", "SWITCH_S_YELLOW",
                                          "SWITCH_S_RED"};
    if (node.m_nType == TreeData::kKindDevice) {
        const int state = node.m_nState;
        return kDevice[state >= 0 && state <= 3 ? state : 0];
    }
    return "FOLDER_S_GREEN";
}

// The main window's shape: left pane, centre page, right tool dock; children follow the size.
class MainWindow : public CWnd {
public:
    CDSTreeCtrl tree;
    CDSTreeCtrl tools;
    CWnd centre;

    BOOL Make() {
        if (!CreateEx(0, nullptr, "Tarvex console", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                      kWidth, kHeight, nullptr, nullptr))
            return FALSE;
        tree.Create(WS_CHILD | WS_VISIBLE | 3, CRect(0, 0, kLeftWidth, kHeight), this, 1);
        tree.m_cxItem = 200;
        tools.Create(WS_CHILD | WS_VISIBLE | 3, CRect(0, 0, kRightWidth, kHeight), this, 2);
        for (int i = 0; i < 20; ++i)
            tools.AddItem(nullptr, ("Tool " + std::to_string(i)).c_str(), "", "FOLDER_S_GREEN",
                          nullptr);
        centre.CreateEx(0, "Static", "Overview", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this,
                        3);
        Layout(kWidth, kHeight);
        return TRUE;
    }
    void Layout(int cx, int cy) {
        tree.MoveWindow(0, 0, kLeftWidth, cy, TRUE);
        tools.MoveWindow(cx - kRightWidth, 0, kRightWidth, cy, TRUE);
        centre.MoveWindow(kLeftWidth, 0, cx - kLeftWidth - kRightWidth, cy, TRUE);
    }
    // The tree built from the document's nodes, groups expanded, as the pane builds it when the
    // root arrives.
    void Build(TreeData& root) {
        std::list<TreeData*> groups;
        TreeData::CopyChildren(&root, groups);
        for (TreeData* g : groups) {
            CDSTreeCtrl::Node* group =
                tree.AddItem(nullptr, g->GetName().GetString(), "", IconKey(*g), g);
            group->dwState |= DSTIS_EXPANDED;
            std::list<TreeData*> devices;
            TreeData::CopyChildren(g, devices);
            for (TreeData* d : devices)
                tree.AddItem(group, d->GetName().GetString(), "", IconKey(*d), d);
        }
    }
    void PaintAll() {
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
};

struct Times {
    double build = 0, repaint = 0, scroll = 0, resize = 0;
};

Times MeasureOurs(tarvex_bench::SkinSession& session, int groups) {
    Times t;
    Document document(groups);
    MainWindow window;
    if (!window.Make()) return t;
    session.Pump();
    auto start = Clock::now();
    window.Build(document.root());
    skin::DrawControlNow(&window.tree);
    t.build = MillisecondsSince(start);
    session.Pump();
    t.repaint = MedianMs(7, [&] { window.PaintAll(); });
    CDSScrollBar& bar = window.tree.VertBar();
    bar.SetScrollPos(bar.m_nMax / 2, FALSE);
    window.tree.SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
    window.tree.UpdateWindow();
    int step = 0;
    t.scroll = MedianMs(7, [&] {
        window.tree.SendMessage(WM_VSCROLL, (step++ % 2) ? SB_LINEUP : SB_LINEDOWN, 0);
        window.UpdateWindow();
        window.tree.UpdateWindow();
    });
    int turn = 0;
    t.resize = MedianMs(7, [&] {
        const int cx = kWidth - ((turn++ % 2) ? 0 : 16);
        window.SetWindowPos(nullptr, 0, 0, cx, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        window.Layout(cx, kHeight);
        window.PaintAll();
    });
    window.DestroyWindow();
    session.Pump();
    return t;
}

void Print(const std::string& name, double ours, double qt) {
    tarvex_bench::PrintComparison(name, ours, "ms", "qt5", qt, "ms");
    std::printf("%s: ours %.4g ms, budget %.4g ms, ratio %.3f%s\n", name.c_str(), ours,
                kFrameBudgetMs, ours / kFrameBudgetMs,
                ours <= kFrameBudgetMs ? "" : " (over the frame budget)");
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!console_frame_peer::Start()) {
        std::fprintf(stderr, "console_frame_bench: Qt did not start\n");
        return 2;
    }
    // Qt's first window loads its fonts and styles: not part of any figure.
    console_frame_peer::Measure(1, 10, 320, 240);
    for (int wanted : {10000, 100000}) {
        const int groups = wanted / (kDevicesPerGroup + 1);
        const int nodes = groups * (kDevicesPerGroup + 1);
        Times ours;
        {
            tarvex_bench::SkinSession session("console_frame_bench", kWidth, kHeight);
            ours = MeasureOurs(session, groups);
        }
        const console_frame_peer::FrameTimes qt =
            console_frame_peer::Measure(groups, kDevicesPerGroup, kWidth, kHeight);
        const std::string size = std::to_string(wanted / 1000) + "k nodes";
        std::printf("document of %d nodes: %d groups of %d devices\n", nodes, groups,
                    kDevicesPerGroup);
        Print("frame tree build, " + size, ours.build, qt.build);
        Print("frame full repaint, " + size, ours.repaint, qt.repaint);
        Print("frame scroll step, " + size, ours.scroll, qt.scroll);
        Print("frame resize step, " + size, ours.resize, qt.resize);
    }
    console_frame_peer::Stop();
    return 0;
}
