// The console's skinned pop-up menu (CCustomMenu) of 40 rows on a 1920 x 1080 headless desktop,
// against the goals a user notices (there is no peer: the widget toolkits draw their own menus):
//   first frame   from the click's TrackPopupMenu to the menu painted on the screen (the pop-up
//                 made, placed, shown and its menu window painted through its back buffer),
//                 within the 16 ms frame budget
//   hover repaint the mouse moved onto another row: the hot row changes and the menu window
//                 repaints at once through its own context, within 2 ms
// Each figure is taken in nine turns; the line prints the median, the spread and the ratio to
// the goal. Wall time: the work is the user-interface thread's alone, and what a user waits for.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/frame/custom_menu.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "skin/controls/ds_menu_item.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kRows = 40;
constexpr int kTurns = 9;

// 40 rows: commands with icons, a separator every eight rows, a checked and a disabled row.
DSMenuItem* BuildRows() {
    DSMenuItem* root = CreateDSMenuItem(0, 1, 0, "POPMENU", "POPMENU", nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string text = "Monitor command " + std::to_string(i + 1);
        if (i % 8 == 7) {
            AppendDSMenuSubItem(root, CreateDSMenuItem(0, 256, 0, "", "", nullptr));
            continue;
        }
        const int state = i == 3 ? 0x8 : i == 5 ? 0x2 : 0;
        AppendDSMenuSubItem(root, CreateDSMenuItem(1000 + i, 16, state, text.c_str(), text.c_str(),
                                                   i % 3 == 0 ? "ICON_ADD" : nullptr));
    }
    return root;
}

void PrintAgainstGoal(const std::string& name, const std::vector<double>& ms, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", std::vector<double>(ms.size(), goalMs),
                                  "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SkinSession session("console_controls_bench", kWidth, kHeight);
    CWnd target;
    target.CreateEx(0, nullptr, "target", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    DSMenuItem* rows = BuildRows();
    std::vector<double> firsts, hovers;
    for (int turn = -1; turn < kTurns; ++turn) {  // turn -1 loads the images and the fonts
        CCustomMenu menu;
        const auto click = Clock::now();
        menu.Create();
        menu.SetMenuItem(rows);
        menu.TrackPopupMenu(0, 400, 100, &target);
        session.display->PumpUntilIdle();
        const double first = MillisecondsSince(click);
        CMenuWnd* wnd = menu.GetMenuWnd();
        double hover = 0;
        for (int step = 0; step < 20; ++step) {
            const auto& row = custom_menu_layout::Rows(rows, 100)[static_cast<std::size_t>(step)];
            POINT at{20, row.rect.CenterPoint().y};
            ::ClientToScreen(wnd->m_hWnd, &at);
            const auto start = Clock::now();
            session.display->MoveMouse(at.x, at.y);
            session.display->PumpUntilIdle();
            hover = std::max(hover, MillisecondsSince(start));
        }
        menu.DestroyMenuWindow();
        session.display->PumpUntilIdle();
        if (turn < 0) continue;
        firsts.push_back(first);
        hovers.push_back(hover);
    }
    PrintAgainstGoal("custom_menu_40_rows_first_frame", firsts, 16.0);
    PrintAgainstGoal("custom_menu_40_rows_hover_repaint_worst_of_20", hovers, 2.0);
    FreeDSMenuItem(rows);
    target.DestroyWindow();
    return tarvex_bench::CheckStatus(check);
}
