#include "console/core/state_change_data.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void WriteU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

constexpr std::size_t kStateAt = 1028, kValueAt = 1032, kShowAt = 1040;

}  // namespace

StateChangeData::StateChangeData() : m_nState(-1), m_nValue(-1), m_nShowState(-1), m_nReserved(0) {
    std::memset(m_szId, 0, sizeof(m_szId));
}

void StateChangeData::SetId(const std::string& id) {
    std::memset(m_szId, 0, sizeof(m_szId));
    std::memcpy(m_szId, id.data(), std::min(id.size(), kMaxIdLength));
}

std::string StateChangeData::GetId() const {
    const void* nul = std::memchr(m_szId, 0, kMaxIdLength);
    const std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - m_szId) : kMaxIdLength;
    return std::string(m_szId, n);
}

void StateChangeData::CopyFrom(const void* block, std::size_t length) {
    const auto* p = static_cast<const unsigned char*>(block);
    if (p == nullptr) return;
    length = std::min(length, kSize);
    std::memset(m_szId, 0, sizeof(m_szId));
    std::memcpy(m_szId, p, std::min(length, kMaxIdLength));
    if (length >= kStateAt + 4) m_nState = static_cast<std::int32_t>(ReadU32(p + kStateAt));
    if (length >= kValueAt + 8) {
        const std::uint64_t low = ReadU32(p + kValueAt);
        const std::uint64_t high = ReadU32(p + kValueAt + 4);
        m_nValue = static_cast<std::int64_t>(low | high << 32);
    }
    if (length >= kShowAt + 4) m_nShowState = static_cast<std::int32_t>(ReadU32(p + kShowAt));
}

void StateChangeData::CopyTo(unsigned char* out) const {
    std::memset(out, 0, kSize);
    const std::string id = GetId();
    std::memcpy(out, id.data(), id.size());
    WriteU32(out + kStateAt, static_cast<std::uint32_t>(m_nState));
    const auto value = static_cast<std::uint64_t>(m_nValue);
    WriteU32(out + kValueAt, static_cast<std::uint32_t>(value));
    WriteU32(out + kValueAt + 4, static_cast<std::uint32_t>(value >> 32));
    WriteU32(out + kShowAt, static_cast<std::uint32_t>(m_nShowState));
}
