/*
 * Converts the head to and from 168 bytes field by field at fixed offsets, so struct padding never
 * reaches the file; both directions must use the same offsets.
 */
#include "pages/pool_head.h"

#include "pages/le_fields.h"

namespace arb {

void PoolHead::Encode(uint8_t* out) const {
    std::memset(out, 0, kSize);
    StoreI32(out + 0, headSize);
    StoreI32(out + 4, fileId);
    StoreI32(out + 8, version);
    StoreU32(out + 12, flags);
    StoreI32(out + 16, headPageSize);
    StoreI32(out + 20, reserved);
    StoreI32(out + 24, pageSize);
    StoreI32(out + 28, spare);
    StoreI64(out + 32, PageCount);
    StoreI32(out + 40, fileCount);
    StoreI32(out + 44, maxFileSize);
    StoreI64(out + 48, firstFreePage);
    StoreI32(out + 56, engineFlags);
    // The whole array is stored, bytes behind the terminator included: 60 + 100 ends at 160, where
    // the next field starts.
    std::memcpy(out + 60, fileName, sizeof(fileName));
    StoreI64(out + 160, firstQueueHeadPage);
}

void PoolHead::Decode(const uint8_t* in) {
    headSize = LoadI32(in + 0);
    fileId = LoadI32(in + 4);
    version = LoadI32(in + 8);
    flags = LoadU32(in + 12);
    headPageSize = LoadI32(in + 16);
    reserved = LoadI32(in + 20);
    pageSize = LoadI32(in + 24);
    spare = LoadI32(in + 28);
    PageCount = LoadI64(in + 32);
    fileCount = LoadI32(in + 40);
    maxFileSize = LoadI32(in + 44);
    firstFreePage = LoadI64(in + 48);
    engineFlags = LoadI32(in + 56);
    std::memcpy(fileName, in + 60, sizeof(fileName));
    // A stored name that fills all 100 bytes loses its last one here, so fileName can be read as a
    // C string whatever the file held.
    fileName[sizeof(fileName) - 1] = 0;
    firstQueueHeadPage = LoadI64(in + 160);
}

}  // namespace arb
