// The report list at scale on the headless desktop, against the goals a user notices, printed in
// the comparison format against the goal itself ("<case>: ours <ms> ms, goal <ms> ms, ratio
// <ours/goal>, goal <= 1.00"):
// - fill: 100,000 rows of 10 columns (InsertItem, then SetItemText per column) into a list of
//   1920x1080, with the list's default layout on insertion (deferred to the end of the fill);
// - a frame at the top, the middle and the end of the list: a repaint, one wheel notch, one page
//   down, one thumb drag step; each from the message to the end of the repaint, the median of
//   many; and the same frames of a 100-row list, which the big list must stay within 10 % of:
//   both lists live side by side (the one measured shown, the other hidden) and take turns at
//   each of the same three places, nine turns, the goal judged on the median of the turns'
//   ratios of their worst frames;
// - a column sort either way, with its repaint;
// - DeleteAllItems.
// The Qt 5 side of the same work is measured by the Qt comparison program of the sort engine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kColumns = 10;

// The skin started as a program starts it, on a headless desktop of the list's size.
struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_report_bench", kWidth, kHeight) {}
};

class Frame : public CWnd {
public:
    bool Make() {
        return CreateEx(0, nullptr, "report", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                        kHeight, nullptr, nullptr) != FALSE;
    }
};

// Fills `list` with `rows` rows of kColumns texts and a sort value in column 1.
void Fill(CDSListCtrl& list, int rows) {
    char text[64];
    for (int r = 0; r < rows; ++r) {
        std::snprintf(text, sizeof text, "Device %06d", r);
        list.InsertItem(r, text);
        for (int c = 1; c < kColumns; ++c) {
            std::snprintf(text, sizeof text, "%d.%d.%d.%d", c, r % 256, (r / 256) % 256, r % 7);
            list.SetItemText(r, c, text);
        }
        list.SetCellSortValue(r, 1, vorn::VariableData(static_cast<int>((r * 7919) % 1000)));
    }
}

std::unique_ptr<CDSListCtrl> MakeList(Frame& frame) {
    auto list = std::make_unique<CDSListCtrl>();
    list->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 1);
    for (int c = 0; c < kColumns; ++c)
        list->InsertColumn(c, ("Column " + std::to_string(c)).c_str(), LVCFMT_LEFT, 180);
    return list;
}

struct FrameTimes {
    double repaint = 0, wheel = 0, page = 0, thumb = 0;
    double Worst() const { return std::max({repaint, wheel, page, thumb}); }
};

// Median frame times with the list scrolled to `fraction` of its height.
FrameTimes MeasureFrames(SkinSession& session, CDSListCtrl& list, double fraction,
                         int samples = 40) {
    auto scrollTo = [&](double f) {
        CDSScrollBar& bar = list.VertBar();
        bar.SetScrollPos(static_cast<int>(f * (bar.m_nMax - static_cast<int>(bar.m_nPage))), TRUE);
        list.SendMessage(WM_VSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(bar.m_hWnd));
        session.display->PumpUntilIdle();
    };
    auto time = [&](auto&& step) {
        std::vector<double> times;
        for (int i = 0; i < samples; ++i) {
            scrollTo(fraction);
            Clock::time_point start = Clock::now();
            step(i);
            session.display->PumpUntilIdle();
            times.push_back(MillisecondsSince(start));
        }
        return Median(times);
    };
    FrameTimes t;
    t.repaint = time([&](int) { list.Redraw(); });
    t.wheel =
        time([&](int i) { list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, i % 2 ? 120 : -120), 0); });
    t.page = time([&](int i) {
        list.SendMessage(WM_VSCROLL, i % 2 ? SB_PAGEUP : SB_PAGEDOWN,
                         reinterpret_cast<LPARAM>(list.VertBar().m_hWnd));
    });
    t.thumb = time([&](int i) {
        CDSScrollBar& bar = list.VertBar();
        bar.SetScrollPos(bar.m_nPos + (i % 2 ? -37 : 37), TRUE);
        list.SendMessage(WM_VSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(bar.m_hWnd));
    });
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const char* goalCases[] = {"report_fill_100k_x10",          "report_frame_top",
                               "report_frame_middle",           "report_frame_end",
                               "report_frame_100k_vs_100_rows", "report_sort_descending",
                               "report_sort_ascending",         "report_delete_all_100k"};
    for (const char* name : goalCases) tarvex_bench::SetGoal(name, "goal", 1.0, true);
    SkinSession session;
    Frame frame;
    if (!frame.Make()) return 2;

    // The small list is the yardstick of the big one's frames: both are made, and measured in
    // turns (the other one hidden), so that both see the same load of the machine.
    std::unique_ptr<CDSListCtrl> smallList = MakeList(frame);
    Fill(*smallList, 100);
    smallList->ShowWindow(SW_HIDE);
    session.display->PumpUntilIdle();

    std::unique_ptr<CDSListCtrl> list = MakeList(frame);
    Clock::time_point start = Clock::now();
    Fill(*list, 100000);
    session.display->PumpUntilIdle();
    const double fill = MillisecondsSince(start);

    // Nine turns: the frames take a few milliseconds, and on a shared machine the median of five
    // turns' ratios flipped the goal from run to run.
    constexpr int kTurns = 9, kSamples = 16;
    auto show = [&](CDSListCtrl& shown, CDSListCtrl& hidden) {
        hidden.ShowWindow(SW_HIDE);
        shown.ShowWindow(SW_SHOW);
        session.display->PumpUntilIdle();
    };
    // The small list is measured at the same three places as the big one, so that both worst
    // frames are the worst of the same number of figures. The two lists take turns at each
    // place, not a whole pass each, so that the figures compared were taken close together; the
    // list that goes first alternates from turn to turn.
    std::vector<FrameTimes> smallTurns, topTurns, middleTurns, endTurns;
    for (int turn = 0; turn < kTurns; ++turn) {
        FrameTimes worstSmall;
        const double places[] = {0.0, 0.5, 1.0};
        for (int p = 0; p < 3; ++p) {
            auto measureSmall = [&] {
                show(*smallList, *list);
                const FrameTimes t = MeasureFrames(session, *smallList, places[p], kSamples);
                worstSmall.repaint = std::max(worstSmall.repaint, t.repaint);
                worstSmall.wheel = std::max(worstSmall.wheel, t.wheel);
                worstSmall.page = std::max(worstSmall.page, t.page);
                worstSmall.thumb = std::max(worstSmall.thumb, t.thumb);
            };
            auto measureBig = [&] {
                show(*list, *smallList);
                const FrameTimes t = MeasureFrames(session, *list, places[p], kSamples);
                (p == 0 ? topTurns : p == 1 ? middleTurns : endTurns).push_back(t);
            };
            if (turn % 2 == 0) {
                measureSmall();
                measureBig();
            } else {
                measureBig();
                measureSmall();
            }
        }
        smallTurns.push_back(worstSmall);
    }
    smallList->DestroyWindow();
    // Each step's median over the turns.
    auto medianOf = [](const std::vector<FrameTimes>& turns) {
        std::vector<double> repaint, wheel, page, thumb;
        for (const FrameTimes& t : turns) {
            repaint.push_back(t.repaint);
            wheel.push_back(t.wheel);
            page.push_back(t.page);
            thumb.push_back(t.thumb);
        }
        return FrameTimes{Median(repaint), Median(wheel), Median(page), Median(thumb)};
    };
    const FrameTimes small = medianOf(smallTurns), top = medianOf(topTurns),
                     middle = medianOf(middleTurns), end = medianOf(endTurns);
    // Per turn: the big list's worst frame anywhere against the small list's worst.
    std::vector<double> bigWorst, smallWorst;
    for (int turn = 0; turn < kTurns; ++turn) {
        bigWorst.push_back(
            std::max({topTurns[turn].Worst(), middleTurns[turn].Worst(), endTurns[turn].Worst()}));
        smallWorst.push_back(smallTurns[turn].Worst() * 1.1);
    }

    auto sort = [&](BOOL descending) {
        std::vector<double> times;
        for (int i = 0; i < 3; ++i) {
            Clock::time_point s = Clock::now();
            list->SortByColumn(1, descending);
            session.display->PumpUntilIdle();
            times.push_back(MillisecondsSince(s));
        }
        return Median(times);
    };
    const double descending = sort(TRUE);
    const double ascending = sort(FALSE);

    start = Clock::now();
    list->DeleteAllItems();
    session.display->PumpUntilIdle();
    const double deleteAll = MillisecondsSince(start);
    list->DestroyWindow();
    frame.DestroyWindow();

    auto printFrames = [](const char* where, const FrameTimes& t) {
        std::printf("%s frames (ms): repaint %.2f, wheel %.2f, page %.2f, thumb %.2f\n", where,
                    t.repaint, t.wheel, t.page, t.thumb);
    };
    printFrames("100 rows (worst of its three places)", small);
    printFrames("top", top);
    printFrames("middle", middle);
    printFrames("end", end);
    std::printf("\n");
    tarvex_bench::PrintComparison("report_fill_100k_x10", fill, "ms", "goal", 1000, "ms");
    tarvex_bench::PrintComparison("report_frame_top", top.Worst(), "ms", "goal", 16, "ms");
    tarvex_bench::PrintComparison("report_frame_middle", middle.Worst(), "ms", "goal", 16, "ms");
    tarvex_bench::PrintComparison("report_frame_end", end.Worst(), "ms", "goal", 16, "ms");
    tarvex_bench::PrintComparison("report_frame_100k_vs_100_rows", bigWorst, "ms", "goal",
                                  smallWorst, "ms");
    tarvex_bench::PrintComparison("report_sort_descending", descending, "ms", "goal", 300, "ms");
    tarvex_bench::PrintComparison("report_sort_ascending", ascending, "ms", "goal", 300, "ms");
    tarvex_bench::PrintComparison("report_delete_all_100k", deleteAll, "ms", "goal", 100, "ms");
    return tarvex_bench::CheckStatus(check);
}
