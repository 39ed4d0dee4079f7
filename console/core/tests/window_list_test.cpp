// The two stored forms of a view's pane order, and the check that keeps it a permutation.
#include "console/core/window_list.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

WindowSlots Slots(std::initializer_list<int> head, int fill) {
    WindowSlots slots;
    slots.fill(fill);
    int i = 0;
    for (int v : head) slots[i++] = v;
    return slots;
}

TEST(WindowListTest, MyViewFormTakesValuesBeforeEachDash) {
    struct Case {
        const char* text;
        WindowSlots expected;  // parsed over slots all holding 77
    } cases[] = {
        {"", Slots({0}, 77)},
        {"4-", Slots({4}, 77)},
        {"4-7", Slots({4}, 77)},  // text after the last dash is ignored
        {"4-7-", Slots({4, 7}, 77)},
        {"3-x-5-", Slots({3, 0, 5}, 77)},
        {" 12-+3-", Slots({12, 3}, 77)},
        {"99999999999-", Slots({INT_MAX}, 77)},
        {"-", Slots({0}, 77)},
        {"--", Slots({0}, 77)},
        {"1--2-", Slots({1, 0, 2}, 77)},
    };
    for (const Case& c : cases) {
        WindowSlots slots;
        slots.fill(77);
        ParseMyViewWindowList(c.text, slots);
        EXPECT_EQ(slots, c.expected) << '"' << c.text << '"';
    }
    // Thirty values fill the 25 slots.
    std::string many;
    for (int i = 0; i < 30; ++i) many += std::to_string(i + 100) + "-";
    WindowSlots slots{};
    ParseMyViewWindowList(many, slots);
    EXPECT_EQ(slots[24], 124);
}

TEST(WindowListTest, HandtailorFormTakesEveryPiece) {
    struct Case {
        const char* text;
        WindowSlots expected;
    } cases[] = {
        {"", Slots({0}, 77)},           {"4", Slots({4}, 77)},     {"4-7", Slots({4, 7}, 77)},
        {"4-7-", Slots({4, 7, 0}, 77)}, {"-3", Slots({0, 3}, 77)},
    };
    for (const Case& c : cases) {
        WindowSlots slots;
        slots.fill(77);
        ParseHandtailorWindowList(c.text, slots);
        EXPECT_EQ(slots, c.expected) << '"' << c.text << '"';
    }
    std::string many = "0";
    for (int i = 1; i < 40; ++i) many += "-" + std::to_string(i);
    WindowSlots slots{};
    ParseHandtailorWindowList(many, slots);
    EXPECT_EQ(slots, IdentityWindowSlots());
}

TEST(WindowListTest, FormatsRoundTrip) {
    WindowSlots order = IdentityWindowSlots();
    std::swap(order[2], order[20]);
    EXPECT_EQ(FormatWindowList(IdentityWindowSlots()),
              "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-");
    EXPECT_EQ(FormatHandtailorWindowList(IdentityWindowSlots()),
              "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24");
    WindowSlots back{};
    ParseMyViewWindowList(FormatWindowList(order), back);
    EXPECT_EQ(back, order);
    back = {};
    ParseHandtailorWindowList(FormatHandtailorWindowList(order), back);
    EXPECT_EQ(back, order);
}

TEST(WindowListTest, OnlyPermutationsOfTheTwentyFivePanesAreKept) {
    WindowSlots reversed;
    for (int i = 0; i < kWindowListSlots; ++i) reversed[i] = 24 - i;
    WindowSlots outOfRange = IdentityWindowSlots();
    outOfRange[24] = 25;
    WindowSlots negative = IdentityWindowSlots();
    negative[0] = -1;
    WindowSlots repeated = IdentityWindowSlots();
    repeated[1] = 0;
    struct Case {
        const char* name;
        WindowSlots slots;
        bool kept;
    } cases[] = {
        {"identity", IdentityWindowSlots(), true},
        {"reversed", reversed, true},
        {"repeated", repeated, false},
        {"out of range", outOfRange, false},
        {"negative", negative, false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(IsPaneOrder(c.slots), c.kept) << c.name;
        WindowSlots slots = c.slots;
        KeepPaneOrder(slots);
        EXPECT_EQ(slots, c.kept ? c.slots : IdentityWindowSlots()) << c.name;
    }
}

}  // namespace
