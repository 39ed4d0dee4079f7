// A growable array of untyped pointers written as plain functions over a plain record. No locking.
//
// Results: 0 success (or an index where said), -2 the operation cannot be done (no memory, or an
// array copied onto itself), -3 a null array, -4 an index or count out of range, -5 storage
// cannot be allocated.
#pragma once

namespace vorn {

struct PtrArray {
    void** items;  // malloc'd; null while the array has no storage
    int count;     // items in use
    int capacity;  // slots allocated
    int growStep;  // slots added on growth; 0 picks the growth from the count
};

constexpr int kPtrArrayCannot = -2;
constexpr int kPtrArrayNull = -3;
constexpr int kPtrArrayRange = -4;
constexpr int kPtrArrayNoMemory = -5;

// A new record (no storage, grow step 4); null when out of memory. Free with PtrArrayDestroy.
PtrArray* PtrArrayCreate();
// Zeroes a caller-owned record (grow step 0).
int PtrArrayInit(PtrArray* array);
// Frees the storage and the record made by PtrArrayCreate.
int PtrArrayDestroy(PtrArray* array);
// Frees the storage; the record and its grow step stay.
int PtrArrayFree(PtrArray* array);
// 1 for a null array or one without storage (an array with storage and no items is not empty).
int PtrArrayIsEmpty(const PtrArray* array);
int PtrArrayGetCount(const PtrArray* array);
int PtrArrayGetSize(const PtrArray* array);
// The item at index; null for a null array or an index out of range.
void* PtrArrayGet(const PtrArray* array, int index);
// Stores item at index and returns the item it replaced; null and no change when out of range.
void* PtrArraySet(PtrArray* array, int index, void* item);
int PtrArraySwap(PtrArray* array, int first, int second);
int PtrArrayReverse(PtrArray* array);
// Removes n items from index; when index + n reaches the end the count becomes index.
int PtrArrayRemoveRange(PtrArray* array, int index, int n);
// Sets the count to newCount (new slots null). growStep >= 0 replaces the grow step; a negative
// one keeps it.
int PtrArraySetSize(PtrArray* array, int newCount, int growStep);
// Appends and returns the new item's index; -2 when growing fails.
int PtrArrayAppend(PtrArray* array, void* item);
// Inserts n copies of item at index (appends when index is past the end) and returns the index of
// the last slot written.
int PtrArrayInsert(PtrArray* array, int index, void* item, int n);
// Makes destination's items equal to source's.
int PtrArrayCopy(PtrArray* destination, const PtrArray* source);

}  // namespace vorn
