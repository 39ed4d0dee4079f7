// A text member one pointer wide: nothing but the pointer while empty, the text on the heap
// once set. For texts that most holders keep empty for their whole life (a stream record's id,
// which its object takes over), where a std::string costs 32 bytes even when empty.
//
// Contract. Reads as a `const std::string&` (`str()`, the conversion, `c_str`, `size`, `empty`,
// comparison with texts); the empty text is one shared empty string. Assigning a text (or
// `Get()`) makes the heap text; `clear()` and assigning the empty text give it back, and
// `Take()` moves the text out and leaves the holder empty. Copies copy the text.
//
// Threads. As for a std::string member: the owner's locks guard it.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

class CompactText {
public:
    CompactText() = default;
    CompactText(std::string_view text) { Assign(text); }          // NOLINT: a text stands in
    CompactText(const std::string& text) { Assign(text); }        // NOLINT
    CompactText(std::string&& text) { *this = std::move(text); }  // NOLINT
    CompactText(const char* text) { Assign(text ? text : ""); }   // NOLINT
    CompactText(const CompactText& other) { Assign(other.str()); }
    CompactText(CompactText&&) noexcept = default;
    CompactText& operator=(const CompactText& other) {
        if (this != &other) Assign(other.str());
        return *this;
    }
    CompactText& operator=(CompactText&&) noexcept = default;
    CompactText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    CompactText& operator=(const std::string& text) {
        Assign(text);
        return *this;
    }
    CompactText& operator=(std::string&& text) {
        if (text.empty())
            clear();
        else
            Get() = std::move(text);
        return *this;
    }
    CompactText& operator=(const char* text) {
        Assign(text ? text : "");
        return *this;
    }

    const std::string& str() const { return m_text ? *m_text : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as a string
    const char* c_str() const { return str().c_str(); }
    std::size_t size() const { return m_text ? m_text->size() : 0; }
    bool empty() const { return !m_text || m_text->empty(); }

    // The text to fill in place (made when missing).
    std::string& Get() {
        if (!m_text) m_text = std::make_unique<std::string>();
        return *m_text;
    }
    // The text, leaving the holder empty.
    std::string Take() {
        std::string text = m_text ? std::move(*m_text) : std::string();
        m_text.reset();
        return text;
    }
    void clear() { m_text.reset(); }

    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.str() == b.str();
    }
    friend bool operator==(const CompactText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CompactText& text) {
        return out << text.str();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    void Assign(std::string_view text) {
        if (text.empty())
            clear();
        else if (m_text)
            m_text->assign(text);
        else
            m_text = std::make_unique<std::string>(text);
    }

    std::unique_ptr<std::string> m_text;
};
