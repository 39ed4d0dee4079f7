// One page in memory, and the 72-byte page header every page of a store begins with.
//
// Page header (little-endian):
//    0 int64  page number         36 int32  data-area start (AddData appends at start + used)
//    8 int32  file id             40 int32  used length of the data area
//   12 int32  position in file    44 int32  page size
//   16 int32  page type (engine)  48 int32  piece count (engine)
//   20 int32  engine field (-1)   52 int32  spare
//   24 int32  engine field (0)    56 int64  free page: next-newer link; in use: next chain page
//   28 uint32 flags               64 int64  free page: next-older link; in use: previous chain page
//   32 int32  data start (72)
// Flags owned by the pool: 0x1 free, 0x40 scrambled, 0x80 written back only when dropped.
#pragma once

#include <cstdint>
#include <string>

#include "pages/le_fields.h"

namespace arb {

namespace page_header {
constexpr int kSize = 72;
constexpr int kNumber = 0;
constexpr int kFileId = 8;
constexpr int kPosition = 12;
constexpr int kType = 16;
constexpr int kEngine1 = 20;
constexpr int kEngine2 = 24;
constexpr int kFlags = 28;
constexpr int kDataStart = 32;
constexpr int kDataAreaStart = 36;
constexpr int kUsed = 40;
constexpr int kPageSize = 44;
constexpr int kPieces = 48;
constexpr int kSpare = 52;
constexpr int kNext = 56;
constexpr int kPrev = 64;

constexpr uint32_t kFlagFree = 0x1;
constexpr uint32_t kFlagContinues = 0x4;
constexpr uint32_t kFlagContinuation = 0x8;
constexpr uint32_t kFlagScrambled = 0x40;
constexpr uint32_t kFlagWriteOnDrop = 0x80;

// Writes the header of a fresh free page into a zeroed block.
void WriteFresh(uint8_t* block, int pageSize, bool scrambled);
}  // namespace page_header

class Page {
public:
    int64_t number = 0;
    int32_t fileId = 0;
    int32_t position = 0;
    bool free = false;
    int32_t refCount = 0;
    bool dirty = false;
    bool discard = false;
    bool cached = false;      // in the pool's cache of released pages (also while held again)
    int64_t lastAccess = 0;   // whole seconds
    uint8_t* data = nullptr;  // page-size bytes: header and body

    // Appends bytes to the data area; returns the length, or 0 when they do not fit.
    // Throws QdException when the page has no data block.
    int AddData(const void* bytes, int length);
    // Appends the text and its terminating zero byte; characters + 1, or 0.
    int AddText(const char* text);

    int32_t I32(int offset) const { return LoadI32(data + offset); }
    uint32_t U32(int offset) const { return LoadU32(data + offset); }
    int64_t I64(int offset) const { return LoadI64(data + offset); }
    void SetI32(int offset, int32_t v) { StoreI32(data + offset, v); }
    void SetU32(int offset, uint32_t v) { StoreU32(data + offset, v); }
    void SetI64(int offset, int64_t v) { StoreI64(data + offset, v); }

    int32_t Type() const { return I32(page_header::kType); }
    void SetType(int32_t t) { SetI32(page_header::kType, t); }
    uint32_t Flags() const { return U32(page_header::kFlags); }
    void SetFlags(uint32_t f) { SetU32(page_header::kFlags, f); }
    int32_t DataAreaStart() const { return I32(page_header::kDataAreaStart); }
    int32_t Used() const { return I32(page_header::kUsed); }
    void SetUsed(int32_t u) { SetI32(page_header::kUsed, u); }
    int32_t PageSize() const { return I32(page_header::kPageSize); }
    int32_t Pieces() const { return I32(page_header::kPieces); }
    void SetPieces(int32_t n) { SetI32(page_header::kPieces, n); }
    int64_t Next() const { return I64(page_header::kNext); }
    void SetNext(int64_t n) { SetI64(page_header::kNext, n); }
    int64_t Prev() const { return I64(page_header::kPrev); }
    void SetPrev(int64_t n) { SetI64(page_header::kPrev, n); }
    // Free room at the end of the data area.
    int32_t Room() const { return PageSize() - DataAreaStart() - Used(); }
    // Start of the data area: data offsets of the engine count from here.
    uint8_t* Body() { return data + DataAreaStart(); }
    const uint8_t* Body() const { return data + DataAreaStart(); }
};

}  // namespace arb
