/*
 * Checks a table from id texts to values by running it beside a std::map and by holding on to
 * pointers, views and shared key copies while it grows. IdOf and ValueOf derive ids and values
 * from a number, so a test can tell what an entry must hold without storing it. The typed test
 * repeats the comparison for each value kind, and the remaining tests use int. Address stability
 * matters throughout: references from FindOrAdd and views of keys are used after further
 * additions.
 */
#include "console/core/flat_id_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// For example, 250 gives "1.SD.2.250", and -1 gives "1.SD.0.-1", an id that no test files and that
// must not be found.
std::string IdOf(int n) { return "1.SD." + std::to_string(n / 100) + "." + std::to_string(n); }

// Value kinds the table holds: a plain number, a text that owns memory, the document's kind of
// entry (two pointers).
struct TwoPointers {
    const void* first = nullptr;
    const void* second = nullptr;
    bool operator==(const TwoPointers&) const = default;
};
template <class T>
T ValueOf(int n);
template <>
int ValueOf<int>(int n) {
    // The added one keeps the value for 0 apart from a value-initialised int, so an entry that was
    // never written cannot pass for a filled one.
    return n + 1;
}
template <>
std::string ValueOf<std::string>(int n) {
    return "a value long enough to leave the small-text buffer " + std::to_string(n);
}
template <>
TwoPointers ValueOf<TwoPointers>(int n) {
    static const char base[1] = {};
    return {base + n, nullptr};
}

template <class T>
class FlatIdTableTyped : public ::testing::Test {};
using ValueKinds = ::testing::Types<int, std::string, TwoPointers>;
TYPED_TEST_SUITE(FlatIdTableTyped, ValueKinds);

// Adds ids in a shuffled order with repeats (past several index growths and chunk ends) and
// checks every lookup against a std::map after each step of 97 additions.
TYPED_TEST(FlatIdTableTyped, FindsWhatAMapFindsAcrossGrowthAndChunks) {
    FlatIdTable<TypeParam> table;
    std::map<std::string, TypeParam> model;
    std::vector<int> order;
    // Going to three times kChunkEntries fills more than one chunk. The fifth entry, n = 4, pushes
    // 2 again, so FindOrAdd also meets ids it already holds. The shuffle has a fixed seed, so a
    // failing order can be repeated.
    for (int n = 0; n < 3 * static_cast<int>(FlatIdTable<TypeParam>::kChunkEntries); ++n)
        order.push_back(n % 5 == 4 ? n / 2 : n);  // every fifth repeats an earlier id
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // The assertions return from this lambda only: a failed check ends that comparison, and the
    // additions go on.
    auto check = [&] {
        ASSERT_EQ(table.size(), model.size());
        for (const auto& [id, value] : model) {
            const TypeParam* found = table.Find(id);
            ASSERT_NE(found, nullptr) << id;
            ASSERT_EQ(*found, value) << id;
        }
        EXPECT_EQ(table.Find(IdOf(-1)), nullptr);
        EXPECT_EQ(table.Find(IdOf(99999)), nullptr);
    };
    for (std::size_t step = 0; step < order.size(); ++step) {
        const int n = order[step];
        TypeParam& value = table.FindOrAdd(IdText(IdOf(n)));
        // The map decides the branch: emplace reports true only for an id it did not hold. The
        // table must then return a fresh value, otherwise the one written earlier.
        if (model.emplace(IdOf(n), ValueOf<TypeParam>(n)).second) {
            EXPECT_EQ(value, TypeParam{}) << "a new entry starts value-initialised";
            value = ValueOf<TypeParam>(n);
        } else {
            EXPECT_EQ(value, model.at(IdOf(n))) << "a repeated id finds its entry";
        }
        // A check walks the whole map, so it runs at steps 0, 97, 194 and so on, and once more
        // after the last addition.
        if (step % 97 == 0 || step + 1 == order.size()) check();
    }
}

TEST(FlatIdTableTest, ValuesAndKeysNeverMoveWhileTheTableGrows) {
    FlatIdTable<int> table;
    std::vector<int*> values;
    std::vector<std::string_view> keys;
    for (int n = 0; n < 10; ++n) {
        values.push_back(&table.FindOrAdd(IdText(IdOf(n))));
        *values.back() = n;
    }
    // ForEach visits the oldest entry first, so keys[n] belongs to IdOf(n), and the comparison at
    // the end relies on that.
    table.ForEach([&](const IdText& key, const int&) { keys.push_back(key.view()); });
    // The holders' copies are gone: the table's keys alone keep the texts.
    for (int n = 10; n < 4 * static_cast<int>(FlatIdTable<int>::kChunkEntries); ++n)
        table.FindOrAdd(IdText(IdOf(n))) = n;
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(table.Find(IdOf(n)), values[n]) << n;
        EXPECT_EQ(*values[n], n);
        EXPECT_EQ(keys[n], IdOf(n));  // read through the old view: valid under the sanitizers
    }
}

TEST(FlatIdTableTest, TheKeyIsTheFirstCallersCopyAndEntriesAreVisitedOldestFirst) {
    FlatIdTable<int> table;
    // first and equal have the same text but are separate copies, so SharesCopyWith can tell which
    // of them the table kept.
    const IdText first("1.SD.7"), equal("1.SD.7"), other("1.SD.3");
    table.FindOrAdd(first) = 1;
    table.FindOrAdd(other) = 2;
    EXPECT_EQ(&table.FindOrAdd(equal), table.Find("1.SD.7"));
    std::vector<std::pair<std::string, int>> seen;
    table.ForEach([&](const IdText& key, const int& value) {
        if (key == "1.SD.7") {
            EXPECT_TRUE(key.SharesCopyWith(first));
            EXPECT_FALSE(key.SharesCopyWith(equal));
        }
        seen.emplace_back(key.str(), value);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"1.SD.7", 1}, {"1.SD.3", 2}}));
}

TEST(FlatIdTableTest, OnlyTheFiledTextsAreFound) {
    // The length is needed: without it the text would end at the zero byte and become "1.SD",
    // which must not be found.
    const std::string withNul("1.SD\0.1", 7);
    const std::vector<std::string> filed = {"1.SD.1", "1.SD.10", withNul, ""};
    struct Case {
        std::string text;
        bool found;
    };
    const Case cases[] = {
        {"1.SD.1", true},   {"1.SD.10", true}, {withNul, true},
        {"", true},         {"1.SD", false},   {"1.SD.100", false},
        {"1.SD.1 ", false}, {"1.sd.1", false}, {std::string("1.SD\0", 5), false},
        {"0.SD.1", false},
    };
    // The second round leaves the empty id out, so finding "" must depend on its having been filed
    // and not on how free slots look.
    for (bool emptyFiled : {true, false}) {
        FlatIdTable<int> table;
        EXPECT_EQ(table.Find("1.SD.1"), nullptr) << "an empty table finds nothing";
        for (const std::string& id : filed)
            if (emptyFiled || !id.empty()) table.FindOrAdd(IdText(id)) = 5;
        for (const Case& c : cases) {
            const bool expected = c.found && (emptyFiled || !c.text.empty());
            const int* value = table.Find(c.text);
            EXPECT_EQ(value != nullptr, expected)
                << "'" << c.text << "' empty filed " << emptyFiled;
            if (value != nullptr) {
                EXPECT_EQ(*value, 5);
            }
        }
    }
}

}  // namespace
