#include "foundation/net/mem_cache.h"

#include <climits>
#include <cstring>
#include <new>

namespace vorn {

MemCache::MemCache() : m_pData(nullptr), m_nSize(0) {}

MemCache::MemCache(int size) : m_pData(nullptr), m_nSize(0) {
    if (size == -1) throw this;
    if (size == 0) return;
    m_pData = NewBlock(static_cast<unsigned>(size));
    m_nSize = size;
}

MemCache::MemCache(const MemCache& other) : m_pData(nullptr), m_nSize(0) {
    if (other.m_nSize == 0 || other.m_pData == nullptr) return;
    m_pData = NewBlock(static_cast<unsigned>(other.m_nSize));
    m_nSize = other.m_nSize;
    std::memcpy(m_pData, other.m_pData, static_cast<size_t>(m_nSize));
}

MemCache::MemCache(MemCache&& other) noexcept : m_pData(other.m_pData), m_nSize(other.m_nSize) {
    other.m_pData = nullptr;
    other.m_nSize = 0;
}

MemCache::~MemCache() { delete[] m_pData; }

MemCache& MemCache::operator=(const MemCache& other) {
    if (this == &other) return *this;
    Free();
    if (other.m_nSize == 0 || other.m_pData == nullptr) return *this;
    m_pData = NewBlock(static_cast<unsigned>(other.m_nSize));
    m_nSize = other.m_nSize;
    std::memcpy(m_pData, other.m_pData, static_cast<size_t>(m_nSize));
    return *this;
}

MemCache& MemCache::operator=(MemCache&& other) noexcept {
    if (this == &other) return *this;
    delete[] m_pData;
    m_pData = other.m_pData;
    m_nSize = other.m_nSize;
    other.m_pData = nullptr;
    other.m_nSize = 0;
    return *this;
}

char* MemCache::NewBlock(unsigned size) {
    // Sizes compare unsigned: a negative request is a huge one. Anything beyond what the
    // 32-bit size field holds cannot be described and fails like a refused allocation.
    if (size > static_cast<unsigned>(INT_MAX)) throw this;
    char* block = new (std::nothrow) char[size];
    if (block == nullptr) throw this;
    return block;
}

bool MemCache::Alloc(int size) {
    if (size == -1) return false;
    if (static_cast<unsigned>(size) <= static_cast<unsigned>(m_nSize)) return true;
    Free();
    m_pData = NewBlock(static_cast<unsigned>(size));
    m_nSize = size;
    return true;
}

bool MemCache::Resize(unsigned size) {
    if (size == 0 || size <= static_cast<unsigned>(m_nSize)) return true;
    if (size == UINT_MAX) return false;
    char* block = NewBlock(size);
    if (m_pData != nullptr && m_nSize > 0)
        std::memcpy(block, m_pData, static_cast<size_t>(m_nSize));
    delete[] m_pData;
    m_pData = block;
    m_nSize = static_cast<int>(size);
    return true;
}

void MemCache::Zero(unsigned count) {
    if (m_pData == nullptr) return;
    if (count == 0 || count >= static_cast<unsigned>(m_nSize))
        count = static_cast<unsigned>(m_nSize);
    std::memset(m_pData, 0, count);
}

void MemCache::Free() {
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = 0;
}

}  // namespace vorn
