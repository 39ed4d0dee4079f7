// The 168-byte pool head at offset 0 of every file of a store (little-endian):
//     0 int32 head size (168)        40 int32 file count (file 1)
//     4 int32 file id                44 int32 maximum file size
//     8 int32 version (0x90100)      48 int64 first free page (bottom of the free-page stack)
//    12 uint32 flags                 56 int32 engine flags (0x10: the store holds its tree)
//    16 int32 head-page size         60 char[100] file name, NUL-terminated
//    20 int32 reserved              160 int64 first queue head page (engine)
//    24 int32 page size
//    28 int32 spare
//    32 int64 PageCount: whole store in file 1, the file's own pages in file k > 1
#pragma once

#include <cstdint>
#include <cstring>

namespace arb {

struct PoolHead {
    static constexpr int kSize = 168;
    static constexpr int32_t kVersion = 0x90100;
    static constexpr uint32_t kFlagScrambled = 0x40;
    static constexpr uint32_t kFlagTemporary = 0x80;
    static constexpr uint32_t kFlagClosedCleanly = 0x80000;

    int32_t headSize = 0;
    int32_t fileId = 0;
    int32_t version = 0;
    uint32_t flags = 0;
    int32_t headPageSize = 0;
    int32_t reserved = 0;
    int32_t pageSize = 0;
    int32_t spare = 0;
    int64_t PageCount = 0;
    int32_t fileCount = 0;
    int32_t maxFileSize = 0;
    int64_t firstFreePage = 0;
    int32_t engineFlags = 0;
    char fileName[100] = {};
    int64_t firstQueueHeadPage = 0;

    void Encode(uint8_t* out) const;
    // Reads the 168 bytes as they lie; the caller validates the values.
    void Decode(const uint8_t* in);
};

}  // namespace arb
