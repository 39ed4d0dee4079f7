// How soon a skinned dialog shows, and how cheaply a control answers the mouse, on the headless
// desktop: the goals a user notices, printed in the comparison format against the goal itself
// ("<case>: ours <ms> ms, goal <ms> ms, ratio <ours/goal>, goal <= 1.00").
// - first frame of a 60-control dialog, cold: the first dialog of a fresh process whose skin is
//   started (every image decoded and every font made on first use), from creating the dialog to
//   the composed desktop; the median of several child processes.
// - the same, warm: the dialog made again with the caches filled.
// - hover repaint: the mouse moves onto a push button or off it again, from the move to the end
//   of the repaint of that control; the desktop before and after shows that the button's look
//   changed and nothing else did.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/common_controls.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;

// The skin started as a program starts it, on a headless desktop.
struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_dialog_bench", 1024, 768) {}
};

constexpr int kFirstButton = 1000;

// A settings dialog of 60 controls in three columns: labels with edits beside them, check boxes,
// radio groups in group boxes, push buttons, a slider, a spin and a tab strip.
tarvex::res::DialogTemplate SixtyControls() {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 420;
    t.cy = 300;
    t.caption = "Monitor settings";
    int id = kFirstButton;
    auto item = [&](const char* cls, DWORD style, int x, int y, int cx, int cy, const char* text) {
        tarvex::res::DialogItem i;
        i.class_name = cls;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.id = id++;
        i.x = static_cast<short>(x);
        i.y = static_cast<short>(y);
        i.cx = static_cast<short>(cx);
        i.cy = static_cast<short>(cy);
        i.text = text;
        t.items.push_back(i);
    };
    for (int i = 0; i < 8; ++i) item("Button", BS_PUSHBUTTON, 10 + 50 * i, 276, 46, 14, "Apply");
    for (int row = 0; row < 12; ++row) {
        item("Static", 0, 10, 10 + 16 * row, 60, 12, "Polling interval");
        item("Edit", WS_BORDER, 72, 10 + 16 * row, 60, 12, "30");
    }
    for (int row = 0; row < 12; ++row)
        item("Button", BS_AUTOCHECKBOX, 145, 10 + 16 * row, 120, 12, "Alert on change");
    item("Button", BS_GROUPBOX, 275, 6, 135, 80, "Severity");
    item("Button", BS_GROUPBOX, 275, 92, 135, 80, "Escalation");
    for (int row = 0; row < 4; ++row) {
        item("Button", BS_AUTORADIOBUTTON | (row == 0 ? WS_GROUP : 0), 285, 20 + 16 * row, 110, 12,
             "Level");
        item("Button", BS_AUTORADIOBUTTON | (row == 0 ? WS_GROUP : 0), 285, 106 + 16 * row, 110, 12,
             "Step");
    }
    item("msctls_trackbar32", 0, 10, 210, 200, 20, "");
    item("msctls_updown32", 0, 215, 210, 12, 14, "");
    item("SysTabControl32", 0, 10, 240, 260, 20, "");
    item("Static", 0, 275, 180, 130, 12, "Changes apply at once.");
    item("Static", 0, 275, 196, 130, 12, "Thresholds in percent.");
    item("Static", 0, 275, 212, 130, 12, "");
    return t;
}

// Creates the dialog and runs it until its first full frame is on the desktop.
double FirstFrame(SkinSession& session, CDSDialog& dialog, const tarvex::res::DialogTemplate& t) {
    Clock::time_point start = Clock::now();
    if (!dialog.CreateIndirect(t)) {
        std::fprintf(stderr, "skin_dialog_bench: the dialog was not created\n");
        std::exit(2);
    }
    session.display->PumpUntilIdle();
    benchmark::DoNotOptimize(session.display->Compose());
    return MillisecondsSince(start);
}

// In a child process: start the skin, then time the first dialog. Returns milliseconds.
double ColdFirstFrameInChild() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double ms;
        {
            SkinSession session;
            tarvex::res::DialogTemplate t = SixtyControls();
            CDSDialog dialog(4300);
            ms = FirstFrame(session, dialog, t);
            dialog.DestroyWindow();
        }
        ssize_t written = write(fds[1], &ms, sizeof ms);
        _exit(written == sizeof ms ? 0 : 1);
    }
    close(fds[1]);
    double ms = -1;
    if (pid > 0) {
        if (read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ms = -1;
    }
    close(fds[0]);
    return ms;
}

// The composed desktop's pixels, top row first.
std::vector<std::uint32_t> DesktopPixels(SkinSession& session) {
    std::vector<std::uint32_t> pixels(1024 * 768);
    GetBitmapBits(session.display->Compose(), static_cast<LONG>(pixels.size() * 4), pixels.data());
    return pixels;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SetGoal("dialog_60_controls_first_frame_cold", "goal", 1.0, true);
    tarvex_bench::SetGoal("dialog_60_controls_first_frame_warm", "goal", 1.0, true);
    tarvex_bench::SetGoal("hover_repaint_one_control", "goal", 1.0, true);

    // Cold: before this process starts anything, so each child starts from nothing.
    std::vector<double> cold;
    for (int i = 0; i < 7; ++i) {
        double ms = ColdFirstFrameInChild();
        if (ms < 0) {
            std::fprintf(stderr, "skin_dialog_bench: a cold run failed\n");
            return 2;
        }
        cold.push_back(ms);
    }

    std::vector<double> warm, hover;
    int pixelsChangedElsewhere = 0, buttonRepaints = 0;
    {
        SkinSession session;
        const tarvex::res::DialogTemplate t = SixtyControls();
        {
            CDSDialog first(4301);  // fills the caches
            FirstFrame(session, first, t);
            first.DestroyWindow();
            session.display->PumpUntilIdle();
        }
        for (int i = 0; i < 30; ++i) {
            CDSDialog dialog(4302);
            warm.push_back(FirstFrame(session, dialog, t));
            dialog.DestroyWindow();
            session.display->PumpUntilIdle();
        }
        CDSDialog dialog(4303);
        FirstFrame(session, dialog, t);
        dialog.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        session.display->PumpUntilIdle();
        CRect button, window;
        ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, kFirstButton), &button);
        dialog.GetWindowRect(&window);
        const POINT on{button.CenterPoint().x, button.CenterPoint().y};
        const POINT off{window.right - 20, window.bottom - 8};  // the dialog's own background
        session.display->MoveMouse(off.x, off.y);
        session.display->PumpUntilIdle();
        // Controls repaint themselves at once; what changed on the desktop shows which did.
        std::vector<std::uint32_t> before = DesktopPixels(session);
        for (int i = 0; i < 400; ++i) {
            const POINT p = i % 2 == 0 ? on : off;
            Clock::time_point start = Clock::now();
            session.display->MoveMouse(p.x, p.y);
            session.display->PumpUntilIdle();
            hover.push_back(MillisecondsSince(start));
            if (i >= 20) continue;
            std::vector<std::uint32_t> after = DesktopPixels(session);
            bool buttonChanged = false;
            for (int y = 0; y < 768; ++y)
                for (int x = 0; x < 1024; ++x) {
                    const std::size_t k = static_cast<std::size_t>(y) * 1024 + x;
                    if (before[k] == after[k]) continue;
                    if (button.PtInRect(CPoint(x, y)))
                        buttonChanged = true;
                    else
                        ++pixelsChangedElsewhere;
                }
            buttonRepaints += buttonChanged;
            before = std::move(after);
        }
        dialog.DestroyWindow();
    }

    std::printf("cold runs (ms):");
    for (double ms : cold) std::printf(" %.2f", ms);
    std::printf("\n\n");
    tarvex_bench::PrintComparison("dialog_60_controls_first_frame_cold", Median(cold), "ms", "goal",
                                  100, "ms");
    tarvex_bench::PrintComparison("dialog_60_controls_first_frame_warm", Median(warm), "ms", "goal",
                                  30, "ms");
    tarvex_bench::PrintComparison("hover_repaint_one_control", Median(hover), "ms", "goal", 2,
                                  "ms");
    std::printf(
        "hover_repaint_one_control: the button's look changed on %d of 20 checked moves, %d"
        " pixels elsewhere\n",
        buttonRepaints, pixelsChangedElsewhere);
    if (pixelsChangedElsewhere > 0 || buttonRepaints < 20)
        tarvex_bench::Misses().push_back("hover repaints only its control");
    return tarvex_bench::CheckStatus(check);
}
