// What the configuration benchmarks share (console_configuration_bench,
// console_configuration_batch_bench): figures against a budget or against Qt with a budget
// beside, the median of five timed runs, and the frames of a check tree measured alike on
// every dialog (a page scrolled down, the top item ticked and cleared), each to its pixels.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console_configuration_peer.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin_session.h"

namespace configuration_bench {

// Removes a local tree file the benchmark made and the page files the store keeps beside it
// (the file's name followed by a number).
inline void RemoveTreeFile(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        if (entry.path().filename().string().rfind(name, 0) == 0)
            std::filesystem::remove(entry.path(), ec);
}

inline void Budget(const std::string& name, const std::vector<double>& ours, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

inline void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt,
                    double goalMs) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
    Budget(name + " budget", ours, goalMs);
}

template <class Work>
double MedianOfFive(Work work) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) ms.push_back(work(i));
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The top item's groups expanded, then the medians of five frames each: a page scrolled down,
// the top item ticked or cleared with everything below it. `what` names the tree in a note
// when the tree did not move.
inline void MeasureTreeFrames(tarvex_bench::SkinSession& session, CDSTreeCtrl& tree,
                              const char* what, configuration_peer::PickerFrames& out) {
    using Clock = tarvex_bench::SkinClock;
    CDSTreeCtrl::Node* top = tree.GetRootItem();
    if (top == nullptr) return;
    for (CDSTreeCtrl::Node* group = top->pChild; group != nullptr; group = group->pNext)
        tree.Expand(group, 2);  // rows to scroll through
    session.Pump();
    const POINT origin = tree.GetOrigin();
    out.scroll = MedianOfFive([&](int) {
        const auto at = Clock::now();
        tree.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        session.Pump();
        return tarvex_bench::MillisecondsSince(at);
    });
    if (tree.GetOrigin().y == origin.y) std::fprintf(stderr, "%s: the tree did not move\n", what);
    out.tick = MedianOfFive([&](int i) {
        const auto at = Clock::now();
        tree.SetCheck(top, i % 2 == 0 ? TRUE : FALSE);
        skin::DrawControlNow(&tree);
        session.Pump();
        return tarvex_bench::MillisecondsSince(at);
    });
}

}  // namespace configuration_bench
