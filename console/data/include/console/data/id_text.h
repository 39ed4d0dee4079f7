// An entity id that several owners hold at once (the object, its tree node, the document's table
// of ids): one immutable copy of the text with a count of its holders, the holder one pointer.
// A loaded console holds every id of the monitored entities this way, once each.
//
// Contract. A copy's text never changes: assigning makes the holder point at another copy, and
// every other holder keeps the text it had. The copy is freed with its last holder, so a view of
// it (`view()`, `c_str()`) stays valid as long as one holder of that copy lives. A default
// IdText is the empty text and holds no copy. Texts compare by their bytes.
//
// Threads. Holders of one copy may be made and dropped on any thread (the count is atomic); a
// single holder is guarded as its owner's other members are.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/cstring.h"

class IdText {
public:
    IdText() = default;
    IdText(std::string_view text);  // NOLINT: an id text stands in for its text
    IdText(const std::string& text) : IdText(std::string_view(text)) {}       // NOLINT
    IdText(const char* text) : IdText(std::string_view(text ? text : "")) {}  // NOLINT
    IdText(const CString& text) : IdText(std::string_view(text.str())) {}     // NOLINT
    IdText(const IdText& other) noexcept;
    IdText(IdText&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    IdText& operator=(const IdText& other) noexcept;
    IdText& operator=(IdText&& other) noexcept;
    ~IdText();

    std::string_view view() const {
        return m_block ? std::string_view(Text(m_block), m_block->size) : std::string_view();
    }
    const char* c_str() const { return m_block ? Text(m_block) : ""; }
    const char* GetString() const { return c_str(); }
    operator const char*() const { return c_str(); }  // NOLINT: reads as a C text, as CString does
    std::string str() const { return std::string(view()); }
    CString ToCString() const { return CString(view()); }
    std::size_t size() const { return m_block ? m_block->size : 0; }
    int GetLength() const { return static_cast<int>(size()); }
    bool empty() const { return m_block == nullptr; }
    bool IsEmpty() const { return empty(); }
    // True when both hold the same copy (not merely equal texts).
    bool SharesCopyWith(const IdText& other) const { return m_block == other.m_block; }

    friend bool operator==(const IdText& a, const IdText& b) {
        return a.m_block == b.m_block || a.view() == b.view();
    }
    friend bool operator==(const IdText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const IdText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const IdText& a, const char* b) {
        return a.view() == std::string_view(b ? b : "");
    }
    friend bool operator==(const IdText& a, const CString& b) { return a.view() == b.str(); }
    friend bool operator<(const IdText& a, const IdText& b) { return a.view() < b.view(); }

private:
    struct Block {
        std::atomic<std::uint32_t> refs;
        std::uint32_t size;
    };
    static const char* Text(const Block* block) { return reinterpret_cast<const char*>(block + 1); }
    void Release() noexcept;

    Block* m_block = nullptr;
};

std::ostream& operator<<(std::ostream& out, const IdText& id);

// Hashing and comparison for tables keyed by IdText that look up plain texts.
struct IdTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
    std::size_t operator()(const IdText& id) const noexcept { return (*this)(id.view()); }
};
struct IdTextEqual {
    using is_transparent = void;
    bool operator()(const IdText& a, const IdText& b) const noexcept { return a == b; }
    bool operator()(const IdText& a, std::string_view b) const noexcept { return a.view() == b; }
    bool operator()(std::string_view a, const IdText& b) const noexcept { return a == b.view(); }
};
