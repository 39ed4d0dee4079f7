// How soon the skinned pop-up menu shows and how smoothly it animates, on the headless desktop:
// the goals a user notices, printed against the goal itself ("<case>: ours <ms> ms, goal <ms>
// ms, ratio <ours/goal>, goal <= 1.00").
// - first frame: from the click that opens the menu (the window made, the menu set, the pop-up
//   shown) to the end of its first composed and presented frame; the median of the runs.
// - worst frame: the slowest of the 61 frames of the opening animation, per list style and for
//   the ring; each frame is composed, premultiplied and handed to the window manager whole.
// A menu of 12 items (a separator, a sub-menu, pictures on some) in a 400 x 400 window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "skin/extended/ds_menu.h"
#include "skin/extended/ds_menu_popup_wnd.h"
#include "skin_session.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BuildMenu(CDSMenu& menu) {
    menu.CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 301, "Last hour");
    AppendMenu(recent, MF_STRING, 302, "Last day");
    const char* texts[] = {"Open(O)",    "Save(S)  Ctrl+S", "Save as(A)", "Print(P)",
                           "Refresh(R)", "Properties(I)",   "Find(F)",    "Replace(H)",
                           "Export(E)",  "Exit(X)"};
    for (int i = 0; i < 10; ++i) {
        if (i == 4) menu.AppendMenu(MF_SEPARATOR);
        if (i == 6) menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent), "Recent");
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(100 + i), texts[i]);
    }
    menu.ConvertItems(menu.m_hMenu, FALSE);
    for (int id : {100, 101, 104, 109}) {
        DSMenuItemData* r = menu.GetItemRecord(static_cast<UINT>(id), FALSE);
        r->strNormalKey = "POPMENU_ITEM_ICON";
        r->strHoverKey = "POPMENU_ITEM_ICON_OVER";
    }
}

struct Run {
    double firstFrame = 0;
    double worstFrame = 0;
};

Run Measure(tarvex_bench::SkinSession& session, CWnd& owner, CDSMenu& menu, int layout) {
    Run run;
    std::vector<Clock::time_point> ends;
    CDSMenuPopupWnd wnd;
    const Clock::time_point click = Clock::now();
    RECT r{100, 80, 500, 480};
    wnd.Create(WS_POPUP | WS_CLIPSIBLINGS, r, &owner, 0, layout);
    wnd.SetMenu(&menu);
    Clock::time_point last = click;
    // The observer runs between composing a frame and handing it over: a frame's end is taken
    // at the next frame's observer call (so each figure also holds the next frame's
    // composition: an upper bound), the last one after PopUp.
    wnd.SetFrameObserver([&](int k, int, const std::uint32_t*, int, int) {
        if (k > 0) ends.push_back(Clock::now());
    });
    wnd.PopUp();
    ends.push_back(Clock::now());
    for (const Clock::time_point& end : ends) {
        const double ms = Ms(end - last);
        if (&end == &ends.front())
            run.firstFrame = ms;
        else
            run.worstFrame = std::max(run.worstFrame, ms);
        last = end;
    }
    wnd.DestroyWindow();
    session.display->PumpUntilIdle();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SkinSession session("skin_popup_bench", 1024, 768);
    CWnd owner;
    owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 640, 560, nullptr, nullptr);
    CDSMenu menu;
    BuildMenu(menu);
    Measure(session, owner, menu, 0x31);  // decodes the images and makes the fonts

    struct Style {
        const char* name;
        int layout;
    } styles[] = {{"wipe", 0x11}, {"slide_left", 0x21}, {"slide_right", 0x31},
                  {"drop", 0x41}, {"rise", 0x51},       {"ring", 0x02}};
    std::vector<double> firsts;
    double worstOverall = 0;
    for (const Style& s : styles) {
        std::vector<double> worst;
        for (int i = 0; i < 5; ++i) {
            Run run = Measure(session, owner, menu, s.layout);
            firsts.push_back(run.firstFrame);
            worst.push_back(run.worstFrame);
        }
        const std::string name = std::string("popup_menu_worst_frame_") + s.name;
        tarvex_bench::SetGoal(name, "goal", 1.0, true);
        const double w = Median(worst);
        worstOverall = std::max(worstOverall, *std::max_element(worst.begin(), worst.end()));
        tarvex_bench::PrintComparison(name, w, "ms", "goal", 16, "ms");
    }
    tarvex_bench::SetGoal("popup_menu_first_frame", "goal", 1.0, true);
    tarvex_bench::PrintComparison("popup_menu_first_frame", Median(firsts), "ms", "goal", 16, "ms");
    std::printf("popup_menu: slowest single frame of all runs %.3f ms\n", worstOverall);
    owner.DestroyWindow();
    return tarvex_bench::CheckStatus(check);
}
