// The state-change record: one monitored object's new state on its way to the trees. The
// queue listener fills it from a queue message; the dynamic-data fetch and the state refresh
// fill it themselves. It travels as lParam of message 2047 (posted) and the window that handles
// it last frees it with delete.
//
// Layout (1048 bytes, as the servers write it into queue messages, little-endian):
//   0-1024     the object id, NUL-terminated (1025 bytes)    1025-1027  padding
//   1028-1031  the new state (-1: not set)
//   1032-1039  a 64-bit value (-1: not set; an alert's notice id, low half first)
//   1040-1043  the display state (-1: not set; the main frame reads the record only when >= 0)
//   1044-1047  padding
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The message that carries a StateChangeData to the main frame and the monitor tree.
constexpr unsigned int kStateChangeMessage = 2047;

struct StateChangeData {
    static constexpr std::size_t kSize = 1048;
    static constexpr std::size_t kIdArea = 1028;
    // The longest id the record holds (the 1025th byte is its NUL).
    static constexpr std::size_t kMaxIdLength = 1024;

    // Id area zeroed, every number -1.
    StateChangeData();

    // Sets the id (zeroing the area first); an id longer than kMaxIdLength is cut there.
    void SetId(const std::string& id);
    // The id up to its NUL, never beyond kMaxIdLength bytes.
    std::string GetId() const;

    // Reads a block in the wire layout field by field: at most kSize bytes; fields the block
    // does not reach keep their values; the id ends at byte 1024 whatever the block holds.
    void CopyFrom(const void* block, std::size_t length);
    // Writes the record in the wire layout (kSize bytes, padding zero).
    void CopyTo(unsigned char* out) const;

    char m_szId[kIdArea];
    std::int32_t m_nState;
    std::int64_t m_nValue;
    std::int32_t m_nShowState;
    std::int32_t m_nReserved;
};

static_assert(sizeof(StateChangeData) == StateChangeData::kSize);
static_assert(offsetof(StateChangeData, m_nState) == 1028);
static_assert(offsetof(StateChangeData, m_nValue) == 1032);
static_assert(offsetof(StateChangeData, m_nShowState) == 1040);
