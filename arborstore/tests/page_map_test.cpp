// The page pool's table of pages by number answers as a std::unordered_map would, through any
// mix of puts, removals (by number, by number and page, during a walk) and rebuilds.
#include "pages/page_map.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace arb {
namespace {

// Makes a distinct pointer from a number without any page behind it, so it may be compared but not
// dereferenced. Number 3 gives address 48, and the walk test divides by 16 to get 3 back; numbers
// from 1 up never give null.
Page* Fake(int64_t n) { return reinterpret_cast<Page*>(uintptr_t(n) * 16); }

// Compares in both directions: Find is asked for each number in the range, absent ones included,
// and the walk must then visit only known entries and as many as the model holds. An ASSERT inside
// the lambda ends just that callback, so the walk itself goes on.
void ExpectSame(const PageMap& map, const std::unordered_map<int64_t, Page*>& model,
                int64_t range) {
    ASSERT_EQ(map.size(), model.size());
    for (int64_t n = 1; n <= range; ++n) {
        auto it = model.find(n);
        EXPECT_EQ(map.Find(n), it == model.end() ? nullptr : it->second) << n;
    }
    size_t walked = 0;
    map.ForEach([&](int64_t n, Page* page) {
        ++walked;
        auto it = model.find(n);
        ASSERT_NE(it, model.end()) << n;
        EXPECT_EQ(page, it->second) << n;
    });
    EXPECT_EQ(walked, model.size());
}

TEST(PageMapTest, AnswersAsAHashMapThroughPutsAndRemovals) {
    struct Case {
        const char* name;
        int64_t range;  // page numbers 1..range
        int steps;
        int putPercent;
    };
    const Case cases[] = {
        {"few pages, many removals", 40, 4000, 50},
        {"growing to thousands", 20000, 30000, 90},
        {"churn at a steady size", 3000, 40000, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed repeats the same sequence on each run, so a failing step can be
        // reproduced.
        std::mt19937 random(7);
        PageMap map;
        std::unordered_map<int64_t, Page*> model;
        for (int step = 0; step < c.steps; ++step) {
            const int64_t n = int64_t(random() % uint64_t(c.range)) + 1;
            const int op = int(random() % 100);
            if (op < c.putPercent) {
                // Adding the step makes a repeated Put bring a different page: number 5 gets
                // Fake(15) at step 10 and Fake(25) at step 20, so a Put that kept the old page
                // would be noticed.
                Page* page = Fake(n + step);
                map.Put(n, page);
                model[n] = page;
            } else if (op % 2 == 0) {
                EXPECT_EQ(map.Erase(n), model.erase(n) == 1) << n;
            } else {
                // Removal only while the number still maps to the page the caller holds.
                auto it = model.find(n);
                Page* held = it != model.end() && op % 4 == 1 ? it->second : Fake(1);
                // Compared by pointer and not by the chosen branch, because Fake(1) can be the
                // mapped page: number 1 put at step 0 maps to exactly that.
                const bool removes = it != model.end() && it->second == held;
                EXPECT_EQ(map.EraseIf(n, held), removes) << n;
                if (removes) model.erase(it);
            }
        }
        ExpectSame(map, model, c.range);
        map.clear();
        model.clear();
        ExpectSame(map, model, c.range);
    }
}

TEST(PageMapTest, WalkRemovesAsItGoesAndMissesNothing) {
    PageMap map;
    std::unordered_map<int64_t, Page*> model;
    for (int64_t n = 1; n <= 5000; ++n) {
        map.Put(n, Fake(n));
        model[n] = Fake(n);
    }
    size_t seen = 0;
    for (size_t i = 0; i < map.SlotCount(); ++i) {
        // Empty slots give null. Erasing during the walk must not move an unvisited page into a
        // slot already passed, nor a visited one ahead, or the count of 5000 would be off.
        Page* page = map.PageAt(i);
        if (page == nullptr) continue;
        ++seen;
        const int64_t n = int64_t(reinterpret_cast<uintptr_t>(page) / 16);
        if (n % 3 == 0) {
            map.EraseAt(i);
            model.erase(n);
        }
    }
    EXPECT_EQ(seen, 5000u);
    ExpectSame(map, model, 5000);
    // Numbers removed during the walk can come back.
    for (int64_t n = 3; n <= 5000; n += 3) {
        // Puts back the 1666 multiples of 3.
        map.Put(n, Fake(n));
        model[n] = Fake(n);
    }
    ExpectSame(map, model, 5000);
}

TEST(PageMapTest, NumbersBelowOneAreNeverHeld) {
    PageMap map;
    // Put ignores such numbers silently, so lookups find nothing and Erase reports that nothing
    // was removed.
    map.Put(0, Fake(1));
    map.Put(-1, Fake(2));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.Find(0), nullptr);
    EXPECT_EQ(map.Find(-1), nullptr);
    EXPECT_FALSE(map.Erase(-1));
}

}  // namespace
}  // namespace arb
