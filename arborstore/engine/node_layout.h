// Tree structures inside pages. Offsets count from the page's data-area start; every field is
// little-endian and is read and written one by one, with its place checked against the page.
//
// Node record, 88 bytes at data offset 0 of a node page (type 5):
//    0 int64 parent            40 int64 last data page
//    8 int64 first child       48 int32 first record offset, 52 reserved
//   16 int64 last child        56 int64 first record page
//   24 int64 next sibling      64 int32 last record offset, 68 reserved
//   32 int64 previous sibling  72 int64 last record page
//                              80 int32 sub-node counter, 84 reserved
// Record header, 40 bytes, the record's data right behind it:
//    0 int32 next offset, 4 reserved, 8 int64 next page
//   16 int32 previous offset, 20 reserved, 24 int64 previous page
//   32 int32 data length, 36 uint32 flags (0x01 deleted, 0x02 first, 0x04 last, 0x10 live)
#pragma once

#include <cstdint>

#include "pages/page.h"

namespace arb {

constexpr int kNodeRecordSize = 88;
constexpr int kRecordHeaderSize = 40;

constexpr int32_t kPageTypeQueueHead = 1;
constexpr int32_t kPageTypeNode = 5;
constexpr int32_t kPageTypeOverflow = 9;

constexpr uint32_t kRecordDeleted = 0x01;
constexpr uint32_t kRecordFirst = 0x02;
constexpr uint32_t kRecordLast = 0x04;
constexpr uint32_t kRecordLive = 0x10;

struct RecordPos {
    int32_t offset = 0;
    int64_t page = 0;
    bool operator==(const RecordPos& o) const { return offset == o.offset && page == o.page; }
};

struct NodeRecord {
    int64_t parent = 0;
    int64_t firstChild = 0;
    int64_t lastChild = 0;
    int64_t nextSibling = 0;
    int64_t prevSibling = 0;
    int64_t lastDataPage = 0;
    RecordPos firstRecord;
    RecordPos lastRecord;
    int32_t subCounter = 0;

    void Encode(uint8_t* out) const;
    // Reads the node record of a page with one read, the fields and the copy Store compares with
    // alike; throws QdException when the page cannot hold one.
    static NodeRecord Load(const Page* page);
    // Writes back only the fields that changed since Load: the sibling links of a main key's
    // node are written by whoever creates the next main key, so a stale copy of them must never
    // be written over a newer one.
    void Store(Page* page) const;

private:
    uint8_t loaded_[88] = {};
    bool hasLoaded_ = false;
};

struct RecordHeader {
    RecordPos next;
    RecordPos prev;
    int32_t length = 0;
    uint32_t flags = 0;

    void Encode(uint8_t* out) const;
    // Reads the header at a data offset; throws QdException when it does not lie in the page.
    static RecordHeader Load(const Page* page, int32_t offset);
    void Store(Page* page, int32_t offset) const;
};

// Throws QdException(message) unless [offset, offset + length) lies in the page's data area.
void CheckInDataArea(const Page* page, int64_t offset, int64_t length, const char* message);

}  // namespace arb
