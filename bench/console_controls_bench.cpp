// The console's skinned pop-up menu (CCustomMenu) of 40 rows on a 1920 x 1080 headless desktop,
// against the goals a user notices (there is no peer: the widget toolkits draw their own menus):
//   first frame   from the click's TrackPopupMenu to the menu painted on the screen (the pop-up
//                 made, placed, shown and its menu window painted through its back buffer),
//                 within the 16 ms frame budget
//   hover repaint the mouse moved onto another row: the hot row changes and the menu window
//                 repaints at once through its own context, within 2 ms
// Each figure is taken in nine turns; the line prints the median, the spread and the ratio to
// the goal. Wall time: the work is the user-interface thread's alone, and what a user waits for.
//
// And the four report list variants (log, application, flow, history lists) at 100k rows x 10
// columns against Qt 5's QTableWidget of the same texts on the offscreen platform, painted whole
// into an image of its size (skin_lists_peer): a frame after scrolling to the top, the middle and
// the end. Five turns, the side that starts a turn changing from turn to turn; times, so the
// ratios are ours / Qt's with goals "<=", and each frame also against the 16 ms budget.
// And the check-box tree (CDPTreeCtrl) of 100k items (1000 groups of 100, every group expanded)
// against Qt 5's QTreeWidget of the same shape, likewise: frames at the top, the middle and the
// end, in five turns. And the grouped bar grid (HqGridCtrl) of 10k groups (each a header, two
// icon tiles and three bar rows, as the ESX page fills it) against the budget alone (no toolkit
// has such a grid): frames at the top, the middle and the end, and one wheel step with its
// repaint, in five turns; the tile grid (HqVMwareGridCtrl) of 10k tiles of a title and three
// bar lines likewise; and the thumbnail list (CImgListEx) of 10k items: frames at the top,
// the middle and the end. Run one part with its name as the first argument ("menu", "lists",
// "tree", "grid", "tiles", "thumbnails").
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "bench_compare.h"
#include "console/controls/app_list_ctrl.h"
#include "console/controls/dp_tree_ctrl.h"
#include "console/controls/dp_tree_item.h"
#include "console/controls/flow_list_ctrl.h"
#include "console/controls/grid_cell_data.h"
#include "console/controls/grid_group.h"
#include "console/controls/history_list_ctrl.h"
#include "console/controls/hq_grid_ctrl.h"
#include "console/controls/hq_vmware_grid_ctrl.h"
#include "console/controls/img_list_ex.h"
#include "console/controls/log_list_ctrl.h"
#include "console/controls/vmware_tile.h"
#include "console/frame/custom_menu.h"
#include "console/frame/custom_menu_layout.h"
#include "console/frame/menu_wnd.h"
#include "skin/controls/ds_menu_item.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_lists_peer.h"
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

// ---- the report list variants against Qt ----------------------------------------------------

constexpr int kListRows = 100000, kListColumns = 10, kListTurns = 5;

std::string VariantCell(int row, int column) {
    return "row " + std::to_string(row) + " cell " + std::to_string(column);
}

struct FrameTimes {
    double top = 0, middle = 0, end = 0;
};

// Fills a list of the variant with the rows, then times a frame at the top, the middle and the
// end: the list scrolled there (its own bar, or for the log list the page's first visible row)
// and repainted.
template <class List>
FrameTimes MeasureVariant(tarvex_bench::SkinSession& session) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    List list;
    list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 40);
    for (int c = 0; c < kListColumns; ++c)
        list.InsertColumn(c, ("column " + std::to_string(c)).c_str(), LVCFMT_LEFT,
                          kWidth / kListColumns - 2);
    for (int r = 0; r < kListRows; ++r) {
        list.InsertItem(r, VariantCell(r, 0).c_str());
        for (int c = 1; c < kListColumns; ++c) list.SetItemText(r, c, VariantCell(r, c).c_str());
    }
    list.Relayout();
    session.Pump();
    auto frameAt = [&](double fraction) {
        if constexpr (std::is_same_v<List, CLogListCtrl>) {
            list.m_nVisibleCount = kHeight / 20;
            list.m_nFirstVisible = static_cast<int>((kListRows - list.m_nVisibleCount) * fraction);
        } else {
            CDSScrollBar& bar = list.VertBar();
            const int high = std::max(bar.m_nMin, bar.m_nMax - static_cast<int>(bar.m_nPage));
            bar.SetScrollPos(bar.m_nMin + static_cast<int>((high - bar.m_nMin) * fraction), FALSE);
            list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                             reinterpret_cast<LPARAM>(bar.m_hWnd));
        }
        session.Pump();
        return tarvex_bench::MedianMs(5, [&] {
            list.Redraw();
            session.Pump();
        });
    };
    FrameTimes t;
    t.top = frameAt(0);
    t.middle = frameAt(0.5);
    t.end = frameAt(1.0);
    list.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

struct VariantFigures {
    std::vector<double> top, middle, end;
    void Add(const FrameTimes& t) {
        top.push_back(t.top);
        middle.push_back(t.middle);
        end.push_back(t.end);
    }
};

void PrintVariant(const std::string& name, const VariantFigures& ours, const VariantFigures& qt) {
    const struct {
        const char* where;
        const std::vector<double>& mine;
        const std::vector<double>& theirs;
    } lines[] = {
        {"top", ours.top, qt.top}, {"middle", ours.middle, qt.middle}, {"end", ours.end, qt.end}};
    for (const auto& line : lines) {
        const std::string caseName = name + "_100k_frame_" + line.where;
        // A frame of a variant may cost what Qt's table costs, a little more, never a lot.
        tarvex_bench::SetGoal(caseName, "qt5", 2.0, true);
        tarvex_bench::PrintComparison(caseName, line.mine, "ms", "qt5", line.theirs, "ms");
        PrintAgainstGoal(caseName, line.mine, 16.0);
    }
}

void ListsPart(tarvex_bench::SkinSession& session) {
    if (!skin_lists_peer::Start()) {
        std::printf("lists: Qt 5 did not start on the offscreen platform\n");
        return;
    }
    struct Variant {
        const char* name;
        FrameTimes (*measure)(tarvex_bench::SkinSession&);
        VariantFigures ours, qt;
    } variants[] = {
        {"log_list", &MeasureVariant<CLogListCtrl>, {}, {}},
        {"app_list", &MeasureVariant<CAppListCtrl>, {}, {}},
        {"flow_list", &MeasureVariant<CFlowListCtrl>, {}, {}},
        {"history_list", &MeasureVariant<CHistoryListCtrl>, {}, {}},
    };
    for (int turn = 0; turn < kListTurns; ++turn) {
        for (Variant& v : variants) {
            auto runOurs = [&] { v.ours.Add(v.measure(session)); };
            auto runQt = [&] {
                const auto t =
                    skin_lists_peer::MeasureTable(kListRows, kListColumns, kWidth, kHeight,
                                                  [](int r, int c) { return VariantCell(r, c); });
                v.qt.Add(FrameTimes{t.frameTop, t.frameMiddle, t.frameEnd});
            };
            // The side that starts moves on from turn to turn.
            if (turn % 2 == 0) {
                runOurs();
                runQt();
            } else {
                runQt();
                runOurs();
            }
        }
    }
    for (const Variant& v : variants) PrintVariant(v.name, v.ours, v.qt);
    skin_lists_peer::Stop();
}

// ---- the check-box tree against Qt --------------------------------------------------------

constexpr int kTreeGroups = 1000, kTreeChildren = 100, kTreeTurns = 5;

// 1000 groups of 100 items with check boxes, added collapsed and then expanded whole (as a
// page fills it), then a frame at the top, the middle and the end of the scroll range.
FrameTimes MeasureCheckTree(tarvex_bench::SkinSession& session) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    CDPTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, kWidth, kHeight), &host, 41);
    DPTreeInsert insert;
    insert.pTree = &tree;
    for (int g = 0; g < kTreeGroups; ++g) {
        const std::string group = "Group " + std::to_string(g);
        insert.pParent = nullptr;
        DPTreeItem* parent = tree.CreateItemData(group.c_str(), insert);
        insert.pParent = parent;
        for (int c = 0; c < kTreeChildren; ++c) {
            const std::string text = "Device " + std::to_string(g) + "." + std::to_string(c);
            tree.CreateItemData(text.c_str(), insert);
        }
    }
    tree.Expand(nullptr, 3);
    session.Pump();
    static bool told = false;
    if (!told) {
        told = true;
        std::printf("check_tree: %d items laid out, %d px of content\n",
                    static_cast<int>(tree.DrawList().size()), tree.GetContentHeight());
    }
    auto frameAt = [&](double fraction) {
        CDSScrollBar& bar = tree.VerticalBar();
        const int high = std::max(bar.m_nMin, bar.m_nMax - static_cast<int>(bar.m_nPage));
        bar.SetScrollPos(bar.m_nMin + static_cast<int>((high - bar.m_nMin) * fraction), FALSE);
        tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                         reinterpret_cast<LPARAM>(bar.m_hWnd));
        session.Pump();
        return tarvex_bench::MedianMs(5, [&] {
            tree.RepaintNow();
            session.Pump();
        });
    };
    FrameTimes t;
    t.top = frameAt(0);
    t.middle = frameAt(0.5);
    t.end = frameAt(1.0);
    tree.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

void TreePart(tarvex_bench::SkinSession& session) {
    if (!skin_lists_peer::Start()) {
        std::printf("tree: Qt 5 did not start on the offscreen platform\n");
        return;
    }
    VariantFigures ours, qt;
    for (int turn = 0; turn < kTreeTurns; ++turn) {
        auto runOurs = [&] { ours.Add(MeasureCheckTree(session)); };
        auto runQt = [&] {
            const auto t = skin_lists_peer::MeasureTree(kTreeGroups, kTreeChildren, kTreeChildren,
                                                        kWidth, kHeight);
            qt.Add(FrameTimes{t.frameTop, t.frameMiddle, t.frameEnd});
        };
        // The side that starts moves on from turn to turn.
        if (turn % 2 == 0) {
            runOurs();
            runQt();
        } else {
            runQt();
            runOurs();
        }
    }
    PrintVariant("check_tree", ours, qt);
    skin_lists_peer::Stop();
}

// ---- the grouped bar grid --------------------------------------------------------------------

constexpr int kGridGroups = 10000, kGridTurns = 5;

struct GridTimes {
    FrameTimes frames;
    double wheel = 0;
};

// The frames of a grid filled by the caller: a repaint at the top, the end and the middle, and
// a wheel notch, each the median of five.
template <class Grid, class Repaint>
GridTimes MeasureGridFrames(tarvex_bench::SkinSession& session, Grid& grid, Repaint repaint) {
    auto scrollTo = [&](double fraction) {
        CDSScrollBar& bar = grid.ScrollBars().m_vertical;
        const int high = std::max(bar.m_nMin, bar.m_nMax - static_cast<int>(bar.m_nPage));
        bar.SetScrollPos(bar.m_nMin + static_cast<int>((high - bar.m_nMin) * fraction), FALSE);
        grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                         reinterpret_cast<LPARAM>(bar.m_hWnd));
        session.Pump();
    };
    auto frame = [&] {
        return tarvex_bench::MedianMs(5, [&] {
            repaint();
            session.Pump();
        });
    };
    GridTimes t;
    scrollTo(0);
    t.frames.top = frame();
    scrollTo(1.0);
    t.frames.end = frame();
    scrollTo(0.5);
    t.frames.middle = frame();
    int turn = 0;
    t.wheel = tarvex_bench::MedianMs(5, [&] {
        const short delta = static_cast<short>(turn++ % 2 == 0 ? -120 : 120);
        grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        session.Pump();
    });
    return t;
}

// kGridTurns turns of `measure`, printed against the 16 ms frame as <prefix>_frame_top ...
// <prefix>_wheel_step.
void GridFramesPart(tarvex_bench::SkinSession& session, const std::string& prefix,
                    GridTimes (*measure)(tarvex_bench::SkinSession&)) {
    VariantFigures frames;
    std::vector<double> wheels;
    for (int turn = 0; turn < kGridTurns; ++turn) {
        const GridTimes t = measure(session);
        frames.Add(t.frames);
        wheels.push_back(t.wheel);
    }
    PrintAgainstGoal(prefix + "_frame_top", frames.top, 16.0);
    PrintAgainstGoal(prefix + "_frame_middle", frames.middle, 16.0);
    PrintAgainstGoal(prefix + "_frame_end", frames.end, 16.0);
    PrintAgainstGoal(prefix + "_wheel_step", wheels, 16.0);
}

GridTimes MeasureGrid(tarvex_bench::SkinSession& session) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    HqGridCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 450);
    for (int g = 0; g < kGridGroups; ++g) {
        auto* group = new GridGroup;
        const std::string title = "esx-" + std::to_string(g);
        grid.AddCell(group, 0, title.c_str(), nullptr, 0, "ICON_LOG", 0, 0, 0);
        grid.AddCell(group, GridCellData::kIconTile, "CPU", nullptr, 0, "ICON_LOG", 0, 0, 0);
        grid.AddCell(group, GridCellData::kIconTile, "Memory", nullptr, 0, "ICON_LOG", 0, 0, 0);
        for (int b = 0; b < 3; ++b)
            grid.AddCell(group, GridCellData::kBarRow, "Usage", "45.5%", 0, nullptr, 80, 90, 0);
        grid.AddGroup(group, false);
    }
    grid.RecalcLayout();
    session.Pump();
    const GridTimes t = MeasureGridFrames(session, grid, [&] { grid.Redraw(); });
    grid.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

// ---- the tile grid -----------------------------------------------------------------------------

constexpr int kTiles = 10000;

GridTimes MeasureTiles(tarvex_bench::SkinSession& session) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    HqVMwareGridCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 451);
    for (int i = 0; i < kTiles; ++i) {
        auto* tile = new VMwareTile;
        tile->m_strImageKey = "ICON_LOG";
        tile->m_strCaption = "vm-" + std::to_string(i + 1);
        tile->m_nGroupKey = i / 100;
        grid.AddTileCell(tile, tile->m_strCaption.c_str(), "", GridCellData::kTitleLine, nullptr, 0,
                         0, 0, 0);
        grid.AddTileCell(tile, "CPU", "45.5%", GridCellData::kBarRow, nullptr, 80, 90, 0, 0);
        grid.AddTileCell(tile, "Memory", "used 85%", GridCellData::kBarRow, nullptr, 80, 90, 0, 0);
        grid.AddTileCell(tile, "Disk", "95%", GridCellData::kBarRow, nullptr, 80, 90, 0, 0);
        grid.AddTile(tile);
    }
    grid.DrawGrid();
    grid.RecalcLayout();
    session.Pump();
    const GridTimes t = MeasureGridFrames(session, grid, [&] { grid.DrawGrid(); });
    grid.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

// ---- the thumbnail list ------------------------------------------------------------------------

constexpr int kThumbnails = 10000;

FrameTimes MeasureThumbnails(tarvex_bench::SkinSession& session) {
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    CImgListEx list;
    list.CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE,
                       CRect(0, 0, kWidth, kHeight), &host, 50);
    list.m_bRedrawOnAdd = 0;
    for (int i = 0; i < kThumbnails; ++i)
        list.AddItem(i, ("Device " + std::to_string(i + 1)).c_str(), "", "ICON_LOG", nullptr);
    list.m_bRedrawOnAdd = 1;
    list.Relayout();
    session.Pump();
    auto frameAt = [&](double fraction) {
        CDSScrollBar& bar = list.VertBar();
        const int high = std::max(bar.m_nMin, bar.m_nMax - static_cast<int>(bar.m_nPage));
        bar.SetScrollPos(bar.m_nMin + static_cast<int>((high - bar.m_nMin) * fraction), FALSE);
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                         reinterpret_cast<LPARAM>(bar.m_hWnd));
        session.Pump();
        return tarvex_bench::MedianMs(5, [&] {
            list.Redraw();
            session.Pump();
        });
    };
    FrameTimes t;
    t.top = frameAt(0);
    t.middle = frameAt(0.5);
    t.end = frameAt(1.0);
    list.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

void ThumbnailsPart(tarvex_bench::SkinSession& session) {
    VariantFigures frames;
    for (int turn = 0; turn < kGridTurns; ++turn) frames.Add(MeasureThumbnails(session));
    PrintAgainstGoal("thumbnails_10k_frame_top", frames.top, 16.0);
    PrintAgainstGoal("thumbnails_10k_frame_middle", frames.middle, 16.0);
    PrintAgainstGoal("thumbnails_10k_frame_end", frames.end, 16.0);
}

// ---- the menu -------------------------------------------------------------------------------

void MenuPart(tarvex_bench::SkinSession& session) {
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
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string only = argc > 1 ? argv[1] : "";
    tarvex_bench::SkinSession session("console_controls_bench", kWidth, kHeight);
    if (only.empty() || only == "menu") MenuPart(session);
    if (only.empty() || only == "lists") ListsPart(session);
    if (only.empty() || only == "tree") TreePart(session);
    if (only.empty() || only == "grid") GridFramesPart(session, "grid_10k_groups", MeasureGrid);
    if (only.empty() || only == "tiles") GridFramesPart(session, "tile_grid_10k", MeasureTiles);
    if (only.empty() || only == "thumbnails") ThumbnailsPart(session);
    return tarvex_bench::CheckStatus(check);
}
