// The skin started as a program starts it, on a headless desktop, for the skin benchmarks: one
// session per measurement, torn down in the order a program exits. A bench whose skin does not
// start (Skinpack not beside the program) ends with exit code 2.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_timing.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "platform/wnd.h"
#include "testing/skin/skin_session.h"

namespace tarvex_bench {

class SkinSession {
public:
    // `program` names the bench in its failure message; the desktop is width x height.
    SkinSession(const char* program, int width, int height) {
        tarvex::set_program_folder(TARVEX_BENCH_PROGRAM_FOLDER);
        const std::string failed = tarvex_test::StartSkin();
        if (!failed.empty()) {
            std::fprintf(stderr, "%s: the skin did not start at %s (program folder %s)\n", program,
                         failed.c_str(), TARVEX_BENCH_PROGRAM_FOLDER);
            std::exit(2);
        }
        display =
            std::make_unique<tarvex::display::HeadlessDisplay>(width, height, RGB(0, 96, 128));
    }
    ~SkinSession() {
        display->PumpUntilIdle();
        AfxDeleteTempMap();
        display.reset();
        tarvex_test::StopSkin();
    }
    SkinSession(const SkinSession&) = delete;
    SkinSession& operator=(const SkinSession&) = delete;

    // Runs the queue dry as a dialog's loop does, each message through Deliver.
    void Pump() {
        MSG m;
        for (int i = 0; i < 1000000; ++i) {
            if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (tarvex::user::QueueIdle()) return;
                continue;
            }
            Deliver(m);
        }
    }
    // Handles one message taken from the queue as a dialog's loop does: the windows from the
    // target up see it first (a combo filters on key releases it sees there), then it is
    // translated and dispatched unless one of them took it.
    static void Deliver(MSG& m) {
        bool taken = false;
        for (HWND h = m.hwnd; h != nullptr && !taken; h = ::GetParent(h))
            if (CWnd* w = CWnd::FromHandlePermanent(h)) taken = w->PreTranslateMessage(&m);
        if (!taken) {
            ::TranslateMessage(&m);
            ::DispatchMessage(&m);
        }
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
};

// A list's frames at its middle: a repaint, and a wheel notch at (x, y) on the screen.
struct ListFrameTimes {
    double repaint = 0, wheel = 0;
};

// Pages the list down to its middle row, then times (medians of nine) a repaint of the whole
// list and a wheel notch, down and up in turn.
template <class List>
ListFrameTimes TimeListFramesAtMiddle(SkinSession& session, List& list, int x, int y) {
    const int rows = list.GetItemCount();
    while (list.GetTopIndex() < rows / 2) {
        const int top = list.GetTopIndex();
        list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        if (list.GetTopIndex() == top) break;
    }
    session.Pump();
    ListFrameTimes t;
    t.repaint = MedianMs(9, [&] {
        list.Invalidate(TRUE);
        session.Pump();
    });
    int step = 0;
    t.wheel = MedianMs(9, [&] {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (step++ % 2) ? 120 : -120), MAKELPARAM(x, y));
        session.Pump();
    });
    return t;
}

}  // namespace tarvex_bench
