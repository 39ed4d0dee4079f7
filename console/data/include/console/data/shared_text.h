// A text that many objects hold alike (the console's client GUID, a server address), kept once
// per process: the holder is one pointer to a pooled copy instead of a string of its own.
//
// Contract. `SharedText(text)` finds or adds `text` in the process-wide pool; equal texts give
// the same pooled copy, which lives until the process ends (the pool never shrinks, so it is
// meant for a few distinct texts, not for per-object ones such as ids). A default SharedText is
// the empty text. Reads (`str`, `c_str`, `data`, `size`, the conversion to `const std::string&`)
// never touch the pool; making or assigning one takes the pool's lock. Safe from any thread;
// a holder itself is guarded as its owner's other members are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class SharedText {
public:
    SharedText() : m_text(&Empty()) {}
    SharedText(std::string_view text) : m_text(&Pooled(text)) {}  // NOLINT: a text stands in
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}       // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text ? text : "")) {}  // NOLINT
    SharedText(const SharedText&) = default;
    SharedText& operator=(const SharedText&) = default;

    const std::string& str() const { return *m_text; }
    operator const std::string&() const { return *m_text; }  // NOLINT: reads as a string
    const char* c_str() const { return m_text->c_str(); }
    const char* data() const { return m_text->data(); }
    std::size_t size() const { return m_text->size(); }
    bool empty() const { return m_text->empty(); }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.m_text == b.m_text;
    }
    friend bool operator==(const SharedText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }

private:
    static const std::string& Empty();
    static const std::string& Pooled(std::string_view text);

    const std::string* m_text;
};
