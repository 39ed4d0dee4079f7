// The tool-bar view with long bars on a 1920 x 1080 headless desktop, against the 16 ms frame
// budget and against a Qt 5 list of the same rows on the offscreen platform.
//
// A test bar of 10k and of 100k rows in open groups of 100 is shown in the view inside the right
// pane (200 pixels wide, the desktop's height), scrolled to the middle, so that every walk passes
// half the rows before the first one shown. Measured, each as the median of several steps: a
// full repaint, a hover move from one row to the next, one line step of the scroll bar, and a
// group closed and opened again by a click on its row. Repaint and scroll are also printed
// against Qt (times: ratios ours/theirs, lower is better).
#include <cstdio>
#include <string>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_right_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/tool_bar_rows.h"
#include "console_frame_right_peer.h"
#include "skin/controls/ds_menu_item.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MedianMs;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPaneWidth = 200;
constexpr int kRowsPerGroup = 100;
constexpr double kFrameBudgetMs = 16.0;

// A bar of `groups` open groups of kRowsPerGroup commands, registered under `key`.
void RegisterBar(const char* key, int groups) {
    DSMenuItem* bar = CreateDSMenuItem(0, 1, 0, key, nullptr, nullptr);
    for (int g = 0; g < groups; ++g) {
        DSMenuItem* group =
            CreateDSMenuItem(10000 + g, 1, toolbar_rows::kStateOpen,
                             ("Group " + std::to_string(g)).c_str(), nullptr, "ICON_ORDER");
        for (int r = 0; r < kRowsPerGroup; ++r)
            AppendDSMenuSubItem(
                group,
                CreateDSMenuItem(20000 + r, 16, 0,
                                 ("Row " + std::to_string(g) + "." + std::to_string(r)).c_str(),
                                 nullptr, "ICON_COPY"));
        AppendDSMenuSubItem(bar, group);
    }
    RegisterCommandBar(key, bar);
}

struct Times {
    double repaint = 0, hover = 0, scroll = 0, group = 0;
};

// The client y of the first group row below `from` in the view, or -1.
int GroupRowBelow(CHqToolBarView& view, int from) {
    int y = -1;
    toolbar_rows::WalkRows(FindCommandBar(view.GetShownKey()),
                           toolbar_rows::kFirstRowTop + view.GetScrollOffset(),
                           [&](const toolbar_rows::Row& row) {
                               if (row.top < from || !toolbar_rows::IsPopup(row.item)) return true;
                               y = row.top + row.height / 2;
                               return false;
                           });
    return y;
}

Times MeasureOurs(tarvex_bench::SkinSession& session, const char* key) {
    Times t;
    CWnd frame;
    if (!frame.CreateEx(0, nullptr, "Tarvex console", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        kWidth, kHeight, nullptr, nullptr))
        return t;
    CHqRightView pane;
    if (!pane.Create(nullptr, "Tools", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(kWidth - kPaneWidth, 0, kWidth, kHeight), &frame, 0))
        return t;
    CHqToolBarView& view = *pane.GetToolBarView();
    ToolBarData data{17, key};
    view.SendMessage(CHqToolBarView::kShowCommandBarMessage, 0, reinterpret_cast<LPARAM>(&data));
    session.Pump();
    CDSScrollBar& bar = view.GetScrollBar();
    bar.SetScrollPos(bar.m_nMax / 2, FALSE);
    view.SendMessage(WM_VSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(bar.m_hWnd));
    session.Pump();

    t.repaint =
        MedianMs(9, [&] { view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    int turn = 0;
    t.hover = MedianMs(9, [&] {
        const int y = 300 + (turn++ % 2) * toolbar_rows::kRowHeight;
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(60, y));
    });
    turn = 0;
    t.scroll = MedianMs(9, [&] {
        view.SendMessage(WM_VSCROLL, (turn++ % 2) ? SB_LINEUP : SB_LINEDOWN,
                         reinterpret_cast<LPARAM>(bar.m_hWnd));
    });
    // A group row on screen, clicked closed and open again (x moves so no two clicks pair up).
    const int y = GroupRowBelow(view, 100);
    turn = 0;
    t.group = MedianMs(9, [&] {
        const LPARAM at = MAKELPARAM(60 + (turn++ % 2) * 20, y);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view.SendMessage(WM_LBUTTONUP, 0, at);
    });
    pane.DestroyWindow();
    frame.DestroyWindow();
    session.Pump();
    return t;
}

void PrintBudget(const std::string& name, double ours) {
    std::printf("%s: ours %.4g ms, budget %.4g ms, ratio %.3f%s\n", name.c_str(), ours,
                kFrameBudgetMs, ours / kFrameBudgetMs,
                ours <= kFrameBudgetMs ? "" : " (over the frame budget)");
}

}  // namespace

int main(int argc, char** argv) {
    tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!console_frame_right_peer::Start()) {
        std::fprintf(stderr, "console_frame_right_bench: Qt did not start\n");
        return 2;
    }
    console_frame_right_peer::Measure(1, 10, 200, 200);  // Qt's fonts and styles, not timed
    for (int wanted : {10000, 100000}) {
        const int groups = wanted / (kRowsPerGroup + 1);
        const std::string key = "BENCH_BAR_" + std::to_string(wanted);
        const std::string size = std::to_string(wanted / 1000) + "k rows";
        Times ours;
        {
            tarvex_bench::SkinSession session("console_frame_right_bench", kWidth, kHeight);
            InitViewEventBus();
            RegisterCommandBars();
            RegisterBar(key.c_str(), groups);
            ours = MeasureOurs(session, key.c_str());
            ReleaseCommandBars();
        }
        const console_frame_right_peer::FrameTimes qt =
            console_frame_right_peer::Measure(groups, kRowsPerGroup, kPaneWidth, kHeight);
        std::printf("tool bar of %d rows: %d open groups of %d\n", groups * (kRowsPerGroup + 1),
                    groups, kRowsPerGroup);
        tarvex_bench::PrintComparison("tool bar repaint, " + size, ours.repaint, "ms", "qt5",
                                      qt.repaint, "ms");
        PrintBudget("tool bar repaint, " + size, ours.repaint);
        tarvex_bench::PrintComparison("tool bar scroll step, " + size, ours.scroll, "ms", "qt5",
                                      qt.scroll, "ms");
        PrintBudget("tool bar scroll step, " + size, ours.scroll);
        PrintBudget("tool bar hover move, " + size, ours.hover);
        PrintBudget("tool bar group close/open, " + size, ours.group);
    }
    console_frame_right_peer::Stop();
    return 0;
}
