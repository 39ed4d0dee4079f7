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
// And the controls of long contents, each at the top, the middle and the end of its range: a
// frame (the whole client repainted at once), a scroll step (one wheel notch, down and back
// up, with its repaint; the log list, which has no bars of its own and is scrolled by its page,
// one row) and the toggle a user makes there, timed from the button going down to its repaint
// (the release follows untimed); each the median of five, in five turns, every figure against
// the 16 ms frame budget:
//   report list variants  log, application, flow, history lists of 100k rows x 10 columns,
//                         against Qt 5's QTableWidget (a QTableView) of the same texts; the
//                         toggle a click moving the row selection between two rows
//   check-box tree        CDPTreeCtrl of 1000 groups of 100 items, every group expanded,
//                         against Qt 5's QTreeWidget (a QTreeView) of the same shape; the
//                         toggle a click on a group's expander, collapsing and expanding it
//   grouped bar grid      HqGridCtrl of 10k groups (a header, two icon tiles and three bar
//                         rows, as the ESX page fills it); no toggle: the grid keeps no
//                         selection and its groups do not fold; no toolkit has such a grid
//   tile grid             HqVMwareGridCtrl of 10k tiles of a title and three bar lines; the
//                         toggle a click on a tile, expanding and collapsing its detail panel
//   thumbnail list        CImgListEx of 10k items, against Qt 5's QListView in icon mode (a
//                         QListWidget) of the same labels on a grid of the same cells; the
//                         toggle a plain click on an item, which turns its selection over
// Qt's side paints its widget whole into an image of its size (skin_lists_peer), its step one
// line of its vertical bar; the side that starts a turn changes from turn to turn, and the
// ratios are ours / Qt's with goals "<= 2". Run one part with its name as the first argument
// ("menu", "lists", "tree", "grid", "tiles", "thumbnails").
#include <algorithm>
#include <cstdio>
#include <functional>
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

// ---- what every control is measured by ---------------------------------------------------------

// A figure taken with the control scrolled to its top, its middle and its end.
struct FrameTimes {
    double top = 0, middle = 0, end = 0;
};

FrameTimes FromPeer(const skin_lists_peer::PlaceTimes& t) {
    return FrameTimes{t.top, t.middle, t.end};
}

// What the measures ask of a control.
struct ControlSeams {
    CWnd* control = nullptr;
    std::function<void(double fraction)> scrollTo;  // its vertical range at the fraction
    std::function<void()> repaint;                  // a whole frame at once
    std::function<void(bool up)> step;              // one scroll step with its repaint
    // Finds, untimed, where the user's toggle lands on the view as it stands and answers the
    // point a click there goes to; empty for a control that has none. The toggle timed is the
    // button going down (where every control changes its state and repaints); the button's
    // release follows untimed.
    std::function<CPoint()> findToggle;
};

struct PlaceFigures {
    FrameTimes frame, step, toggle;
};

// At the top, the middle and the end: the median of five repaints, of five scroll steps
// (down and back up, up first at the end, where down moves nothing) and of five toggles, each
// with what it paints.
PlaceFigures MeasurePlaces(tarvex_bench::SkinSession& session, const ControlSeams& seams) {
    PlaceFigures t;
    const struct {
        double fraction;
        double FrameTimes::*place;
    } places[] = {{0, &FrameTimes::top}, {0.5, &FrameTimes::middle}, {1.0, &FrameTimes::end}};
    for (const auto& place : places) {
        seams.scrollTo(place.fraction);
        session.Pump();
        t.frame.*place.place = tarvex_bench::MedianMs(5, [&] {
            seams.repaint();
            session.Pump();
        });
        int turn = 0;
        const bool upFirst = place.fraction >= 1.0;
        t.step.*place.place = tarvex_bench::MedianMs(5, [&] {
            seams.step((turn++ % 2 == 0) == upFirst);
            session.Pump();
        });
        if (!seams.findToggle) continue;
        seams.scrollTo(place.fraction);
        session.Pump();
        std::vector<double> ms;
        for (int i = 0; i < 5; ++i) {
            const CPoint at = seams.findToggle();
            const auto start = Clock::now();
            seams.control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            session.Pump();
            ms.push_back(MillisecondsSince(start));
            seams.control->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
            session.Pump();
        }
        std::sort(ms.begin(), ms.end());
        t.toggle.*place.place = ms[ms.size() / 2];
    }
    return t;
}

// The figures of every turn.
struct PlaceSeries {
    std::vector<double> top, middle, end;
    void Add(const FrameTimes& t) {
        top.push_back(t.top);
        middle.push_back(t.middle);
        end.push_back(t.end);
    }
};

struct ControlSeries {
    PlaceSeries frame, step, toggle;
    void Add(const PlaceFigures& t) {
        frame.Add(t.frame);
        step.Add(t.step);
        toggle.Add(t.toggle);
    }
};

// Prints <prefix>_frame_top ... <prefix>_toggle_end against the 16 ms frame and, with a peer's
// figures, against Qt's (ours / Qt's, at most 2: a little more than Qt's table, never a lot).
// A control without a toggle prints no toggle lines.
void PrintControl(const std::string& prefix, const ControlSeries& ours, const ControlSeries* qt,
                  bool hasToggle) {
    const struct {
        const char* kind;
        const PlaceSeries ControlSeries::*series;
    } kinds[] = {{"frame", &ControlSeries::frame},
                 {"scroll_step", &ControlSeries::step},
                 {"toggle", &ControlSeries::toggle}};
    for (const auto& kind : kinds) {
        if (kind.series == &ControlSeries::toggle && !hasToggle) continue;
        const PlaceSeries& mine = ours.*kind.series;
        const PlaceSeries* theirs = qt != nullptr ? &(qt->*kind.series) : nullptr;
        const struct {
            const char* where;
            const std::vector<double> PlaceSeries::*figures;
        } lines[] = {{"top", &PlaceSeries::top},
                     {"middle", &PlaceSeries::middle},
                     {"end", &PlaceSeries::end}};
        for (const auto& line : lines) {
            const std::string caseName = prefix + "_" + kind.kind + "_" + line.where;
            if (theirs != nullptr) {
                tarvex_bench::SetGoal(caseName, "qt5", 2.0, true);
                tarvex_bench::PrintComparison(caseName, mine.*line.figures, "ms", "qt5",
                                              theirs->*line.figures, "ms");
            }
            PrintAgainstGoal(caseName, mine.*line.figures, 16.0);
        }
    }
}

// Turns of ours and, when there is one, the peer's, the side that starts moving on from turn to
// turn, then the lines.
void RunInTurns(const std::string& prefix, int turns, const std::function<PlaceFigures()>& ours,
                const std::function<PlaceFigures()>& qt, bool hasToggle) {
    ControlSeries mine, theirs;
    for (int turn = 0; turn < turns; ++turn) {
        if (qt && turn % 2 == 1) theirs.Add(qt());
        mine.Add(ours());
        if (qt && turn % 2 == 0) theirs.Add(qt());
    }
    PrintControl(prefix, mine, qt ? &theirs : nullptr, hasToggle);
}

// The control's own vertical bar moved to the fraction of its range, as a drag of its thumb.
void ScrollBarTo(CWnd& control, CDSScrollBar& bar, double fraction) {
    const int high = std::max(bar.m_nMin, bar.m_nMax - static_cast<int>(bar.m_nPage));
    bar.SetScrollPos(bar.m_nMin + static_cast<int>((high - bar.m_nMin) * fraction), FALSE);
    control.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                        reinterpret_cast<LPARAM>(bar.m_hWnd));
}

void WheelNotch(CWnd& control, bool up) {
    control.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(up ? 120 : -120)), 0);
}

// The index of the first of `count` rectangles (rect(i), client coordinates, false when it has
// none) that shows whole from a third of the client down, else of the first that shows whole;
// -1 for none.
template <class Rect>
int FirstShownFromThird(int count, Rect rect) {
    for (const int from : {kHeight / 3, 0}) {
        for (int i = 0; i < count; ++i) {
            CRect r;
            if (rect(i, r) && r.top >= from && r.bottom <= kHeight) return i;
        }
    }
    return -1;
}

// ---- the report list variants against Qt ----------------------------------------------------

constexpr int kListRows = 100000, kListColumns = 10, kListTurns = 5;

std::string VariantCell(int row, int column) {
    return "row " + std::to_string(row) + " cell " + std::to_string(column);
}

// A list of the variant filled with the rows. The log list has no bars of its own: its page
// scrolls it by the first visible row, a step being one row. Its toggle is a click that moves
// the row selection between two rows three apart at the view's middle.
template <class List>
PlaceFigures MeasureVariant(tarvex_bench::SkinSession& session) {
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
    constexpr bool pageScrolled = std::is_same_v<List, CLogListCtrl>;
    ControlSeams seams;
    seams.control = &list;
    seams.scrollTo = [&](double fraction) {
        if constexpr (pageScrolled) {
            list.m_nVisibleCount = kHeight / 20;
            list.m_nFirstVisible = static_cast<int>((kListRows - list.m_nVisibleCount) * fraction);
        } else {
            ScrollBarTo(list, list.VertBar(), fraction);
        }
    };
    seams.repaint = [&] { list.Redraw(); };
    seams.step = [&](bool up) {
        if constexpr (pageScrolled) {
            list.m_nFirstVisible = std::clamp(list.m_nFirstVisible + (up ? -1 : 1), 0,
                                              kListRows - list.m_nVisibleCount);
            list.Redraw();
        } else {
            WheelNotch(list, up);
        }
    };
    int clicks = 0;
    seams.findToggle = [&] { return CPoint(kWidth / 4, kHeight / 2 + (clicks++ % 2) * 60); };
    const PlaceFigures t = MeasurePlaces(session, seams);
    list.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

PlaceFigures MeasureQtTable() {
    const auto t = skin_lists_peer::MeasureTable(kListRows, kListColumns, kWidth, kHeight,
                                                 [](int r, int c) { return VariantCell(r, c); });
    return PlaceFigures{FrameTimes{t.frameTop, t.frameMiddle, t.frameEnd}, FromPeer(t.lineStep),
                        FromPeer(t.toggle)};
}

void ListsPart(tarvex_bench::SkinSession& session) {
    if (!skin_lists_peer::Start()) {
        std::printf("lists: Qt 5 did not start on the offscreen platform\n");
        return;
    }
    const struct {
        const char* name;
        PlaceFigures (*measure)(tarvex_bench::SkinSession&);
    } variants[] = {
        {"log_list_100k", &MeasureVariant<CLogListCtrl>},
        {"app_list_100k", &MeasureVariant<CAppListCtrl>},
        {"flow_list_100k", &MeasureVariant<CFlowListCtrl>},
        {"history_list_100k", &MeasureVariant<CHistoryListCtrl>},
    };
    for (const auto& v : variants)
        RunInTurns(
            v.name, kListTurns, [&] { return v.measure(session); }, MeasureQtTable, true);
    skin_lists_peer::Stop();
}

// ---- the check-box tree against Qt --------------------------------------------------------

constexpr int kTreeGroups = 1000, kTreeChildren = 100, kTreeTurns = 5;

// A click point on the expander of `group` when it shows whole, else of the first group that
// shows whole from a third of the view down, else anywhere (which `group` becomes); null `group`
// for none.
CPoint FindExpander(CDPTreeCtrl& tree, DPTreeItem*& group) {
    const int offsetY = -tree.VerticalBar().m_nPos;
    const auto& entries = tree.DrawList();
    auto shown = [&](std::size_t i, CRect& r) {
        if (entries[i].item->Child() == nullptr) return false;
        r = entries[i].rect;
        r.OffsetRect(0, offsetY);
        return true;
    };
    int found = -1;
    for (std::size_t i = 0; i < entries.size() && group != nullptr; ++i) {
        CRect r;
        if (entries[i].item == group && shown(i, r) && r.top >= 0 && r.bottom <= kHeight)
            found = static_cast<int>(i);
    }
    if (found < 0) {
        found = FirstShownFromThird(static_cast<int>(entries.size()), [&](int i, CRect& r) {
            return shown(static_cast<std::size_t>(i), r);
        });
    }
    if (found < 0) {
        group = nullptr;
        return CPoint(-1, -1);
    }
    CRect r;
    shown(static_cast<std::size_t>(found), r);
    group = entries[static_cast<std::size_t>(found)].item;
    return CPoint(r.left, r.top + r.Height() / 2);
}

// 1000 groups of 100 items with check boxes, added collapsed and then expanded whole (as a
// page fills it). Its toggle is a click on a group's expander: the group whose header shows
// from a third of the view down (or anywhere, or the nearest above) collapsed and expanded again
// in turn.
PlaceFigures MeasureCheckTree(tarvex_bench::SkinSession& session) {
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
    ControlSeams seams;
    seams.control = &tree;
    seams.scrollTo = [&](double fraction) { ScrollBarTo(tree, tree.VerticalBar(), fraction); };
    seams.repaint = [&] { tree.RepaintNow(); };
    seams.step = [&](bool up) { WheelNotch(tree, up); };
    DPTreeItem* group = nullptr;
    seams.findToggle = [&] {
        // A group is 2000 pixels high: where no header shows, the view is first wheeled up to
        // the nearest one.
        CPoint at = FindExpander(tree, group);
        for (int notch = 0; group == nullptr && notch < 400; ++notch) {
            WheelNotch(tree, true);
            session.Pump();
            at = FindExpander(tree, group);
        }
        return at;
    };
    const PlaceFigures t = MeasurePlaces(session, seams);
    tree.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

PlaceFigures MeasureQtTree() {
    const auto t =
        skin_lists_peer::MeasureTree(kTreeGroups, kTreeChildren, kTreeChildren, kWidth, kHeight);
    return PlaceFigures{FrameTimes{t.frameTop, t.frameMiddle, t.frameEnd}, FromPeer(t.lineStep),
                        FromPeer(t.toggle)};
}

void TreePart(tarvex_bench::SkinSession& session) {
    if (!skin_lists_peer::Start()) {
        std::printf("tree: Qt 5 did not start on the offscreen platform\n");
        return;
    }
    RunInTurns(
        "check_tree_100k", kTreeTurns, [&] { return MeasureCheckTree(session); }, MeasureQtTree,
        true);
    skin_lists_peer::Stop();
}

// ---- the grouped bar grid --------------------------------------------------------------------

constexpr int kGridGroups = 10000, kGridTurns = 5;

// The grid has no toggle: it keeps no selection and its groups do not fold.
PlaceFigures MeasureGrid(tarvex_bench::SkinSession& session) {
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
    ControlSeams seams;
    seams.control = &grid;
    seams.scrollTo = [&](double f) { ScrollBarTo(grid, grid.ScrollBars().m_vertical, f); };
    seams.repaint = [&] { grid.Redraw(); };
    seams.step = [&](bool up) { WheelNotch(grid, up); };
    const PlaceFigures t = MeasurePlaces(session, seams);
    grid.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

// ---- the tile grid -----------------------------------------------------------------------------

constexpr int kTiles = 10000;

// Its toggle is a click on a tile: the tile under the view's middle expanded and collapsed
// again in turn.
PlaceFigures MeasureTiles(tarvex_bench::SkinSession& session) {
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
    ControlSeams seams;
    seams.control = &grid;
    seams.scrollTo = [&](double f) { ScrollBarTo(grid, grid.ScrollBars().m_vertical, f); };
    seams.repaint = [&] { grid.DrawGrid(); };
    seams.step = [&](bool up) { WheelNotch(grid, up); };
    const VMwareTile* tile = nullptr;
    seams.findToggle = [&] {
        const auto& tiles = grid.Tiles();
        auto inView = [&](const VMwareTile& t) {
            return t.m_rcTile.top >= 0 && t.m_rcTile.bottom <= kHeight && !t.m_rcTile.IsRectEmpty();
        };
        if (tile == nullptr || !inView(*tile)) {
            const int i = FirstShownFromThird(static_cast<int>(tiles.size()), [&](int n, CRect& r) {
                r = tiles[static_cast<std::size_t>(n)]->m_rcTile;
                return !r.IsRectEmpty();
            });
            tile = i < 0 ? nullptr : tiles[static_cast<std::size_t>(i)].get();
        }
        return tile != nullptr ? tile->m_rcTile.CenterPoint() : CPoint(-1, -1);
    };
    const PlaceFigures t = MeasurePlaces(session, seams);
    grid.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

// ---- the thumbnail list against Qt
// ---------------------------------------------------------------

constexpr int kThumbnails = 10000;

std::string ThumbnailLabel(int item) { return "Device " + std::to_string(item + 1); }

// Its toggle is a plain click on an item, which turns the item's selection over: the item under
// the view's middle, selected and unselected in turn.
PlaceFigures MeasureThumbnails(tarvex_bench::SkinSession& session) {
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                  nullptr);
    CImgListEx list;
    list.CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE,
                       CRect(0, 0, kWidth, kHeight), &host, 50);
    list.m_bRedrawOnAdd = 0;
    for (int i = 0; i < kThumbnails; ++i)
        list.AddItem(i, ThumbnailLabel(i).c_str(), "", "ICON_LOG", nullptr);
    list.m_bRedrawOnAdd = 1;
    list.Relayout();
    session.Pump();
    ControlSeams seams;
    seams.control = &list;
    seams.scrollTo = [&](double f) { ScrollBarTo(list, list.VertBar(), f); };
    seams.repaint = [&] { list.Redraw(); };
    seams.step = [&](bool up) { WheelNotch(list, up); };
    seams.findToggle = [&] {
        const int item = FirstShownFromThird(list.GetItemCount(), [&](int n, CRect& r) {
            RECT rect;
            if (!list.GetItemRect(n, rect)) return false;
            r = rect;
            return true;
        });
        CRect rect;
        if (item >= 0) {
            RECT r;
            list.GetItemRect(item, r);
            rect = r;
        }
        return item >= 0 ? rect.CenterPoint() : CPoint(-1, -1);
    };
    const PlaceFigures t = MeasurePlaces(session, seams);
    list.DestroyWindow();
    host.DestroyWindow();
    session.Pump();
    return t;
}

PlaceFigures MeasureQtIconList() {
    const auto t =
        skin_lists_peer::MeasureIconList(kThumbnails, kWidth, kHeight, 74 + CDSImgListCtrl::kGap,
                                         87 + CDSImgListCtrl::kGap, ThumbnailLabel);
    return PlaceFigures{FromPeer(t.frame), FromPeer(t.lineStep), FromPeer(t.toggle)};
}

void ThumbnailsPart(tarvex_bench::SkinSession& session) {
    if (!skin_lists_peer::Start()) {
        std::printf("thumbnails: Qt 5 did not start on the offscreen platform\n");
        return;
    }
    RunInTurns(
        "thumbnails_10k", kGridTurns, [&] { return MeasureThumbnails(session); }, MeasureQtIconList,
        true);
    skin_lists_peer::Stop();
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
    if (only.empty() || only == "grid")
        RunInTurns(
            "grid_10k_groups", kGridTurns, [&] { return MeasureGrid(session); }, {}, false);
    if (only.empty() || only == "tiles")
        RunInTurns(
            "tile_grid_10k", kGridTurns, [&] { return MeasureTiles(session); }, {}, true);
    if (only.empty() || only == "thumbnails") ThumbnailsPart(session);
    return tarvex_bench::CheckStatus(check);
}
