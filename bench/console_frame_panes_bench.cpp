// The multi-pane page at full size: 25 empty panes in layout 15 on a 1920 x 1080 headless
// desktop. Measured: one resize step of 16 pixels (the page laid out again, every pane moved and
// repainted, the selection frame drawn), and a change of layout from 25 panes to 4 and back;
// each against the 16 ms frame budget.
#include <cstdio>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/frame/hq_center_multi_child_view.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;

constexpr double kFrameBudgetMs = 16.0;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void Print(const std::string& name, double ours) {
    tarvex_bench::SetGoal(name, "budget", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "budget", kFrameBudgetMs, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    double resize = 0;
    double relayout = 0;
    {
        tarvex_bench::SkinSession session("console_frame_panes_bench", kWidth, kHeight);
        CWnd host;
        if (!host.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           kWidth, kHeight, nullptr, nullptr))
            return 2;
        auto page = std::make_unique<HqCenterMultiChildView>();
        page->SetLayoutType(15);
        if (!page->Create(nullptr, "My view", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          CRect(0, 0, kWidth, kHeight), &host, 1))
            return 2;
        session.Pump();
        int step = 0;
        resize = MedianMs(15, [&] {
            const int shrink = (step++ % 2) ? 0 : 16;
            page->SetWindowPos(nullptr, 0, 0, kWidth - shrink, kHeight - shrink,
                               SWP_NOMOVE | SWP_NOZORDER);
            session.Pump();
        });
        int flip = 0;
        relayout = MedianMs(15, [&] {
            page->SetLayoutType((flip++ % 2) ? 15 : 4);
            session.Pump();
        });
        page->DestroyWindow();
        page.reset();
        host.DestroyWindow();
        session.Pump();
    }
    Print("multi-pane page resize step, 25 panes", resize);
    Print("multi-pane page layout 15 to 4 and back, 25 panes", relayout);
    return tarvex_bench::CheckStatus(check);
}
