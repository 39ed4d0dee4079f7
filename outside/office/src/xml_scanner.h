// A forward scanner over the XML of one package part: start, end and empty tags and the text
// between them, with their byte offsets so that a writer can splice the part. It keeps no
// stack and expands only the five predefined entities and character references; a part is
// checked first (CheckPartShape), so no document type and no nesting beyond the limit reach it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace office {

class XmlScanner {
public:
    enum class Kind { kStart, kEnd, kEmpty, kText, kDone, kBroken };

    explicit XmlScanner(std::string_view text) : m_text(text) {}

    // The next token; comments, processing instructions and CDATA markers are passed over
    // (CDATA content comes as text).
    Kind Next();
    Kind kind() const { return m_kind; }
    // The tag's name without its namespace prefix ("c" for "x:c").
    std::string_view Name() const { return m_name; }
    // The value of an attribute by its name as written ("r", "r:id"), decoded; empty when none.
    std::string Attribute(std::string_view name, bool* present = nullptr) const;
    // The text token, decoded.
    std::string Text() const;
    // Where the token starts and ends in the part.
    std::size_t Begin() const { return m_begin; }
    std::size_t End() const { return m_end; }

    // Decodes entities and character references of a text or attribute value.
    static std::string Decode(std::string_view raw);

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    Kind m_kind = Kind::kDone;
    std::string_view m_name;
    std::string_view m_attributes;
    std::string_view m_raw;
    bool m_cdata = false;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

}  // namespace office
