// The statistic list at scale on the headless desktop, against the goals a user notices: 100,000
// rows of 10 columns in a 1920 x 1080 list. Printed against the goals themselves
// ("<case>: ours <ms> ms, goal <ms> ms, ratio <ours/goal>, goal <= 1.00"):
// - fill: the columns, the title row and every row with its texts and sort values, then the
//   first frame (goal 1 s);
// - frames at the top, the middle and the end: a repaint, a wheel notch, a page and a thumb
//   drag, each to the end of the list's repaint (goal 16 ms each), and the slowest of them
//   against the slowest frame of a 100-row list (goal: within 10 %);
// - a title click that sorts a column down and one that sorts it up, to the end of the repaint
//   (goal 300 ms each);
// - DeleteAllItems with its repaint (goal 100 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/common_controls.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "platform/list_view.h"
#include "platform/paths.h"
#include "skin/controls/ds_statistic_list.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;

constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void PrintGoal(const std::string& name, double ours, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "goal", goalMs, "ms");
}

// The skin started as a program starts it, on a headless desktop of the list's size.
struct SkinSession : tarvex_bench::SkinSession {
    SkinSession() : tarvex_bench::SkinSession("skin_statistic_bench", kWidth, kHeight) {}
};

// Cell texts as a statistic page writes them: a name, then counts and shares in turn.
std::string CellText(int row, int column) {
    if (column == 0) return "monitor-" + std::to_string(row);
    const unsigned mix =
        static_cast<unsigned>(row) * 2246822519u + static_cast<unsigned>(column) * 3266489917u;
    return column % 2 ? std::to_string(mix % 500) : std::to_string(mix % 100) + "%";
}

class Page : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "statistics", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        kWidth, kHeight, nullptr, nullptr);
    }
};

std::unique_ptr<CDSStatisticList> Fill(Page& page, int rows) {
    auto list = std::make_unique<CDSStatisticList>();
    CDSStatisticList::RegisterDSStatisticClass();
    list->Create("ClassDSStatistic", "",
                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SHOWSELALWAYS,
                 CRect(0, 0, kWidth, kHeight), &page, 40);
    for (int c = 0; c < kColumns; ++c)
        list->InsertColumn(c == 0 ? "Monitor" : (c % 2 ? "Count" : "Share"), c,
                           c == 0 ? HDF_LEFT : HDF_CENTER, 180);
    list->InsertItem("Monitor", 0, 0xFFFFFFFF);
    for (int c = 1; c < kColumns; ++c) list->SetCellText(0, c, c % 2 ? "#" : "%");
    for (int r = 1; r <= rows; ++r) {
        list->InsertItem(CellText(r, 0).c_str(), r, 0xFFFFFFFF);
        for (int c = 1; c < kColumns; ++c) list->SetCellText(r, c, CellText(r, c).c_str());
        const unsigned mix = static_cast<unsigned>(r) * 2246822519u + 3266489917u;
        list->SetCellSortValue(r, 1, vorn::VariableData(static_cast<int>(mix % 500)));
    }
    list->Redraw();
    return list;
}

struct Frames {
    double repaint, wheel, page, thumb;
    double Worst() const { return std::max({repaint, wheel, page, thumb}); }
};

// One frame of each kind around the vertical offset the list has now.
Frames MeasureFrames(CDSStatisticList& list) {
    Frames f{};
    HWND bar = list.VertBar().m_hWnd;
    f.repaint = MedianMs(7, [&] { list.Redraw(); });
    f.wheel =
        MedianMs(7,
                 [&] {
                     list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
                     list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
                 }) /
        2;
    f.page = MedianMs(7,
                      [&] {
                          list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
                          list.SendMessage(WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(bar));
                      }) /
             2;
    const int position = list.VertBar().m_nPos;
    f.thumb = MedianMs(7,
                       [&] {
                           list.VertBar().SetScrollPos(position + 37, FALSE);
                           list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                                            reinterpret_cast<LPARAM>(bar));
                           list.VertBar().SetScrollPos(position, FALSE);
                           list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                                            reinterpret_cast<LPARAM>(bar));
                       }) /
              2;
    return f;
}

void PrintFrames(const std::string& where, const Frames& f) {
    PrintGoal("statistic_list_100k_frame_" + where + "_repaint", f.repaint, 16);
    PrintGoal("statistic_list_100k_frame_" + where + "_wheel", f.wheel, 16);
    PrintGoal("statistic_list_100k_frame_" + where + "_page", f.page, 16);
    PrintGoal("statistic_list_100k_frame_" + where + "_thumb", f.thumb, 16);
}

void ScrollTo(CDSStatisticList& list, int position) {
    list.VertBar().SetScrollPos(position, FALSE);
    list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                     reinterpret_cast<LPARAM>(list.VertBar().m_hWnd));
}

void Run() {
    SkinSession session;
    Page page;
    if (!page.Make()) {
        std::fprintf(stderr, "skin_statistic_bench: no page window\n");
        return;
    }
    Clock::time_point start = Clock::now();
    std::unique_ptr<CDSStatisticList> list = Fill(page, kRows);
    PrintGoal("statistic_list_100k_fill", MillisecondsSince(start), 1000);

    const Frames top = MeasureFrames(*list);
    PrintFrames("top", top);
    ScrollTo(*list, list->VertBar().m_nMax / 2);
    const Frames middle = MeasureFrames(*list);
    PrintFrames("middle", middle);
    ScrollTo(*list, list->VertBar().m_nMax);
    const Frames end = MeasureFrames(*list);
    PrintFrames("end", end);

    // Title clicks on the counts column: down first, then up.
    const RECT title = list->GetCellRect(0, 1);
    const LPARAM at = MAKELPARAM((title.left + title.right) / 2, title.top + 5);
    start = Clock::now();
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list->SendMessage(WM_LBUTTONUP, 0, at);
    PrintGoal("statistic_list_100k_sort_descending", MillisecondsSince(start), 300);
    start = Clock::now();
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list->SendMessage(WM_LBUTTONUP, 0, at);
    PrintGoal("statistic_list_100k_sort_ascending", MillisecondsSince(start), 300);

    start = Clock::now();
    list->DeleteAllItems();
    list->Redraw();
    PrintGoal("statistic_list_100k_delete_all", MillisecondsSince(start), 100);
    list->DestroyWindow();
    list.reset();

    // A small list's frame, for comparison with the large one's.
    list = Fill(page, 100);
    const Frames small = MeasureFrames(*list);
    std::printf("statistic_list_100_rows_frame_repaint: ours %.4g ms\n", small.repaint);
    // The big list's slowest frame anywhere against the small list's slowest: within 10 %.
    PrintGoal("statistic_list_100k_frame_vs_100_rows",
              std::max({top.Worst(), middle.Worst(), end.Worst()}), small.Worst() * 1.1);
    list->DestroyWindow();
    list.reset();
    page.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Run();
    return tarvex_bench::CheckStatus(check);
}
