// Little-endian field access for the store's on-disk structures (pool head, page header, node
// and record headers, sub-tree images). Every field is read and written byte by byte so the
// format never depends on the host's layout or alignment.
#pragma once

#include <cstdint>
#include <cstring>

namespace arb {

inline uint32_t LoadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline int32_t LoadI32(const uint8_t* p) { return int32_t(LoadU32(p)); }
inline uint64_t LoadU64(const uint8_t* p) {
    return uint64_t(LoadU32(p)) | (uint64_t(LoadU32(p + 4)) << 32);
}
inline int64_t LoadI64(const uint8_t* p) { return int64_t(LoadU64(p)); }

inline void StoreU32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void StoreI32(uint8_t* p, int32_t v) { StoreU32(p, uint32_t(v)); }
inline void StoreU64(uint8_t* p, uint64_t v) {
    StoreU32(p, uint32_t(v));
    StoreU32(p + 4, uint32_t(v >> 32));
}
inline void StoreI64(uint8_t* p, int64_t v) { StoreU64(p, uint64_t(v)); }

}  // namespace arb
