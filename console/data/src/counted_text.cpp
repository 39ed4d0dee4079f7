#include "console/data/counted_text.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxLength = std::numeric_limits<std::uint32_t>::max() - 64;

}  // namespace

CountedText::CountedText(std::string_view text) {
    if (text.empty()) return;
    if (text.size() > kMaxLength) throw std::length_error("CountedText: text too long");
    // The text follows the block's head in the same allocation, NUL-terminated for c_str().
    void* memory = ::operator new(sizeof(Block) + text.size() + 1);
    m_block = new (memory) Block{1, static_cast<std::uint32_t>(text.size())};
    char* chars = reinterpret_cast<char*>(m_block + 1);
    std::memcpy(chars, text.data(), text.size());
    chars[text.size()] = '\0';
}

CountedText::CountedText(const CountedText& other) noexcept : m_block(other.m_block) {
    if (m_block) m_block->refs.fetch_add(1, std::memory_order_relaxed);
}

CountedText& CountedText::operator=(const CountedText& other) noexcept {
    if (m_block != other.m_block) {
        CountedText copy(other);
        std::swap(m_block, copy.m_block);
    }
    return *this;
}

CountedText& CountedText::operator=(CountedText&& other) noexcept {
    if (this != &other) {
        Release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

CountedText::~CountedText() { Release(); }

void CountedText::Release() noexcept {
    if (m_block == nullptr) return;
    if (m_block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        m_block->~Block();
        ::operator delete(m_block);
    }
    m_block = nullptr;
}

std::ostream& operator<<(std::ostream& out, const CountedText& id) { return out << id.view(); }
