#include "foundation/containers/ptr_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vorn;

char a, b, c, d, x;

// An array created by PtrArrayInit holding the given items.
struct ArrayFixture {
    PtrArray array{};
    explicit ArrayFixture(std::vector<void*> items) {
        PtrArrayInit(&array);
        for (void* item : items) PtrArrayAppend(&array, item);
    }
    ~ArrayFixture() { PtrArrayFree(&array); }
    std::vector<void*> Items() const {
        std::vector<void*> out;
        for (int i = 0; i < array.count; ++i) out.push_back(PtrArrayGet(&array, i));
        return out;
    }
};

TEST(PtrArrayTest, NullArrayResultCodes) {
    EXPECT_EQ(PtrArrayInit(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayDestroy(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayFree(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayIsEmpty(nullptr), 1);
    EXPECT_EQ(PtrArrayGetCount(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayGetSize(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayGet(nullptr, 0), nullptr);
    EXPECT_EQ(PtrArraySet(nullptr, 0, &a), nullptr);
    EXPECT_EQ(PtrArraySwap(nullptr, 0, 0), kPtrArrayNull);
    EXPECT_EQ(PtrArrayReverse(nullptr), kPtrArrayNull);
    EXPECT_EQ(PtrArrayRemoveRange(nullptr, 0, 1), kPtrArrayNull);
    EXPECT_EQ(PtrArraySetSize(nullptr, 1, 0), kPtrArrayNull);
    EXPECT_EQ(PtrArrayAppend(nullptr, &a), kPtrArrayNull);
    EXPECT_EQ(PtrArrayInsert(nullptr, 0, &a, 1), kPtrArrayNull);
    PtrArray one{};
    EXPECT_EQ(PtrArrayCopy(nullptr, &one), kPtrArrayNull);
    EXPECT_EQ(PtrArrayCopy(&one, nullptr), kPtrArrayNull);
}

TEST(PtrArrayTest, GetSetSwapReverse) {
    ArrayFixture f({&a, &b, &c});
    EXPECT_EQ(PtrArrayGet(&f.array, 3), nullptr);
    EXPECT_EQ(PtrArrayGet(&f.array, -1), nullptr);
    EXPECT_EQ(PtrArraySet(&f.array, 1, &x), &b);
    EXPECT_EQ(PtrArraySet(&f.array, 3, &x), nullptr);
    EXPECT_EQ(f.Items(), (std::vector<void*>{&a, &x, &c}));
    EXPECT_EQ(PtrArraySwap(&f.array, 0, 3), kPtrArrayRange);
    EXPECT_EQ(PtrArraySwap(&f.array, 0, 2), 0);
    EXPECT_EQ(f.Items(), (std::vector<void*>{&c, &x, &a}));
    PtrArraySet(&f.array, 1, &b);
    EXPECT_EQ(PtrArrayReverse(&f.array), 0);
    EXPECT_EQ(f.Items(), (std::vector<void*>{&a, &b, &c}));
}

TEST(PtrArrayTest, RemoveRange) {
    struct Case {
        int index, n, result;
        std::vector<void*> after;
    };
    const std::vector<Case> cases = {
        {1, 2, 0, {&a, &d}},
        {2, 5, 0, {&a, &b}},
        {0, 4, 0, {}},
        {4, 1, kPtrArrayRange, {&a, &b, &c, &d}},
        {-1, 1, kPtrArrayRange, {&a, &b, &c, &d}},
        {1, 0, kPtrArrayRange, {&a, &b, &c, &d}},
    };
    for (const auto& k : cases) {
        ArrayFixture f({&a, &b, &c, &d});
        EXPECT_EQ(PtrArrayRemoveRange(&f.array, k.index, k.n), k.result) << k.index << "," << k.n;
        EXPECT_EQ(f.Items(), k.after) << k.index << "," << k.n;
    }
}

TEST(PtrArrayTest, InsertPlacesCopiesAtTheIndexOrTheEndAndRefusesBadRanges) {
    struct Case {
        int index, n, result;
        std::vector<void*> after;
    };
    const std::vector<Case> cases = {
        {1, 2, 2, {&a, &x, &x, &b}},       {7, 3, 3, {&a, &b, &x, &x, &x}},
        {2, 1, 2, {&a, &b, &x}},           {0, 1, 0, {&x, &a, &b}},
        {-1, 1, kPtrArrayRange, {&a, &b}}, {0, 0, kPtrArrayRange, {&a, &b}},
    };
    for (const auto& k : cases) {
        ArrayFixture f({&a, &b});
        EXPECT_EQ(PtrArrayInsert(&f.array, k.index, &x, k.n), k.result) << k.index << "," << k.n;
        EXPECT_EQ(f.Items(), k.after) << k.index << "," << k.n;
    }
}

TEST(PtrArrayTest, CreatedArrayGrowsByFour) {
    PtrArray* array = PtrArrayCreate();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(PtrArrayIsEmpty(array), 1);
    std::vector<int> capacities;
    for (int i = 0; i < 10; ++i) {
        PtrArrayAppend(array, &a);
        capacities.push_back(array->capacity);
    }
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 12, 12}));
    EXPECT_EQ(PtrArrayDestroy(array), 0);
}

TEST(PtrArrayTest, InitArrayGrowthFollowsCount) {
    PtrArray array{};
    PtrArrayInit(&array);
    std::vector<std::pair<int, int>> steps;  // (count before growth, growth)
    int lastCapacity = 0;
    for (int i = 0; i < 12000; ++i) {
        const int before = array.count;
        ASSERT_GE(PtrArrayAppend(&array, &a), 0);
        if (array.capacity != lastCapacity) {
            steps.emplace_back(before, array.capacity - lastCapacity);
            lastCapacity = array.capacity;
        }
    }
    // The first allocation holds exactly the first item; then 4 per growth up to a count of 31,
    // count / 8 below 8200, then 1024.
    EXPECT_EQ(steps[0], std::make_pair(0, 1));
    for (size_t i = 1; i < steps.size(); ++i) {
        const int count = steps[i].first;
        const int expected = count <= 31 ? 4 : (count < 8200 ? count / 8 : 1024);
        EXPECT_EQ(steps[i].second, expected) << "at count " << count;
    }
    EXPECT_EQ(steps.back().second, 1024);
    PtrArrayFree(&array);
    EXPECT_EQ(PtrArrayIsEmpty(&array), 1);
}

TEST(PtrArrayTest, SetSizeKeepsStorageOnShrinkAndNullsNewSlots) {
    ArrayFixture f({&a, &b, &c});
    const int capacity = f.array.capacity;
    EXPECT_EQ(PtrArraySetSize(&f.array, 1, -1), 0);
    EXPECT_EQ(f.array.capacity, capacity);
    EXPECT_EQ(PtrArraySetSize(&f.array, 3, -1), 0);
    EXPECT_EQ(f.Items(), (std::vector<void*>{&a, nullptr, nullptr}));
    EXPECT_EQ(PtrArraySetSize(&f.array, -1, -1), kPtrArrayRange);
    EXPECT_EQ(PtrArraySetSize(&f.array, 2, 16), 0);
    EXPECT_EQ(f.array.growStep, 16);
    EXPECT_EQ(PtrArraySetSize(&f.array, 0, -1), 0);
    EXPECT_EQ(f.array.items, nullptr);
    EXPECT_EQ(PtrArrayIsEmpty(&f.array), 1);
    EXPECT_EQ(PtrArraySetSize(&f.array, 2, -1), 0);
    EXPECT_EQ(f.array.capacity, 16);
    EXPECT_EQ(PtrArrayIsEmpty(&f.array), 0);
    PtrArraySetSize(&f.array, 0, -1);
    PtrArraySetSize(&f.array, 1, -1);
    PtrArrayRemoveRange(&f.array, 0, 1);
    EXPECT_EQ(PtrArrayIsEmpty(&f.array), 0);  // storage but no items
}

TEST(PtrArrayTest, Copy) {
    ArrayFixture source({&a, &b, &c});
    ArrayFixture destination({&d});
    EXPECT_EQ(PtrArrayCopy(&destination.array, &source.array), 0);
    EXPECT_EQ(destination.Items(), source.Items());
    EXPECT_EQ(PtrArrayCopy(&source.array, &source.array), kPtrArrayCannot);
}

}  // namespace
