// The skinned lists at scale against Qt 5 widgets doing the same work on the offscreen platform
// (QTableWidget, QTreeWidget, QComboBox painted whole into an image), and the column sort
// engine against a plain stable sort and against the bubble-sort passes it stands for.
//
// Figures are times in milliseconds (lower is better), so every ratio here is ours / theirs and
// its goal is "<=": "<case>: ours <ms> ms, qt5 <ms> ms, ratio <ours/qt5>". The absolute goals
// are printed against themselves ("<case>: ours <ms> ms, goal <ms> ms, ratio <ours/goal>, goal
// <= 1.00"). Qt's figures for a control whose skinned side this program does not drive yet are
// printed alone ("<case>: qt5 <ms> ms").
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "bench_compare.h"
#include "platform/display.h"
#include "platform/edit_ctrl.h"
#include "platform/header_controls.h"
#include "platform/list_controls.h"
#include "platform/list_view.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_sort_order.h"
#include "skin/controls/ds_statistic_list.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "skin_lists_peer.h"
#include "skin_session.h"

namespace {

using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MedianMs;
using tarvex_bench::MillisecondsSince;
using vorn::VariableData;

// The one part to run ("sort", "report", "statistic", "tree", "combo"); empty runs them all.
std::string g_only;

// A name that matches no part runs none of them, although Lists still starts Qt and the skin
// session before it asks.
bool Wanted(const char* part) { return g_only.empty() || g_only == part; }

// A time against a peer's or a goal's; the goal (when set) bounds the ratio from above.
void PrintTimes(const std::string& name, double ours, const std::string& peer, double theirs,
                double goalRatio = 0) {
    // A goalRatio of 0 prints the comparison with no goal attached. The final true makes the goal
    // an upper bound, since a lower time is better here.
    if (goalRatio > 0) tarvex_bench::SetGoal(name, peer, goalRatio, true);
    tarvex_bench::PrintComparison(name, ours, "ms", peer, theirs, "ms");
}

// The goal time stands in for the peer, so the ratio is the share of the budget used: 12 ms
// against a goal of 16 ms gives 0.75, and anything over 1.00 misses it.
void PrintGoal(const std::string& name, double ours, double goalMs) {
    PrintTimes(name, ours, "goal", goalMs, 1.0);
}

void PrintPeerOnly(const std::string& name, double theirs) {
    std::printf("%s: qt5 %.4g ms\n", name.c_str(), theirs);
}

// ---- the column sort engine -------------------------------------------------------------------

enum class Column { kNumbersWithTies, kTexts, kMixed };

// The generator is seeded by the caller and mt19937 gives the same sequence everywhere, so a given
// kind, size and seed yields the same keys on every run. Drawing v from only 1000 values
// guarantees many ties in a column of 100,000 rows.
std::vector<VariableData> MakeColumn(Column kind, int n, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<VariableData> keys;
    keys.reserve(static_cast<std::size_t>(n));
    char text[32];
    for (int i = 0; i < n; ++i) {
        const int v = static_cast<int>(random() % 1000);
        switch (kind) {
            case Column::kNumbersWithTies:
                keys.emplace_back(v);
                break;
            case Column::kTexts:
                std::snprintf(text, sizeof text, "server-%05u",
                              static_cast<unsigned>(random() % 50000));
                keys.emplace_back(text);
                break;
            case Column::kMixed:
                // The remainder picks the type of key, so one column mixes empty keys, texts,
                // doubles, single bytes and integers. For example v = 127 leaves 1 and gives
                // "state 7", the same text as v = 7, so ties occur within a type too.
                switch (v % 6) {
                    case 0:
                        keys.emplace_back();
                        break;
                    case 1:
                        std::snprintf(text, sizeof text, "state %d", v % 40);
                        keys.emplace_back(text);
                        break;
                    case 2:
                        // Only v == 2 gives the NaN, about one row in a thousand. A NaN is neither
                        // less than nor greater than a number under the built-in operators, so the
                        // comparison has to place it by some rule of its own. Other values become
                        // quarters: v = 8 gives 2.0.
                        keys.emplace_back(v == 2 ? std::numeric_limits<double>::quiet_NaN()
                                                 : v * 0.25);
                        break;
                    case 3: {
                        // The cast keeps the low eight bits, so v = 3 and v = 771 give the same
                        // byte and tie.
                        const std::uint8_t byte = static_cast<std::uint8_t>(v);
                        keys.emplace_back(&byte, 1);
                        break;
                    }
                    default:
                        // Remainders 4 and 5 both land here, and the integer division makes
                        // neighbours tie: 100 and 101 both give 16.
                        keys.emplace_back(v / 6);
                        break;
                }
                break;
        }
    }
    return keys;
}

const char* ColumnName(Column kind) {
    switch (kind) {
        case Column::kNumbersWithTies:
            return "numbers";
        case Column::kTexts:
            return "texts";
        default:
            return "mixed";
    }
}

// Sorts row numbers and leaves the keys untouched, so each of the five runs starts from the same
// unsorted column. Filling the index vector is part of the timed work, as the engine also has to
// produce a fresh order on each call.
double PlainStableSortMs(const std::vector<VariableData>& keys, bool descending) {
    return MedianMs(5, [&] {
        std::vector<int> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Descending swaps the arguments instead of negating the result. Negation would report
            // equal keys as less than each other, which std::stable_sort does not allow; with the
            // swap, ties keep their original row order in both directions.
            return descending ? DSSortKeyLess(keys[static_cast<std::size_t>(b)],
                                              keys[static_cast<std::size_t>(a)])
                              : DSSortKeyLess(keys[static_cast<std::size_t>(a)],
                                              keys[static_cast<std::size_t>(b)]);
        });
        benchmark::DoNotOptimize(order.data());
    });
}

// The keys are const and the order is a new result each time, so no run profits from an earlier
// one. DoNotOptimize keeps the compiler from dropping a result that nobody reads.
double FastMs(const std::vector<VariableData>& keys, bool descending) {
    return MedianMs(5, [&] {
        auto order = DSColumnSortOrder(keys, descending);
        benchmark::DoNotOptimize(order.data());
    });
}

void SortEngine() {
    for (Column kind : {Column::kNumbersWithTies, Column::kTexts, Column::kMixed}) {
        const auto keys = MakeColumn(kind, 100000, 7);
        for (bool descending : {true, false}) {
            const std::string name = std::string("column_sort_100k_") + ColumnName(kind) +
                                     (descending ? "_descending" : "_ascending");
            const double fast = FastMs(keys, descending);
            // The exact order may cost a few plain sorts, never the passes' n^2.
            PrintTimes(name, fast, "std_stable_sort", PlainStableSortMs(keys, descending), 8.0);
            // The same case name carries two goals, told apart by the peer: at most 8 times the
            // plain stable sort, and at most 300 ms outright.
            PrintGoal(name, fast, 300.0);
        }
    }
    // Against the passes themselves, where they still finish.
    for (Column kind : {Column::kNumbersWithTies, Column::kMixed}) {
        // The passes grow with the square of the row count, so 100,000 rows would cost about 2500
        // times as much as these 2000.
        const auto keys = MakeColumn(kind, 2000, 11);
        for (bool descending : {true, false}) {
            const double passes = MedianMs(3, [&] {
                auto order = DSBubbleSortPasses(2000, [&](int a, int b) {
                    const bool less = DSSortKeyLess(keys[static_cast<std::size_t>(a)],
                                                    keys[static_cast<std::size_t>(b)]);
                    // For equal keys this answers false when descending and true when ascending,
                    // so ties are treated differently in the two directions. That also means it is
                    // no strict ordering, and it must not be handed to a standard sort.
                    return descending ? less : !less;
                });
                benchmark::DoNotOptimize(order.data());
            });
            const std::string name = std::string("column_sort_2k_") + ColumnName(kind) +
                                     (descending ? "_descending" : "_ascending");
            // The engine sorts the same keys as the passes and may take at most a tenth of their
            // time.
            PrintTimes(name, FastMs(keys, descending), "passes", passes, 0.1);
        }
    }
    // Scaling: time per row and log2(rows) stays flat when the sort is n log n.
    for (int n : {10000, 100000, 1000000}) {
        const auto keys = MakeColumn(Column::kMixed, n, 13);
        for (bool descending : {true, false}) {
            const double ms = FastMs(keys, descending);
            // Milliseconds become nanoseconds and are divided by n log2 n. At 100,000 rows log2 is
            // about 16.6, so 10 ms works out at about 6 ns. These lines are for reading side by
            // side and set no goal.
            std::printf(
                "column_sort_scaling_%d_mixed_%s: ours %.4g ms, %.4g ns per row and log2 rows\n", n,
                descending ? "descending" : "ascending", ms,
                ms * 1e6 / (n * std::log2(static_cast<double>(n))));
        }
    }
}

// ---- the lists against Qt ---------------------------------------------------------------------

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kRows = 100000, kColumns = 10;

// Cell texts both sides show: a name column, then figures with repeats so sorts meet ties.
std::string ReportCell(int row, int column) {
    // Unsigned arithmetic wraps by definition, so the products scatter the values without
    // undefined behaviour and depend on nothing but row and column. Row 0, column 1 gives 40503,
    // which becomes "host-611"; row 0, column 2 gives 81006, which becomes "8". Column 1 has at
    // most 9973 different names, so 100,000 rows are sure to tie when it is sorted.
    const unsigned mix =
        static_cast<unsigned>(row) * 2654435761u + static_cast<unsigned>(column) * 40503u;
    switch (column) {
        case 0:
            return "device-" + std::to_string(row);
        case 1:
            return "host-" + std::to_string(mix % 9973);
        default:
            return std::to_string(mix % 1000 + column);
    }
}

std::string StatisticCell(int row, int column) {
    if (column == 0) return "monitor-" + std::to_string(row);
    const unsigned mix =
        static_cast<unsigned>(row) * 2246822519u + static_cast<unsigned>(column) * 3266489917u;
    // Odd columns hold plain figures from 0 to 499 and even ones percentages from 0% to 99%, so
    // each column repeats its values many times.
    return column % 2 ? std::to_string(mix % 500) : std::to_string(mix % 100) + "%";
}

// ---- our side ---------------------------------------------------------------------------------

// The skin started as a program starts it, on a headless desktop of the lists' size.
struct SkinSession : tarvex_bench::SkinSession {
    // The extra 100 pixels each way make the desktop 2020 by 1180, so a full-size host window
    // placed at the origin fits on it whole.
    SkinSession() : tarvex_bench::SkinSession("skin_lists_bench", kWidth + 100, kHeight + 100) {}
};

// The top-level window the controls live in.
class Host : public CWnd {
public:
    // The window has no parent and is visible at once. WS_CLIPCHILDREN keeps its own painting out
    // of the area its controls cover, which would otherwise be drawn twice. Callers destroy the
    // control first and the host after it.
    BOOL Make(int width, int height) {
        return CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                        height, nullptr, nullptr);
    }
};

// The frame times of a scrolled list at one position: a repaint, a wheel notch down and back,
// a page down and back, a thumb drag to the position; the slowest kind's median.
struct ListDriver {
    // Both pointers are borrowed, so the list and its bar must outlive the driver. The redraw is a
    // callback because the lists and the tree force a repaint by different calls.
    CWnd* list;
    CDSScrollBar* bar;
    std::function<void()> redraw;
};

double FrameAt(SkinSession& s, const ListDriver& d, double fraction) {
    auto thumbTo = [&](int pos) {
        // The position goes to the bar before the message is sent, because the message itself
        // carries 0 in its position word. That word has only 16 bits and could not hold a position
        // beyond 65535.
        d.bar->SetScrollPos(pos, FALSE);
        d.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                            reinterpret_cast<LPARAM>(d.bar->m_hWnd));
        s.Pump();
    };
    // The last useful position is one page short of the maximum: a range of 0 to 1000 with a page
    // of 50 gives 950, and a fraction of 0.5 then lands on 475. When the page is larger than the
    // range, the max keeps high at low, so every fraction maps to the start.
    const int low = d.bar->m_nMin, high = std::max(low, d.bar->m_nMax - d.bar->m_nPage);
    const int pos = low + static_cast<int>((high - low) * fraction);
    thumbTo(pos);
    // At the end there is nothing further down to scroll to, so the steps below go up first and
    // then back.
    const bool atEnd = fraction >= 1.0;
    double worst = 0;
    worst = std::max(worst, MedianMs(7, [&] {
                         d.redraw();
                         s.Pump();
                     }));
    // One counter runs on through the wheel, page and thumb steps without a reset. Even turns move
    // away from the position and odd turns move back, so the list keeps moving to and fro instead
    // of drifting off.
    int turn = 0;
    worst = std::max(worst, MedianMs(7, [&] {
                         const short delta =
                             static_cast<short>(((turn++ % 2 == 0) != atEnd) ? -120 : 120);
                         // The delta travels as an unsigned high word: -120, one notch down, is
                         // sent as 65416 and reads as -120 again once taken as a signed 16-bit
                         // value. The point given is the middle of the list.
                         d.list->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                                             MAKELPARAM(kWidth / 2, kHeight / 2));
                         s.Pump();
                     }));
    worst = std::max(worst, MedianMs(7, [&] {
                         const UINT code = ((turn++ % 2 == 0) != atEnd) ? SB_PAGEDOWN : SB_PAGEUP;
                         d.list->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0),
                                             reinterpret_cast<LPARAM>(d.bar->m_hWnd));
                         s.Pump();
                     }));
    // Alternating between pos and a place 40 units off means that consecutive drags have different
    // targets, so each has a scroll to carry out. A repeated drag to the same place could measure
    // almost nothing.
    worst = std::max(worst,
                     MedianMs(7, [&] { thumbTo(pos + ((turn++ % 2) ? 0 : (atEnd ? -40 : 40))); }));
    return worst;
}

struct OurListTimes {
    double fill = 0, frameTop = 0, frameMiddle = 0, frameEnd = 0, sortDescending = 0,
           sortAscending = 0, deleteAll = 0;
};

// What both lists are timed on once filled: frames at the top, middle and end, a sort by
// column 1 each way, and emptying.
template <typename List>
void MeasureFilledList(SkinSession& s, List& list, OurListTimes& t) {
    // The order of steps matters. The frames need the full list, the sorts reorder it, and
    // DeleteAllItems empties it, so it comes last.
    const ListDriver driver{&list, &list.VertBar(), [&] { list.Redraw(); }};
    t.frameTop = FrameAt(s, driver, 0);
    t.frameMiddle = FrameAt(s, driver, 0.5);
    t.frameEnd = FrameAt(s, driver, 1.0);
    auto start = Clock::now();
    // Each sort is timed once and not as a median, because it changes the list it works on. The
    // ascending sort below therefore starts from the order this one leaves. Pump is inside the
    // timed span, so the messages a sort leaves waiting count towards it.
    list.SortByColumn(1, true);
    s.Pump();
    t.sortDescending = MillisecondsSince(start);
    start = Clock::now();
    list.SortByColumn(1, false);
    s.Pump();
    t.sortAscending = MillisecondsSince(start);
    start = Clock::now();
    list.DeleteAllItems();
    s.Pump();
    t.deleteAll = MillisecondsSince(start);
}

// The statistic list: a title row, then `rows` rows of texts with their sort values.
OurListTimes MeasureStatisticList(SkinSession& s, int rows) {
    OurListTimes t;
    Host host;
    host.Make(kWidth, kHeight);
    // The class has to be registered before Create names it.
    CDSStatisticList::RegisterDSStatisticClass();
    CDSStatisticList list;
    list.Create("ClassDSStatistic", "",
                WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SHOWSELALWAYS |
                    LVS_OWNERDRAWFIXED,
                CRect(0, 0, kWidth, kHeight), &host, 40);
    // Creation messages are handled before the clock starts, so the fill time covers only columns,
    // rows and the first redraw.
    s.Pump();
    auto start = Clock::now();
    for (int c = 0; c < kColumns; ++c) {
        list.InsertColumn(("column " + std::to_string(c)).c_str(), c, HDF_CENTER,
                          kWidth / kColumns - 2);
    }
    // The title row takes index 0, which is why the data rows are numbered from 1 up to and
    // including rows.
    list.InsertItem("Monitor", 0, 0xFFFFFFFF);
    for (int r = 1; r <= rows; ++r) {
        list.InsertItem(StatisticCell(r, 0).c_str(), r, 0xFFFFFFFF);
        for (int c = 1; c < kColumns; ++c) {
            const std::string text = StatisticCell(r, c);
            list.SetCellText(r, c, text.c_str());
            // atoi stops at the first character that is not a digit, so "57%" sorts as the number
            // 57. Column 0 holds names and is left without a sort value.
            list.SetCellSortValue(r, c, vorn::VariableData(std::atoi(text.c_str())));
        }
    }
    list.Redraw();
    s.Pump();
    t.fill = MillisecondsSince(start);
    MeasureFilledList(s, list, t);
    list.DestroyWindow();
    host.DestroyWindow();
    s.Pump();
    return t;
}

// The report list: `rows` rows of texts, each cell's text also its sort value.
OurListTimes MeasureReportList(SkinSession& s, int rows) {
    OurListTimes t;
    Host host;
    host.Make(kWidth, kHeight);
    CDSListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                CRect(0, 0, kWidth, kHeight), &host, 40);
    s.Pump();
    auto start = Clock::now();
    for (int c = 0; c < kColumns; ++c) {
        list.InsertColumn(c, ("column " + std::to_string(c)).c_str(), LVCFMT_LEFT,
                          kWidth / kColumns - 2);
        // Sorting is switched on column by column; the measurement later sorts by column 1.
        list.EnableColumnSort(c);
    }
    for (int r = 0; r < rows; ++r) {
        list.InsertItem(r, ReportCell(r, 0).c_str());
        // The loop starts at 0 because column 0 needs a sort value as well, but its text was
        // already set by InsertItem. Building the texts counts towards the fill time.
        for (int c = 0; c < kColumns; ++c) {
            const std::string text = ReportCell(r, c);
            if (c > 0) list.SetItemText(r, c, text.c_str());
            list.SetCellSortValue(r, c, vorn::VariableData(text.c_str()));
        }
    }
    list.Redraw();
    s.Pump();
    t.fill = MillisecondsSince(start);
    MeasureFilledList(s, list, t);
    list.DestroyWindow();
    host.DestroyWindow();
    s.Pump();
    return t;
}

struct OurTreeTimes {
    double build = 0, frameTop = 0, frameMiddle = 0, frameEnd = 0, collapse = 0, expand = 0,
           hitTest = 0;
};

// groups x children, built by AddItem and expanded whole; then a branch of branchChildren.
OurTreeTimes MeasureTree(SkinSession& s, int groups, int children, int branchChildren) {
    using Node = CDSTreeCtrl::Node;
    OurTreeTimes t;
    Host host;
    host.Make(kWidth, kHeight);
    CDSTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 41);
    s.Pump();
    auto start = Clock::now();
    for (int g = 0; g < groups; ++g) {
        // The returned node is the parent for the children added below it. With 1000 groups of 100
        // the tree holds 101,000 nodes.
        Node* group =
            tree.AddItem(nullptr, ("Group " + std::to_string(g)).c_str(), "", "", nullptr);
        for (int c = 0; c < children; ++c) {
            tree.AddItem(group, ("Device " + std::to_string(g) + "." + std::to_string(c)).c_str(),
                         "", "", nullptr);
        }
    }
    tree.Expand(nullptr, 3);
    s.Pump();
    t.build = MillisecondsSince(start);
    // Invalidate only marks the area, and UpdateWindow then paints it before returning, so the
    // paint falls within the timed call. FALSE skips erasing the background first.
    const ListDriver driver{&tree, &tree.VertBar(), [&] {
                                tree.Invalidate(FALSE);
                                tree.UpdateWindow();
                            }};
    t.frameTop = FrameAt(s, driver, 0);
    t.frameMiddle = FrameAt(s, driver, 0.5);
    t.frameEnd = FrameAt(s, driver, 1.0);

    // The large branch is added only after the frames are timed, so they show the tree without it.
    // It is opened and pumped off the clock, so that the collapse starts from a fully shown
    // branch.
    Node* branch = tree.AddItem(nullptr, "Large group", "", "", nullptr);
    for (int c = 0; c < branchChildren; ++c) {
        tree.AddItem(branch, ("Member " + std::to_string(c)).c_str(), "", "", nullptr);
    }
    tree.Expand(branch, 2);
    s.Pump();
    start = Clock::now();
    // Code 1 closes the branch and code 2 opens it again, each timed together with the messages
    // that follow.
    tree.Expand(branch, 1);
    s.Pump();
    t.collapse = MillisecondsSince(start);
    start = Clock::now();
    tree.Expand(branch, 2);
    s.Pump();
    t.expand = MillisecondsSince(start);

    // The move's own handling: the hit test and the hot item it marks (the repaint it asks for
    // comes later, as Qt's does).
    constexpr int kMoves = 2000;
    start = Clock::now();
    for (int i = 0; i < kMoves; ++i) {
        // SendMessage returns only once the move has been handled, so the loop measures the
        // handler itself. Each move goes 7 pixels further down and wraps at 1080 (i = 154 gives
        // 1078, i = 155 gives 5), so successive moves seldom stay on the same spot.
        tree.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40 + i % 100, (i * 7) % kHeight));
    }
    // This is the mean of 2000 moves, since a single one is too short to time well. The clock
    // stops before Pump.
    t.hitTest = MillisecondsSince(start) / kMoves;
    s.Pump();
    tree.DestroyWindow();
    host.DestroyWindow();
    s.Pump();
    return t;
}

struct OurComboTimes {
    double fill = 0, open = 0, filter = 0;
};

// The caller owns the returned combo. It is a child of host, so it should be held in a variable
// declared after host, which is then destroyed first. The filter is switched on before the window
// is created.
CDSComboBox* MakeCombo(Host& host) {
    auto* combo = new CDSComboBox(CDSComboBox::Form::kConsole);
    combo->m_bFilter = 1;
    combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 250, 32), &host, 31);
    return combo;
}

// The press goes through the display as a mouse click, so the whole input path is covered. The
// display takes screen coordinates, hence the conversion of the button's centre. The button
// toggles: the first call opens the list and the next closes it.
void ClickDropButton(SkinSession& s, CDSComboBox& combo) {
    const RECT b = combo.GetButtonRect();
    POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    ::ClientToScreen(combo.m_hWnd, &p);
    s.display->Click(p.x, p.y);
    s.Pump();
}

OurComboTimes MeasureCombo(SkinSession& s, int count) {
    // "ab" occurs in three of the five endings, so 6000 of 10,000 items contain the typed text and
    // 4000 do not.
    static const char* const kinds[] = {"abc", "xab", "bcd", "cab", "dxy"};
    OurComboTimes t;
    Host host;
    host.Make(800, 600);
    std::unique_ptr<CDSComboBox> combo(MakeCombo(host));
    s.Pump();
    auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        combo->AddString(("Server " + std::to_string(i) + " " + kinds[i % 5]).c_str());
    }
    s.Pump();
    t.fill = MillisecondsSince(start);
    start = Clock::now();
    ClickDropButton(s, *combo);
    t.open = MillisecondsSince(start);
    ClickDropButton(s, *combo);  // closes
    // Typed keys go to the window with the focus, so the edit field must have it first.
    combo->GetEdit()->SetFocus();
    s.Pump();
    // The first letter is typed off the clock; the timed keystroke is the second, which narrows a
    // filter already in use.
    s.display->TypeText("a");
    s.Pump();
    start = Clock::now();
    s.display->TypeText("b");
    s.Pump();
    t.filter = MillisecondsSince(start);
    combo->DestroyWindow();
    host.DestroyWindow();
    s.Pump();
    return t;
}

double ResidentMB() {
    long pages = 0, resident = 0;
    // The second field of statm is the resident size in pages, so 2560 pages of 4096 bytes come to
    // 10 MB. If the file cannot be opened or parsed, the result is 0.
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Resident growth from an empty host window to the combo of `count` items filled and opened, in
// a child process that starts the skin itself; call before this process starts it. Negative
// when the child failed.
double MeasureComboMemory(int count) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double grown = -1;
        {
            SkinSession s;
            Host host;
            host.Make(800, 600);
            s.Pump();
            // The baseline is taken with the skin running and the host shown, so their memory is
            // not charged to the combo.
            const double before = ResidentMB();
            std::unique_ptr<CDSComboBox> combo(MakeCombo(host));
            for (int i = 0; i < count; ++i) {
                combo->AddString(("Server " + std::to_string(i) + " abc").c_str());
            }
            s.Pump();
            ClickDropButton(s, *combo);
            // Read while the list is still open, so the popup's memory is included.
            grown = ResidentMB() - before;
        }
        const ssize_t written = write(fds[1], &grown, sizeof grown);
        // _exit skips the exit handlers and stdio flushing inherited from the parent, so nothing
        // of the parent's is run or printed a second time.
        _exit(written == sizeof grown ? 0 : 1);
    }
    // The parent must close its own write end. Otherwise a child that dies without writing would
    // leave the read below waiting forever instead of meeting end of file.
    close(fds[1]);
    double grown = -1;
    if (pid > 0) {
        if (read(fds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
        int status = 0;
        // Waiting also reaps the child. A figure counts only if the child exited normally with
        // status 0.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) grown = -1;
    }
    close(fds[0]);
    return grown;
}

// One list's lines: against Qt, against the goals, and each frame against the same frame of a
// 100-row list. Without our side (null) Qt's figures stand alone.
void PrintList(const char* list, const OurListTimes* ours, const OurListTimes* ours100,
               const skin_lists_peer::TableTimes& qt) {
    const std::string p = std::string(list) + "_100k_";
    struct Line {
        const char* step;
        // Pointers to members let one table drive both sides; a new step needs a field in both
        // structs and a line here.
        double OurListTimes::*mine;
        double skin_lists_peer::TableTimes::*theirs;
        double goalMs;
    };
    const Line lines[] = {
        {"fill", &OurListTimes::fill, &skin_lists_peer::TableTimes::fill, 1000},
        {"frame_top", &OurListTimes::frameTop, &skin_lists_peer::TableTimes::frameTop, 16},
        {"frame_middle", &OurListTimes::frameMiddle, &skin_lists_peer::TableTimes::frameMiddle, 16},
        {"frame_end", &OurListTimes::frameEnd, &skin_lists_peer::TableTimes::frameEnd, 16},
        {"sort_descending", &OurListTimes::sortDescending,
         &skin_lists_peer::TableTimes::sortDescending, 300},
        {"sort_ascending", &OurListTimes::sortAscending,
         &skin_lists_peer::TableTimes::sortAscending, 300},
        {"delete_all", &OurListTimes::deleteAll, &skin_lists_peer::TableTimes::deleteAll, 100},
    };
    for (const Line& line : lines) {
        const std::string name = p + line.step;
        if (ours == nullptr) {
            PrintPeerOnly(name, qt.*line.theirs);
            continue;
        }
        PrintTimes(name, ours->*line.mine, "qt5", qt.*line.theirs);
        PrintGoal(name, ours->*line.mine, line.goalMs);
        // The 16 ms goal is what marks a line as a frame. Giving another step that goal, or a
        // frame a different one, changes which lines are compared with the 100-row list. The 1.10
        // allows 4.4 ms where the short list takes 4 ms.
        if (ours100 != nullptr && line.goalMs == 16) {
            PrintTimes(name, ours->*line.mine, "100_rows", ours100->*line.mine, 1.10);
        }
    }
}

void ReportPart(SkinSession& s) {
    const OurListTimes report = MeasureReportList(s, kRows);
    const OurListTimes report100 = MeasureReportList(s, 100);
    PrintList("report_list", &report, &report100,
              skin_lists_peer::MeasureTable(kRows, kColumns, kWidth, kHeight, ReportCell));
}

void StatisticPart(SkinSession& s) {
    const OurListTimes statistic = MeasureStatisticList(s, kRows);
    const OurListTimes statistic100 = MeasureStatisticList(s, 100);
    PrintList("statistic_list", &statistic, &statistic100,
              skin_lists_peer::MeasureTable(kRows, kColumns, kWidth, kHeight, StatisticCell));
}

void TreePart(SkinSession& s) {
    const OurTreeTimes tree = MeasureTree(s, 1000, 100, 10000);
    // The peer gets the same counts of groups, children and branch items, so the ratios compare
    // equal trees.
    const auto qtTree = skin_lists_peer::MeasureTree(1000, 100, 10000, kWidth, kHeight);
    struct TreeLine {
        const char* name;
        double mine, theirs, goalMs;
    };
    const TreeLine treeLines[] = {
        {"tree_100k_build_expanded", tree.build, qtTree.build, 1000},
        {"tree_100k_frame_top", tree.frameTop, qtTree.frameTop, 16},
        {"tree_100k_frame_middle", tree.frameMiddle, qtTree.frameMiddle, 16},
        {"tree_100k_frame_end", tree.frameEnd, qtTree.frameEnd, 16},
        {"tree_10k_branch_collapse", tree.collapse, qtTree.collapse, 50},
        {"tree_10k_branch_expand", tree.expand, qtTree.expand, 50},
        {"tree_100k_hit_test", tree.hitTest, qtTree.hitTest, 1},
    };
    for (const TreeLine& line : treeLines) {
        PrintTimes(line.name, line.mine, "qt5", line.theirs);
        PrintGoal(line.name, line.mine, line.goalMs);
    }
}

void ComboPart(SkinSession& s, double ourMemory, double qtMemory) {
    const OurComboTimes combo = MeasureCombo(s, 10000);
    const auto qtCombo = skin_lists_peer::MeasureCombo(10000, 800, 600);
    PrintTimes("combo_10k_fill", combo.fill, "qt5", qtCombo.fill);
    PrintGoal("combo_10k_fill", combo.fill, 200);
    PrintTimes("combo_10k_open", combo.open, "qt5", qtCombo.open);
    PrintGoal("combo_10k_open", combo.open, 16);
    PrintTimes("combo_10k_filter_keystroke", combo.filter, "qt5", qtCombo.filter);
    PrintGoal("combo_10k_filter_keystroke", combo.filter, 16);
    tarvex_bench::PrintComparison("combo_10k_memory", ourMemory, "MB", "qt5", qtMemory, "MB");
    // Goal and line are written out here because PrintGoal labels its figures as ms. The goal is
    // set after the Qt comparison and applies only to the 64 MB line.
    tarvex_bench::SetGoal("combo_10k_memory", "goal", 1.0, true);
    tarvex_bench::PrintComparison("combo_10k_memory", ourMemory, "MB", "goal", 64, "MB");
}

void Lists() {
    // Memory first, in child processes that start from nothing.
    const double ourComboMemory = Wanted("combo") ? MeasureComboMemory(10000) : 0;
    // Both memory figures are taken before Qt and the skin start in this process. A fork copies
    // only the calling thread and hands the child all the memory already in use, so a toolkit
    // started earlier would spoil the measurement.
    const double qtComboMemory =
        Wanted("combo") ? skin_lists_peer::MeasureComboMemory(10000, 800, 600) : 0;
    if (!skin_lists_peer::Start()) {
        std::printf("skin_lists_bench: Qt did not start on the offscreen platform\n");
        return;
    }
    // The session lives until Lists returns, so it is gone before main stops Qt.
    SkinSession s;
    if (Wanted("report")) ReportPart(s);
    if (Wanted("statistic")) StatisticPart(s);
    if (Wanted("tree")) TreePart(s);
    if (Wanted("combo")) ComboPart(s, ourComboMemory, qtComboMemory);
}

}  // namespace

int main(int argc, char** argv) {
    // The flag is taken out of the arguments first, so that argv[1] below is the part's name and
    // not the flag.
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    // Line buffering sends each figure out as soon as it is complete, even into a pipe, and leaves
    // no finished lines in the buffer for a forked child to inherit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1) g_only = argv[1];
    if (Wanted("sort")) SortEngine();
    Lists();
    skin_lists_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
