// The console's main window at scale, on a 1920 x 1080 headless desktop, against the 16 ms
// frame budget and against Qt 5 widgets doing the same on the offscreen platform.
//
// Ours is the real main window: the console started as the program starts it (the stand-in data
// server and web service in process over the sample fixtures, a command-line login as the
// sample administrator, the main frame made by the frame host with its strip, left frame and
// centre frame), then handed a document of groups of 100 devices (10k and 100k nodes, as the
// loader files them) whose root the monitored-objects pane gets with message 2056.
// Measured: the tree built on 2056 with its first frame, a full repaint of the main window, one
// scroll step of the tree, a page switch by view event 1 (device and group pages in turns), a
// pane switch by view event 10 (monitored objects and views in turns), one resize step of the
// window (16 pixels). Each line prints ours against the budget, and against Qt where Qt does the
// same (build, repaint, scroll, resize); ratios are of time (lower is better for ours).
// The build does the same work on both sides inside the timed region (items from names already
// made, every group expanded, the first frame); it is taken five times, ours and Qt's in turns,
// and printed as medians with their spread, in wall clock and in processor time of the building
// thread.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/core_data_host.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/program_arguments.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_host.h"
#include "console/frame/register.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/register.h"
#include "console_frame_peer.h"
#include "datalane/datalane.h"
#include "logged_in_console.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

namespace fs = std::filesystem;
using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kDevicesPerGroup = 100;
constexpr double kFrameBudgetMs = 16.0;
const std::string kServer = "127.0.0.1";

// The console's program folder: the modules beside the bench, config.ini, log.
using Console = tarvex_bench::LoggedInConsole;

// A document of `groups` groups of 100 devices under the root, filed as the loader files them.
class BigDocument {
public:
    explicit BigDocument(int groups) {
        root_ = Add("1", TreeData::kKindTopGroup, "Monitored objects", 1);
        for (int g = 1; g <= groups; ++g) {
            const std::string group = "1." + std::to_string(g);
            Add(group, TreeData::kKindGroup, "Group " + std::to_string(g), 1);
            for (int d = 1; d <= kDevicesPerGroup; ++d)
                Add(group + "." + std::to_string(d), TreeData::kKindDevice,
                    "Device " + std::to_string(g) + "." + std::to_string(d), 1 + d % 3);
        }
    }
    CHqDataDocoment& document() { return document_; }
    CCommObj* root() const { return root_; }

private:
    CCommObj* Add(const std::string& id, int kind, const std::string& name, int state) {
        auto made = std::make_unique<CCommObj>(kServer, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = state;
        CCommObj* object = document_.KeepCommObj(std::move(made));
        if (id == "1") {
            document_.SetCommObj(id, object);
            document_.SetRootObject(*object);
        } else {
            document_.RegisterCommObj(*object);
        }
        return object;
    }

    CHqDataDocoment document_;
    CCommObj* root_ = nullptr;
};

struct Times {
    double repaint = 0, scroll = 0, page = 0, pane = 0, resize = 0;
};

// Every build of one size, ours and Qt's taken in turns.
struct Builds {
    std::vector<double> ours, oursCpu, qt, qtCpu;
};

constexpr int kBuildTurns = 5;

CWnd* View(int code) { return CWnd::FromHandlePermanent(GetViewWindow(code)); }

void PaintAll(CWnd& window) {
    ::RedrawWindow(window.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The tree of `big` built on 2056 with every group opened and the first frame: the timed region,
// the same work Qt's side does (items from ready names, groups expanded, a frame). Returns
// {wall ms, processor ms of this thread}.
std::pair<double, double> BuildOurs(Console& console, BigDocument& big) {
    auto* pane = dynamic_cast<CHqMonitorTreeView*>(View(kViewCodeMonitorTree));
    if (pane == nullptr) return {0, 0};
    pane->UseDocument(&big.document(), kServer);
    CDSTreeCtrl& tree = pane->GetTree();
    console.Pump();
    const auto start = Clock::now();
    const double cpuStart = tarvex_bench::ThreadCpuMs();
    ::SendMessage(pane->m_hWnd, CHqMonitorTreeView::kBuildTreeMessage, 0,
                  reinterpret_cast<LPARAM>(big.root()));
    // Every group opened, as the Qt side shows them: the pane puts a group's devices in when it
    // is opened.
    for (CDSTreeCtrl::Node* g = tree.GetRootItem() ? tree.GetRootItem()->pChild : nullptr;
         g != nullptr; g = g->pNext) {
        pane->LoadChildren(static_cast<TreeData*>(g->pData));
        g->dwState |= DSTIS_EXPANDED;
    }
    tree.RecalcLayout();
    skin::DrawControlNow(&tree);
    const std::pair<double, double> times{MillisecondsSince(start),
                                          tarvex_bench::ThreadCpuMs() - cpuStart};
    console.Pump();
    return times;
}

// The pane back on the console's own document, the big tree gone.
void DropBigTree(Console& console) {
    auto* pane = dynamic_cast<CHqMonitorTreeView*>(View(kViewCodeMonitorTree));
    if (pane == nullptr) return;
    pane->UseDocument(nullptr, "");
    ::SendMessage(pane->m_hWnd, CHqMonitorTreeView::kBuildTreeMessage, 0, 0);
    console.Pump();
}

// Repaint, scroll, page and pane switches and resize over the built tree of `big`.
Times MeasureOurs(Console& console, BigDocument& big) {
    Times t;
    auto* pane = dynamic_cast<CHqMonitorTreeView*>(View(kViewCodeMonitorTree));
    if (pane == nullptr) return t;
    BuildOurs(console, big);
    CDSTreeCtrl& tree = pane->GetTree();
    CHqMainFrame& frame = *console.frame;
    t.repaint = MedianMs(7, [&] { PaintAll(frame); });
    CDSScrollBar& bar = tree.VertBar();
    bar.SetScrollPos(bar.m_nMax / 2, FALSE);
    tree.SendMessage(WM_VSCROLL, SB_THUMBTRACK, 0);
    tree.UpdateWindow();
    int step = 0;
    t.scroll = MedianMs(7, [&] {
        tree.SendMessage(WM_VSCROLL, (step++ % 2) ? SB_LINEUP : SB_LINEDOWN, 0);
        tree.UpdateWindow();
    });
    int turn = 0;
    t.page = MedianMs(7, [&] {
        ShowPageData page;
        page.sourceCode = kViewCodeMonitorTree;
        page.pageCode =
            (turn++ % 2) ? CHqMonitorTreeView::kGroupPage : CHqMonitorTreeView::kDevicePage;
        page.title = "Device 1.1";
        FireViewEvent(&page, kViewEventShowPage, pane->m_hWnd, kViewCodeMonitorTree);
        frame.UpdateWindow();
        PaintAll(*View(kViewCodeCenterView));
    });
    turn = 0;
    t.pane = MedianMs(7, [&] {
        LeftPaneData data;
        data.sourceCode = kViewCodeMainMenu;
        data.paneCode = (turn++ % 2) ? kViewCodeMonitorTree : kViewCodeViewTree;
        FireViewEvent(
            &data, kViewEventShowPane,
            View(kViewCodeMainMenu) != nullptr ? View(kViewCodeMainMenu)->m_hWnd : nullptr,
            kViewCodeMainMenu);
        PaintAll(*View(kViewCodeLeftView));
    });
    LeftPaneData back;
    back.sourceCode = kViewCodeMainMenu;
    back.paneCode = kViewCodeMonitorTree;
    FireViewEvent(&back, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    frame.ShowWindow(SW_RESTORE);
    frame.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    console.Pump();
    turn = 0;
    t.resize = MedianMs(7, [&] {
        const int cx = kWidth - ((turn++ % 2) ? 0 : 16);
        frame.SetWindowPos(nullptr, 0, 0, cx, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        PaintAll(frame);
    });
    frame.ShowWindow(SW_MAXIMIZE);
    // The pane goes back to the console's own document before this one goes.
    DropBigTree(console);
    return t;
}

void Print(const std::string& name, double ours, const double* qt) {
    if (qt != nullptr) tarvex_bench::PrintComparison(name, ours, "ms", "qt5", *qt, "ms");
    std::printf("%s: ours %.4g ms, budget %.4g ms, ratio %.3f%s\n", name.c_str(), ours,
                kFrameBudgetMs, ours / kFrameBudgetMs,
                ours <= kFrameBudgetMs ? "" : " (over the frame budget)");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!console_frame_peer::Start()) {
        std::fprintf(stderr, "console_frame_bench: Qt did not start\n");
        return 2;
    }
    // Qt's first window loads its fonts and styles: not part of any figure.
    console_frame_peer::Measure(1, 10, 320, 240);
    std::vector<std::pair<int, Times>> ours;
    std::vector<Builds> builds;
    {
        Console console;
        if (!console.Start("console_frame_bench", kWidth, kHeight)) {
            std::fprintf(stderr, "console_frame_bench: the console did not start\n");
            console_frame_peer::Stop();
            return 2;
        }
        for (int wanted : {10000, 100000}) {
            const int groups = wanted / (kDevicesPerGroup + 1);
            BigDocument big(groups);
            const console_frame_peer::Names* names =
                console_frame_peer::MakeNames(groups, kDevicesPerGroup);
            // Ours and Qt's builds in turns, so that both see the same load of the machine.
            Builds b;
            for (int turn = 0; turn < kBuildTurns; ++turn) {
                const auto [ms, cpuMs] = BuildOurs(console, big);
                DropBigTree(console);
                b.ours.push_back(ms);
                b.oursCpu.push_back(cpuMs);
                const auto qt = console_frame_peer::MeasureBuild(*names, kWidth, kHeight);
                b.qt.push_back(qt.ms);
                b.qtCpu.push_back(qt.cpuMs);
            }
            console_frame_peer::FreeNames(names);
            builds.push_back(b);
            ours.emplace_back(wanted, MeasureOurs(console, big));
        }
    }
    for (size_t i = 0; i < ours.size(); ++i) {
        const auto& [wanted, t] = ours[i];
        const Builds& b = builds[i];
        const int groups = wanted / (kDevicesPerGroup + 1);
        const console_frame_peer::FrameTimes qt =
            console_frame_peer::Measure(groups, kDevicesPerGroup, kWidth, kHeight);
        const std::string size = std::to_string(wanted / 1000) + "k nodes";
        std::printf("document of %d nodes: %d groups of %d devices\n",
                    groups * (kDevicesPerGroup + 1), groups, kDevicesPerGroup);
        // Times: the ratio is ours/Qt's, lower is better.
        tarvex_bench::PrintComparison("frame tree build on 2056, groups open, " + size, b.ours,
                                      "ms", "qt5", b.qt, "ms");
        tarvex_bench::PrintComparison(
            "frame tree build on 2056, groups open, in processor time, " + size, b.oursCpu, "ms",
            "qt5", b.qtCpu, "ms");
        const double buildMs = tarvex_bench::SpreadOf(b.ours).median;
        std::printf(
            "frame tree build on 2056, groups open, %s: ours %.4g ms, budget %.4g ms, "
            "ratio %.3f (for scale: it runs once)\n",
            size.c_str(), buildMs, kFrameBudgetMs, buildMs / kFrameBudgetMs);
        Print("frame full repaint, " + size, t.repaint, &qt.repaint);
        Print("frame scroll step, " + size, t.scroll, &qt.scroll);
        Print("frame page switch (event 1), " + size, t.page, nullptr);
        Print("frame pane switch (event 10), " + size, t.pane, nullptr);
        Print("frame resize step, " + size, t.resize, &qt.resize);
    }
    console_frame_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
