// Child names answer as a map that keeps the first child of each name: short names held in the
// table's slots, long ones beside it, names that share a beginning, growth to 100k names.
#include "engine/child_names.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace arb {
namespace {

// Runs each case against a std::unordered_map filled in step with the same names, which serves as
// the expected answer.
TEST(ChildNamesTest, FirstChildOfANameWinsAndEveryNameIsFound) {
    struct Case {
        const char* name;
        std::vector<std::string> names;  // added in order, child i + 1
        std::vector<std::string> absent;
    };
    const std::string long1(40, 'x');
    // Shares all 40 characters of long1, so only the length and last byte tell them apart; the
    // absent name ending in z has the length of long2.
    const std::string long2 = long1 + "y";
    const Case cases[] = {
        {"short names", {"a", "b", "k100", "k1000"}, {"k10", "", "c"}},
        {"a repeated name keeps its first child", {"dup", "other", "dup", "dup"}, {"du"}},
        {"names at and past the slot's length",
         {std::string(18, 'n'), std::string(19, 'n'), long1, long2},
         {std::string(17, 'n'), std::string(20, 'n'), long1 + "z"}},
        {"an empty name", {"", "e"}, {"f"}},
        {"bytes of any value",
         {std::string("a\xff\x01", 3), std::string("a\xff\x02", 3)},
         {std::string("a\xff", 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildNames names;
        std::unordered_map<std::string, int64_t> first;
        for (size_t i = 0; i < c.names.size(); ++i) {
            // emplace keeps an existing entry and returns false, as Add must. For dup, other, dup,
            // dup the results are true, true, false, false, and dup stays child 1. Numbering
            // starts at 1 because Find returns 0 for an absent name.
            const bool added = first.emplace(c.names[i], int64_t(i) + 1).second;
            EXPECT_EQ(names.Add(c.names[i], int64_t(i) + 1), added) << c.names[i];
        }
        EXPECT_EQ(names.size(), first.size());
        for (const auto& [name, child] : first) EXPECT_EQ(names.Find(name), child) << name;
        for (const auto& name : c.absent) EXPECT_EQ(names.Find(name), 0) << name;
    }
}

TEST(ChildNamesTest, HoldsAHundredThousandSiblings) {
    // Both passes expect the same answers, whether room is reserved up front or the table grows
    // while filling.
    for (bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        ChildNames names;
        if (reserved) names.Reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            // Every seventh name, from i = 0 on, is long, so short and long names are mixed
            // throughout.
            std::string name =
                (i % 7 == 0 ? "a long generated name number " : "k") + std::to_string(i);
            ASSERT_TRUE(names.Add(name, i + 1)) << name;
        }
        EXPECT_EQ(names.size(), 100000u);
        for (int i = 0; i < 100000; ++i) {
            std::string name =
                (i % 7 == 0 ? "a long generated name number " : "k") + std::to_string(i);
            ASSERT_EQ(names.Find(name), i + 1) << name;
        }
        EXPECT_EQ(names.Find("k100000"), 0);
        // k5 was added at i = 5 as child 6; the refused second add must not replace that with 7.
        EXPECT_FALSE(names.Add("k5", 7));
        EXPECT_EQ(names.Find("k5"), 6);
    }
}

}  // namespace
}  // namespace arb
