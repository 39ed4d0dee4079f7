#include "foundation/containers/ptr_array.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vorn {

namespace {

void NullSlots(void** items, int from, int to) {
    for (int i = from; i < to; ++i) items[i] = nullptr;
}

}  // namespace

PtrArray* PtrArrayCreate() {
    auto* array = static_cast<PtrArray*>(std::malloc(sizeof(PtrArray)));
    if (array == nullptr) return nullptr;
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    array->growStep = 4;
    return array;
}

int PtrArrayInit(PtrArray* array) {
    if (array == nullptr) return kPtrArrayNull;
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    array->growStep = 0;
    return 0;
}

int PtrArrayDestroy(PtrArray* array) {
    if (array == nullptr) return kPtrArrayNull;
    std::free(array->items);
    std::free(array);
    return 0;
}

int PtrArrayFree(PtrArray* array) {
    if (array == nullptr) return kPtrArrayNull;
    std::free(array->items);
    array->items = nullptr;
    array->count = 0;
    array->capacity = 0;
    return 0;
}

int PtrArrayIsEmpty(const PtrArray* array) {
    return (array == nullptr || array->items == nullptr) ? 1 : 0;
}

int PtrArrayGetCount(const PtrArray* array) {
    return array == nullptr ? kPtrArrayNull : array->count;
}

int PtrArrayGetSize(const PtrArray* array) { return PtrArrayGetCount(array); }

void* PtrArrayGet(const PtrArray* array, int index) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    return array->items[index];
}

void* PtrArraySet(PtrArray* array, int index, void* item) {
    if (array == nullptr || index < 0 || index >= array->count) return nullptr;
    void* old = array->items[index];
    array->items[index] = item;
    return old;
}

int PtrArraySwap(PtrArray* array, int first, int second) {
    if (array == nullptr) return kPtrArrayNull;
    if (first < 0 || first >= array->count || second < 0 || second >= array->count)
        return kPtrArrayRange;
    std::swap(array->items[first], array->items[second]);
    return 0;
}

int PtrArrayReverse(PtrArray* array) {
    if (array == nullptr) return kPtrArrayNull;
    if (array->count > 1) std::reverse(array->items, array->items + array->count);
    return 0;
}

int PtrArrayRemoveRange(PtrArray* array, int index, int n) {
    if (array == nullptr) return kPtrArrayNull;
    if (index < 0 || index >= array->count || n <= 0) return kPtrArrayRange;
    if (n >= array->count - index) {
        array->count = index;
        return 0;
    }
    std::memmove(array->items + index, array->items + index + n,
                 static_cast<std::size_t>(array->count - index - n) * sizeof(void*));
    array->count -= n;
    return 0;
}

int PtrArraySetSize(PtrArray* array, int newCount, int growStep) {
    if (array == nullptr) return kPtrArrayNull;
    if (newCount < 0) return kPtrArrayRange;
    if (growStep >= 0) array->growStep = growStep;

    if (newCount == 0) {
        std::free(array->items);
        array->items = nullptr;
        array->count = 0;
        array->capacity = 0;
        return 0;
    }
    if (array->items == nullptr) {
        const int slots = std::max(array->growStep, newCount);
        auto* items =
            static_cast<void**>(std::calloc(static_cast<std::size_t>(slots), sizeof(void*)));
        if (items == nullptr) return kPtrArrayNoMemory;
        array->items = items;
        array->count = newCount;
        array->capacity = slots;
        return 0;
    }
    if (newCount > array->capacity) {
        int growth = array->growStep;
        if (growth == 0) {
            if (array->count <= 31) {
                growth = 4;
            } else if (array->count < 8200) {
                growth = array->count / 8;
            } else {
                growth = 1024;
            }
        }
        const long long wanted =
            std::max<long long>(static_cast<long long>(array->capacity) + growth, newCount);
        if (wanted > 0x7FFFFFFF) return kPtrArrayNoMemory;
        const int capacity = static_cast<int>(wanted);
        auto* items =
            static_cast<void**>(std::malloc(static_cast<std::size_t>(capacity) * sizeof(void*)));
        if (items == nullptr) return kPtrArrayNoMemory;
        std::memcpy(items, array->items, static_cast<std::size_t>(array->count) * sizeof(void*));
        NullSlots(items, array->count, newCount);
        std::free(array->items);
        array->items = items;
        array->capacity = capacity;
        array->count = newCount;
        return 0;
    }
    if (newCount > array->count) NullSlots(array->items, array->count, newCount);
    array->count = newCount;
    return 0;
}

int PtrArrayAppend(PtrArray* array, void* item) {
    if (array == nullptr) return kPtrArrayNull;
    const int index = array->count;
    if (PtrArraySetSize(array, index + 1, -1) != 0) return kPtrArrayCannot;
    array->items[index] = item;
    return index;
}

int PtrArrayInsert(PtrArray* array, int index, void* item, int n) {
    if (array == nullptr) return kPtrArrayNull;
    if (index < 0 || n <= 0) return kPtrArrayRange;
    if (index >= array->count) {
        const int appended = PtrArrayAppend(array, item);
        if (appended < 0) return kPtrArrayCannot;
        if (n == 1) return appended;
        // The other copies go in front of the appended one.
        const int last = PtrArrayInsert(array, appended, item, n - 1);
        return last < 0 ? kPtrArrayCannot : last;
    }
    const int oldCount = array->count;
    if (PtrArraySetSize(array, oldCount + n, -1) != 0) return kPtrArrayCannot;
    std::memmove(array->items + index + n, array->items + index,
                 static_cast<std::size_t>(oldCount - index) * sizeof(void*));
    for (int i = 0; i < n; ++i) array->items[index + i] = item;
    return index + n - 1;
}

int PtrArrayCopy(PtrArray* destination, const PtrArray* source) {
    if (destination == nullptr || source == nullptr) return kPtrArrayNull;
    if (destination == source) return kPtrArrayCannot;
    if (PtrArraySetSize(destination, source->count, -1) != 0) return kPtrArrayCannot;
    if (source->count > 0)
        std::memcpy(destination->items, source->items,
                    static_cast<std::size_t>(source->count) * sizeof(void*));
    return 0;
}

}  // namespace vorn
