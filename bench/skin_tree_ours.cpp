#include "skin_tree_ours.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace skin_tree_ours {

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;

class Host : public CWnd {
public:
    BOOL Make(int width, int height) {
        return CreateEx(0, nullptr, "tree bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        width, height, nullptr, nullptr);
    }
};

}  // namespace

TreeTimes MeasureTree(int groups, int children, int branchChildren, int width, int height) {
    TreeTimes times;
    Host host;
    if (!host.Make(width, height)) return times;
    CDSTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE | 3, CRect(0, 0, width, height), &host, 1);
    tree.m_cxItem = 240;
    std::vector<std::string> names;
    for (int c = 0; c < std::max(children, branchChildren); ++c)
        names.push_back("monitor " + std::to_string(c));

    // Groups are added expanded, as the console's trees open their groups while they fill.
    auto start = Clock::now();
    for (int g = 0; g < groups; ++g) {
        CDSTreeCtrl::Node* group = tree.AddItem(nullptr, ("group " + std::to_string(g)).c_str(), "",
                                                "FOLDER_S_GREEN", nullptr);
        group->dwState |= DSTIS_EXPANDED;
        for (int c = 0; c < children; ++c) tree.AddItem(group, names[c].c_str(), "", "", nullptr);
    }
    skin::DrawControlNow(&tree);
    times.build = MillisecondsSince(start);

    auto frameAt = [&](int position) {
        tree.VertBar().SetScrollPos(position, FALSE);
        tree.SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
        return MedianMs(9, [&] { skin::DrawControlNow(&tree); });
    };
    const int top = tree.VertBar().m_nMax;
    times.frameTop = frameAt(0);
    times.frameMiddle = frameAt(top / 2);
    times.frameEnd = frameAt(top);

    CDSTreeCtrl::Node* branch = tree.AddItem(nullptr, "large branch", "", "", nullptr);
    for (int c = 0; c < branchChildren; ++c)
        tree.AddItem(branch, names[c].c_str(), "", "", nullptr);
    tree.Expand(branch, 2);
    std::vector<double> collapse, expand;
    for (int i = 0; i < 5; ++i) {
        auto t0 = Clock::now();
        tree.Expand(branch, 1);
        collapse.push_back(MillisecondsSince(t0));
        t0 = Clock::now();
        tree.Expand(branch, 2);
        expand.push_back(MillisecondsSince(t0));
    }
    std::sort(collapse.begin(), collapse.end());
    std::sort(expand.begin(), expand.end());
    times.collapse = collapse[collapse.size() / 2];
    times.expand = expand[expand.size() / 2];

    // Mouse moves across the middle of the content: hit test, hover change, repaint when the
    // hot item changes, as the tree does on WM_MOUSEMOVE.
    frameAt(top / 2);
    constexpr int kMoves = 2000;
    start = Clock::now();
    for (int i = 0; i < kMoves; ++i) {
        const POINT o = tree.GetOrigin();
        int part = 0;
        tree.HitTest(o.x, o.y, &part, 40 + i % 100, (i * 7) % std::max(1, height - 20));
    }
    times.hitTest = MillisecondsSince(start) / kMoves;

    tree.DestroyWindow();
    host.DestroyWindow();
    return times;
}

}  // namespace skin_tree_ours
