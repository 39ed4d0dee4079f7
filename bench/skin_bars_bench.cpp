// The skinned bars of the main frame against the goal a user notices: resizing the frame or
// dragging an edge never drops a frame. On a 1920 x 1080 headless desktop, a frame with the menu
// bar, the status bar and a side row of three containers; printed in the comparison format
// against the goal itself ("<case>: ours <ms> ms, goal <ms> ms, ratio <ours/goal>, goal <= 1.00").
// - drag step: one step of a live edge drag between two containers of the row (the lengths
//   traded, the frame laid out, every bar repainted), median of many steps back and forth;
// - layout: the frame resized by a few pixels, laid out and every bar repainted at once.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_compare.h"
#include "platform/bar_styles.h"
#include "platform/frame_wnd.h"
#include "platform/status_bar.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/bars/ds_dock_bar.h"
#include "skin/bars/ds_menu_bar.h"
#include "skin/bars/ds_mini_dock_frame_wnd.h"
#include "skin/bars/ds_status_bar.h"
#include "skin/controls/ds_menu_item.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;

struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_bars_bench", 1920, 1080) {}
};

class Frame : public CMDIFrameWnd {
public:
    CDSStatusBar status;
    CDSMenuBar menu;
    DSMenuItem* root = nullptr;
    std::vector<std::unique_ptr<CDSDockBar>> docks;
    std::vector<std::unique_ptr<CDSChildWnd>> views;
    std::vector<std::unique_ptr<CDSContainerWnd>> containers;
    ~Frame() override { FreeDSMenuItem(root); }

    bool Build() {
        if (!status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
            return false;
        status.SendMessage(SB_SETMINHEIGHT, 25);
        status.AddPane(599, "ICON_RING_BLUE", "Events", "3");
        status.AddPane(598, "INFO_EVENT", "Notices", "");
        const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT,
                            AFX_IDW_DOCKBAR_BOTTOM};
        const DWORD styles[] = {CBRS_TOP, CBRS_LEFT, CBRS_RIGHT, CBRS_BOTTOM};
        for (int i = 0; i < 4; ++i) {
            docks.push_back(std::make_unique<CDSDockBar>());
            if (!docks.back()->Create(this, 0x56000000 | styles[i], ids[i])) return false;
        }
        m_pFloatingFrameClass = RUNTIME_CLASS(CDSMiniDockFrameWnd);
        root = CreateDSMenuItem(0, 1, 0, "root", nullptr, nullptr);
        for (const char* caption :
             {"System", "View", "Monitor", "Alarm", "Report", "Tools", "Help"})
            AppendDSMenuSubItem(root, CreateDSMenuItem(1, 1, 0, caption, nullptr, nullptr));
        if (!menu.Create(this, root, CRect(0, 0, 1920, 26), 0x50002802, skin::bars::DSCBS_NODRAG))
            return false;
        menu.EnableDocking(CBRS_ALIGN_TOP);
        DockControlBar(&menu, AFX_IDW_DOCKBAR_TOP);
        // A side row of three containers in the left dock bar: the first opens the row, each
        // next one is dropped just below the one before, inside the same column.
        RecalcLayout();
        for (int i = 0; i < 3; ++i) {
            views.push_back(std::make_unique<CDSChildWnd>());
            if (!views.back()->Create(nullptr, "View", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 300),
                                      this, 100 + i))
                return false;
            views.back()->SetWidthRange(250, 700);
            containers.push_back(std::make_unique<CDSContainerWnd>());
            if (!containers.back()->Create("", this, 6070 + i, 0x50002800, 0x10)) return false;
            containers.back()->AppendView(views.back().get(), 70 + i);
            if (i == 0) {
                DockControlBar(containers.back().get(), AFX_IDW_DOCKBAR_LEFT);
            } else {
                CRect below;
                containers[containers.size() - 2]->GetWindowRect(&below);
                below.OffsetRect(0, below.Height() - 20);
                DockControlBar(containers.back().get(), AFX_IDW_DOCKBAR_LEFT, &below);
            }
            RecalcLayout();
        }
        return true;
    }
};

// Lays out and repaints every bar at once, as a visible frame does after a change.
void LayoutAndRepaint(Frame& frame, SkinSession& session) {
    frame.RecalcLayout();
    frame.RedrawWindow(nullptr, nullptr,
                       RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    session.display->PumpUntilIdle();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SetGoal("bars_drag_step_side_row_1920x1080", "goal", 1.0, true);
    tarvex_bench::SetGoal("bars_layout_full_repaint_1920x1080", "goal", 1.0, true);
    std::vector<double> drag, layout;
    int rowBars = 0;
    {
        SkinSession session;
        auto* frame = new Frame;
        if (!frame->Create(nullptr, "Tarvex", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                           CRect(0, 0, 1920, 1080)) ||
            !frame->Build()) {
            std::fprintf(stderr, "skin_bars_bench: the frame was not built\n");
            return 2;
        }
        LayoutAndRepaint(*frame, session);
        CDSContainerWnd& middle = *frame->containers[1];
        std::vector<CDSControlBar*> row;
        middle.GetRowSizingBars(row);
        rowBars = static_cast<int>(row.size());
        // Live dragging of the edge between the first and the second container.
        middle.m_bDragShowContent = TRUE;
        CRect window;
        middle.GetWindowRect(&window);
        const CPoint grab(window.CenterPoint().x, window.top + 1);
        for (int i = 0; i < 200; ++i) {
            middle.StartTracking(HTTOP, grab);
            const Clock::time_point start = Clock::now();
            middle.OnTrackUpdateSize(CPoint(grab.x, grab.y + (i % 2 == 0 ? 20 : -20)));
            LayoutAndRepaint(*frame, session);
            drag.push_back(MillisecondsSince(start));
            middle.StopTracking();
            session.display->PumpUntilIdle();
        }
        for (int i = 0; i < 100; ++i) {
            const Clock::time_point start = Clock::now();
            frame->SetWindowPos(nullptr, 0, 0, 1920 - (i % 2) * 8, 1080 - (i % 2) * 6,
                                SWP_NOMOVE | SWP_NOZORDER);
            LayoutAndRepaint(*frame, session);
            layout.push_back(MillisecondsSince(start));
        }
        frame->DestroyWindow();
    }
    std::printf("side row: %d sizable bars\n", rowBars);
    tarvex_bench::PrintComparison("bars_drag_step_side_row_1920x1080", Median(drag), "ms", "goal",
                                  16, "ms");
    tarvex_bench::PrintComparison("bars_layout_full_repaint_1920x1080", Median(layout), "ms",
                                  "goal", 16, "ms");
    return tarvex_bench::CheckStatus(check);
}
