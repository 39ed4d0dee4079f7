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

#include "bench_compare.h"
#include "skin/controls/ds_sort_order.h"
#include "skin_lists_peer.h"

namespace {

using Clock = std::chrono::steady_clock;
using vorn::VariableData;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median of `runs` timed calls of work().
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        ms.push_back(MillisecondsSince(start));
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A time against a peer's or a goal's; the goal (when set) bounds the ratio from above.
void PrintTimes(const std::string& name, double ours, const std::string& peer, double theirs,
                double goalRatio = 0) {
    if (goalRatio > 0) tarvex_bench::SetGoal(name, peer, goalRatio, true);
    tarvex_bench::PrintComparison(name, ours, "ms", peer, theirs, "ms");
}

void PrintGoal(const std::string& name, double ours, double goalMs) {
    PrintTimes(name, ours, "goal", goalMs, 1.0);
}

void PrintPeerOnly(const std::string& name, double theirs) {
    std::printf("%s: qt5 %.4g ms\n", name.c_str(), theirs);
}

// ---- the column sort engine -------------------------------------------------------------------

enum class Column { kNumbersWithTies, kTexts, kMixed };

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
                switch (v % 6) {
                    case 0:
                        keys.emplace_back();
                        break;
                    case 1:
                        std::snprintf(text, sizeof text, "state %d", v % 40);
                        keys.emplace_back(text);
                        break;
                    case 2:
                        keys.emplace_back(v == 2 ? std::numeric_limits<double>::quiet_NaN()
                                                 : v * 0.25);
                        break;
                    case 3: {
                        const std::uint8_t byte = static_cast<std::uint8_t>(v);
                        keys.emplace_back(&byte, 1);
                        break;
                    }
                    default:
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

double PlainStableSortMs(const std::vector<VariableData>& keys, bool descending) {
    return MedianMs(5, [&] {
        std::vector<int> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return descending ? DSSortKeyLess(keys[static_cast<std::size_t>(b)],
                                              keys[static_cast<std::size_t>(a)])
                              : DSSortKeyLess(keys[static_cast<std::size_t>(a)],
                                              keys[static_cast<std::size_t>(b)]);
        });
        benchmark::DoNotOptimize(order.data());
    });
}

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
            PrintGoal(name, fast, 300.0);
        }
    }
    // Against the passes themselves, where they still finish.
    for (Column kind : {Column::kNumbersWithTies, Column::kMixed}) {
        const auto keys = MakeColumn(kind, 2000, 11);
        for (bool descending : {true, false}) {
            const double passes = MedianMs(3, [&] {
                auto order = DSBubbleSortPasses(2000, [&](int a, int b) {
                    const bool less = DSSortKeyLess(keys[static_cast<std::size_t>(a)],
                                                    keys[static_cast<std::size_t>(b)]);
                    return descending ? less : !less;
                });
                benchmark::DoNotOptimize(order.data());
            });
            const std::string name = std::string("column_sort_2k_") + ColumnName(kind) +
                                     (descending ? "_descending" : "_ascending");
            PrintTimes(name, FastMs(keys, descending), "passes", passes, 0.1);
        }
    }
    // Scaling: time per row and log2(rows) stays flat when the sort is n log n.
    for (int n : {10000, 100000, 1000000}) {
        const auto keys = MakeColumn(Column::kMixed, n, 13);
        for (bool descending : {true, false}) {
            const double ms = FastMs(keys, descending);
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
    return column % 2 ? std::to_string(mix % 500) : std::to_string(mix % 100) + "%";
}

void PrintTablePeer(const char* list, const skin_lists_peer::TableTimes& t,
                    const skin_lists_peer::TableTimes& small) {
    const std::string p = std::string(list) + "_100k_";
    PrintPeerOnly(p + "fill", t.fill);
    PrintPeerOnly(p + "frame_top", t.frameTop);
    PrintPeerOnly(p + "frame_middle", t.frameMiddle);
    PrintPeerOnly(p + "frame_end", t.frameEnd);
    PrintPeerOnly(std::string(list) + "_100_rows_frame", small.frameMiddle);
    PrintPeerOnly(p + "sort_descending", t.sortDescending);
    PrintPeerOnly(p + "sort_ascending", t.sortAscending);
    PrintPeerOnly(p + "delete_all", t.deleteAll);
}

void Lists() {
    const double comboMemory = skin_lists_peer::MeasureComboMemory(10000, 800, 600);
    if (!skin_lists_peer::Start()) {
        std::printf("skin_lists_bench: Qt did not start on the offscreen platform\n");
        return;
    }
    PrintTablePeer("report_list",
                   skin_lists_peer::MeasureTable(kRows, kColumns, kWidth, kHeight, ReportCell),
                   skin_lists_peer::MeasureTable(100, kColumns, kWidth, kHeight, ReportCell));
    PrintTablePeer("statistic_list",
                   skin_lists_peer::MeasureTable(kRows, kColumns, kWidth, kHeight, StatisticCell),
                   skin_lists_peer::MeasureTable(100, kColumns, kWidth, kHeight, StatisticCell));

    const auto tree = skin_lists_peer::MeasureTree(1000, 100, 10000, kWidth, kHeight);
    PrintPeerOnly("tree_100k_build_expanded", tree.build);
    PrintPeerOnly("tree_100k_frame_top", tree.frameTop);
    PrintPeerOnly("tree_100k_frame_middle", tree.frameMiddle);
    PrintPeerOnly("tree_100k_frame_end", tree.frameEnd);
    PrintPeerOnly("tree_10k_branch_collapse", tree.collapse);
    PrintPeerOnly("tree_10k_branch_expand", tree.expand);
    PrintPeerOnly("tree_100k_hit_test", tree.hitTest);

    const auto combo = skin_lists_peer::MeasureCombo(10000, 800, 600);
    PrintPeerOnly("combo_10k_fill", combo.fill);
    PrintPeerOnly("combo_10k_open", combo.open);
    PrintPeerOnly("combo_10k_filter_keystroke", combo.filter);
    std::printf("combo_10k_memory: qt5 %.4g MB\n", comboMemory);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SortEngine();
    Lists();
    skin_lists_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
