// The skinned tree at scale on the headless desktop, against the goals a user notices: a tree of
// 100k items (1k groups x 100) built expanded by AddItem within a second, a frame anywhere within
// 16 ms, a 10k-child branch collapsed or expanded within 50 ms, the hit test of a mouse move
// within 1 ms. Printed against the goals ("<case>: ours <ms> ms, goal <ms> ms, ratio
// <ours/goal>, goal <= 1.00"); the comparison with Qt's tree uses the same measurements
// (skin_tree_ours.h).
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench_compare.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_session.h"
#include "skin_tree_ours.h"

namespace {

// The skin started as a program starts it, on a headless desktop.
struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_tree_bench", 1920, 1080) {}
};

void Against(const char* name, double ms, double goal) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", goal, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const skin_tree_ours::TreeTimes t = [] {
        SkinSession session;
        return skin_tree_ours::MeasureTree(1000, 100, 10000, 1920, 1080);
    }();
    Against("tree_100k_build_expanded", t.build, 1000);
    Against("tree_100k_frame_top", t.frameTop, 16);
    Against("tree_100k_frame_middle", t.frameMiddle, 16);
    Against("tree_100k_frame_end", t.frameEnd, 16);
    Against("tree_10k_branch_collapse", t.collapse, 50);
    Against("tree_10k_branch_expand", t.expand, 50);
    Against("tree_100k_hit_test", t.hitTest, 1);
    return tarvex_bench::CheckStatus(check);
}
