// Column sort orders: the fast order against a literal run of the bubble-sort passes on random
// columns of mixed kinds, ties, empty values, NaN and blocks, plus a few orders worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "skin/controls/ds_sort_order.h"

namespace {

using vorn::VariableData;

VariableData Empty() { return VariableData(); }
VariableData Block(std::uint8_t byte) { return VariableData(&byte, 1); }
VariableData Nan() { return VariableData(std::numeric_limits<double>::quiet_NaN()); }

// One key as the reference compares it, read out of the VariableData once so that the passes
// (quadratic in the rows) compare plain fields.
struct ReferenceKey {
    int type = VariableData::kEmpty;
    std::int64_t whole = 0;  // int, 64-bit int and short values
    double real = 0;
    std::string_view text;
};

ReferenceKey ReadKey(const VariableData& key) {
    ReferenceKey out;
    out.type = key.GetType();
    switch (out.type) {
        case VariableData::kString:
            out.text = key.GetString();
            break;
        case VariableData::kInt:
            out.whole = key.GetInt();
            break;
        case VariableData::kInt64:
            out.whole = key.GetInt64();
            break;
        case VariableData::kShort:
            out.whole = key.GetShort();
            break;
        case VariableData::kDouble:
            out.real = key.GetDouble();
            break;
        default:
            break;
    }
    return out;
}

// The key order spelled out on its own: two empty values are less, other tags never compare.
bool ReferenceLess(const ReferenceKey& a, const ReferenceKey& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case VariableData::kEmpty:
            return true;
        case VariableData::kString:
            return a.text < b.text;
        case VariableData::kInt:
        case VariableData::kInt64:
        case VariableData::kShort:
            return a.whole < b.whole;
        case VariableData::kDouble:
            return a.real < b.real;
        default:
            return false;  // blocks
    }
}

// The passes as a list sorts its rows, written out on the rows' indices (the keys stay where
// they are, so an exchange moves two ints).
std::vector<int> ReferenceOrder(const std::vector<VariableData>& keys, bool descending) {
    std::vector<ReferenceKey> read;
    for (const VariableData& key : keys) read.push_back(ReadKey(key));
    const ReferenceKey* key = read.data();
    std::vector<int> order;
    for (std::size_t i = 0; i < keys.size(); ++i) order.push_back(static_cast<int>(i));
    int* rows = order.data();
    const int n = static_cast<int>(order.size());
    for (int bound = n - 1; bound >= 1; --bound) {
        bool exchanged = false;
        for (int j = 0; j < bound; ++j) {
            const bool less = ReferenceLess(key[rows[j]], key[rows[j + 1]]);
            if (descending ? less : !less) {
                const int row = rows[j];
                rows[j] = rows[j + 1];
                rows[j + 1] = row;
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    return order;
}

// A random column: kinds drawn from `kinds` (0 empty, 1 text, 2 int, 3 double with NaN,
// 4 block, 5 64-bit int, 6 short), values from a small range so ties are common.
std::vector<VariableData> RandomColumn(std::mt19937& random, int n, const std::vector<int>& kinds,
                                       int range) {
    std::vector<VariableData> keys;
    std::uniform_int_distribution<int> pickKind(0, static_cast<int>(kinds.size()) - 1);
    std::uniform_int_distribution<int> pickValue(0, range - 1);
    for (int i = 0; i < n; ++i) {
        const int v = pickValue(random);
        switch (kinds[static_cast<std::size_t>(pickKind(random))]) {
            case 0:
                keys.push_back(Empty());
                break;
            case 1:
                keys.emplace_back(std::string(1 + v % 3, static_cast<char>('a' + v)).c_str());
                break;
            case 2:
                keys.emplace_back(v - range / 2);
                break;
            case 3:
                keys.push_back(v == 0 ? Nan() : VariableData(v * 0.5));
                break;
            case 4:
                keys.push_back(Block(static_cast<std::uint8_t>(v)));
                break;
            case 5:
                keys.emplace_back(static_cast<std::int64_t>(v) << 33);
                break;
            default:
                keys.emplace_back(static_cast<short>(-v));
                break;
        }
    }
    return keys;
}

TEST(SortOrderTest, HandWorkedOrders) {
    const VariableData a("a"), b("b");
    struct Case {
        const char* what;
        std::vector<VariableData> keys;
        bool descending;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, true, {}},
        {"one row", {VariableData(4)}, false, {0}},
        {"descending numbers",
         {VariableData(1), VariableData(3), VariableData(2)},
         true,
         {1, 2, 0}},
        {"descending keeps equal rows",
         {VariableData(2), VariableData(2), VariableData(1)},
         true,
         {0, 1, 2}},
        {"ascending trades equal rows", {VariableData(5), VariableData(5)}, false, {1, 0}},
        {"ascending sorted pair stays", {a, b}, false, {0, 1}},
        {"ascending texts", {b, a, b}, false, {1, 2, 0}},
        {"two empty values trade descending", {Empty(), Empty()}, true, {1, 0}},
        {"three empty values reverse", {Empty(), Empty(), Empty()}, true, {2, 1, 0}},
        {"empty values stay ascending", {Empty(), Empty(), Empty()}, false, {0, 1, 2}},
        {"other tags never less: descending keeps",
         {VariableData(1), a, VariableData(2)},
         true,
         {0, 1, 2}},
        {"a text between numbers trades at each ascending pass",
         {VariableData(1), a, VariableData(2)},
         false,
         {0, 1, 2}},
        {"a number before a text trades ascending", {VariableData(1), a}, false, {1, 0}},
        {"NaN never less: descending keeps", {Nan(), VariableData(1.0), Nan()}, true, {0, 1, 2}},
        {"blocks trade ascending", {Block(1), Block(2)}, false, {1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DSColumnSortOrder(c.keys, c.descending), c.order) << c.what;
        EXPECT_EQ(ReferenceOrder(c.keys, c.descending), c.order) << c.what;
    }
}

TEST(SortOrderTest, ColumnOrderIsThePassesOrderOnRandomColumns) {
    struct Mix {
        const char* what;
        std::vector<int> kinds;
        int range;
    };
    const std::vector<Mix> mixes = {
        {"numbers with ties", {2}, 5},
        {"texts", {1}, 6},
        {"numbers and empty values", {0, 2}, 4},
        {"empty values only", {0}, 1},
        {"doubles with NaN", {3}, 4},
        {"blocks and numbers", {4, 2}, 3},
        {"every kind", {0, 1, 2, 3, 4, 5, 6}, 4},
        {"every kind, few ties", {0, 1, 2, 3, 4, 5, 6}, 200},
        {"two numeric tags", {2, 6}, 3},
    };
    for (const Mix& mix : mixes) {
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            std::mt19937 random(seed);
            const int n = static_cast<int>(seed % 24);
            const auto keys = RandomColumn(random, n, mix.kinds, mix.range);
            for (bool descending : {true, false}) {
                ASSERT_EQ(DSColumnSortOrder(keys, descending), ReferenceOrder(keys, descending))
                    << mix.what << ", seed " << seed << ", n " << n
                    << (descending ? ", descending" : ", ascending");
            }
        }
        for (std::uint32_t seed = 1000; seed < 1004; ++seed) {
            std::mt19937 random(seed);
            const int n = std::uniform_int_distribution<int>(100, 2000)(random);
            const auto keys = RandomColumn(random, n, mix.kinds, mix.range);
            for (bool descending : {true, false}) {
                ASSERT_EQ(DSColumnSortOrder(keys, descending), ReferenceOrder(keys, descending))
                    << mix.what << ", seed " << seed << ", n " << n
                    << (descending ? ", descending" : ", ascending");
            }
        }
    }
}

TEST(SortOrderTest, LargeColumnsOfOneKindSortAsTheirOrderSays) {
    // Past the reach of the passes: one tag without empty values comes out a stable sort
    // descending; distinct values come out ascending; empty values alone keep their order
    // ascending; and a mixed column is still a permutation with each kind in its mirrored slots.
    constexpr int n = 50000;
    std::mt19937 random(77);
    std::vector<VariableData> ties, distinct, empties, mixed;
    std::vector<int> shuffled(n);
    for (int i = 0; i < n; ++i) shuffled[static_cast<std::size_t>(i)] = i;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    for (int i = 0; i < n; ++i) {
        ties.emplace_back(static_cast<int>(random() % 50));
        distinct.emplace_back(shuffled[static_cast<std::size_t>(i)]);
        empties.push_back(Empty());
    }
    mixed = RandomColumn(random, n, {0, 1, 2, 3, 4}, 1000);

    std::vector<int> stable(n);
    for (int i = 0; i < n; ++i) stable[static_cast<std::size_t>(i)] = i;
    std::stable_sort(stable.begin(), stable.end(), [&](int a, int b) {
        return ties[static_cast<std::size_t>(b)].GetInt() <
               ties[static_cast<std::size_t>(a)].GetInt();
    });
    EXPECT_EQ(DSColumnSortOrder(ties, true), stable);

    const auto ascending = DSColumnSortOrder(distinct, false);
    ASSERT_EQ(ascending.size(), static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        ASSERT_EQ(
            distinct[static_cast<std::size_t>(ascending[static_cast<std::size_t>(p)])].GetInt(), p);
    }

    std::vector<int> identity(n);
    for (int i = 0; i < n; ++i) identity[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(DSColumnSortOrder(empties, false), identity);

    for (bool descending : {true, false}) {
        const auto order = DSColumnSortOrder(mixed, descending);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
        std::vector<bool> seen(n, false);
        for (int p = 0; p < n; ++p) {
            const int row = order[static_cast<std::size_t>(p)];
            ASSERT_TRUE(row >= 0 && row < n && !seen[static_cast<std::size_t>(row)]);
            seen[static_cast<std::size_t>(row)] = true;
            // Descending keeps every tag in place; ascending mirrors the tags.
            const int source = descending ? p : n - 1 - p;
            ASSERT_EQ(mixed[static_cast<std::size_t>(row)].GetType(),
                      mixed[static_cast<std::size_t>(source)].GetType())
                << "position " << p;
        }
    }
}

TEST(SortOrderTest, PassesHandTheRowsAtEachPairToTheExchange) {
    // A comparison by data outside the keys, as BubbleSortItems asks: rows sorted by a rank
    // table, the callback seeing row indices, not positions.
    const std::vector<int> rank = {3, 0, 2, 1};
    std::vector<std::pair<int, int>> calls;
    const auto order = DSBubbleSortPasses(4, [&](int first, int second) {
        calls.emplace_back(first, second);
        return rank[static_cast<std::size_t>(first)] > rank[static_cast<std::size_t>(second)];
    });
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 0}));
    // Pass 1 over bound 3 moves row 0 to the end; pass 2 over bound 2 trades 2 and 3; pass 3
    // over bound 1 finds nothing and ends the sort.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {0, 3},
                                                       {1, 2}, {2, 3}, {1, 3}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(DSBubbleSortPasses(0, [](int, int) { return true; }).empty());
    EXPECT_TRUE(DSBubbleSortPasses(-3, [](int, int) { return true; }).empty());
}

}  // namespace
