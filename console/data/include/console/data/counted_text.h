// A text that several owners hold at once: one immutable copy of the text with a count of its
// holders, the holder one pointer. A loaded console holds the id of every monitored entity this
// way (its object, its tree node and the document's table of ids share one copy, id_text.h) and
// its name (its object, its stream record and its tree node, until one of them is renamed).
//
// Contract. A copy's text never changes: assigning makes the holder point at another copy, and
// every other holder keeps the text it had. The copy is freed with its last holder, so a view of
// it (`view()`, `c_str()`) stays valid as long as one holder of that copy lives. A default
// CountedText is the empty text and holds no copy. Texts compare by their bytes.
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

class CountedText {
public:
    CountedText() = default;
    CountedText(std::string_view text);  // NOLINT: an id text stands in for its text
    CountedText(const std::string& text) : CountedText(std::string_view(text)) {}       // NOLINT
    CountedText(const char* text) : CountedText(std::string_view(text ? text : "")) {}  // NOLINT
    CountedText(const CString& text) : CountedText(std::string_view(text.str())) {}     // NOLINT
    CountedText(const CountedText& other) noexcept;
    CountedText(CountedText&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    CountedText& operator=(const CountedText& other) noexcept;
    CountedText& operator=(CountedText&& other) noexcept;
    ~CountedText();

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
    bool SharesCopyWith(const CountedText& other) const { return m_block == other.m_block; }

    friend bool operator==(const CountedText& a, const CountedText& b) {
        return a.m_block == b.m_block || a.view() == b.view();
    }
    friend bool operator==(const CountedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const CountedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const CountedText& a, const char* b) {
        return a.view() == std::string_view(b ? b : "");
    }
    friend bool operator==(const CountedText& a, const CString& b) { return a.view() == b.str(); }
    friend bool operator<(const CountedText& a, const CountedText& b) {
        return a.view() < b.view();
    }

private:
    struct Block {
        std::atomic<std::uint32_t> refs;
        std::uint32_t size;
    };
    static const char* Text(const Block* block) { return reinterpret_cast<const char*>(block + 1); }
    void Release() noexcept;

    Block* m_block = nullptr;
};

std::ostream& operator<<(std::ostream& out, const CountedText& id);
