/*
 * Splits XML text into tokens without copying it: the scanner keeps views into the caller's text,
 * which must outlive it and stay unchanged. Next moves m_at forward by one token and sets the
 * name, the attributes or the raw text that Name, Attribute and Text then answer from. Decoding
 * waits until a value is asked for, so the offsets always refer to the undecoded part.
 */
#include "xml_scanner.h"

#include <cstdlib>

namespace office {

namespace {

bool IsXmlSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

void AppendCodePoint(std::string& out, unsigned long code) {
    // Zero, surrogates and numbers above the Unicode range have no valid UTF-8 form and become the
    // replacement character U+FFFD.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example 0x76D1 is written as E7 9B 91: the top 4 bits, then 6 and 6.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

// One pass whose output is not read again, so "&amp;lt;" gives "&lt;" and not "<". A reference it
// does not know is copied as written.
std::string XmlScanner::Decode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        // With no semicolon within 12 characters the ampersand is taken as plain text; the longest
        // valid reference here, "&#x10FFFF;", needs 9.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += '&';
            continue;
        }
        const std::string_view entity = raw.substr(i + 1, semi - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            // Copied into a string because strtoul needs a terminating null. "&#x;" leaves no
            // digits and "&#12z;" stops early; both are kept as written.
            const std::string digits(entity.substr(entity[1] == 'x' ? 2 : 1));
            char* end = nullptr;
            const unsigned long code =
                std::strtoul(digits.c_str(), &end, entity[1] == 'x' ? 16 : 10);
            if (digits.empty() || *end) {
                out.append(raw.substr(i, semi - i + 1));
            } else {
                AppendCodePoint(out, code);
            }
        } else {
            out.append(raw.substr(i, semi - i + 1));
        }
        i = semi;
    }
    return out;
}

// A text token leaves m_name and m_attributes as the last tag set them, so callers test the kind
// before the name. When a construct is not closed, m_at stays put and a further call gives kBroken
// again.
XmlScanner::Kind XmlScanner::Next() {
    m_cdata = false;
    for (;;) {
        if (m_at >= m_text.size()) return m_kind = Kind::kDone;
        m_begin = m_at;
        if (m_text[m_at] != '<') {
            const std::size_t lt = m_text.find('<', m_at);
            m_end = lt == std::string_view::npos ? m_text.size() : lt;
            m_raw = m_text.substr(m_at, m_end - m_at);
            m_at = m_end;
            return m_kind = Kind::kText;
        }
        const std::string_view rest = m_text.substr(m_at);
        if (rest.substr(0, 4) == "<!--") {
            // The search starts behind the opening marker, so the dashes of "<!-->" do not close
            // the comment they open.
            const std::size_t close = m_text.find("-->", m_at + 4);
            if (close == std::string_view::npos) return m_kind = Kind::kBroken;
            m_at = close + 3;
            continue;
        }
        if (rest.substr(0, 9) == "<![CDATA[") {
            const std::size_t close = m_text.find("]]>", m_at + 9);
            if (close == std::string_view::npos) return m_kind = Kind::kBroken;
            // m_raw holds the content without its markers, while Begin and End enclose the markers
            // too.
            m_raw = m_text.substr(m_at + 9, close - m_at - 9);
            m_cdata = true;
            m_at = m_end = close + 3;
            return m_kind = Kind::kText;
        }
        // Comments and CDATA also begin with "<!", so they have to be tested before this.
        if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            const std::size_t close = m_text.find('>', m_at);
            if (close == std::string_view::npos) return m_kind = Kind::kBroken;
            m_at = close + 1;
            continue;
        }
        // A tag: find its end outside quoted values.
        std::size_t j = m_at + 1;
        // Quoted values are jumped over whole, so the ">" in a="x>y" does not end the tag.
        while (j < m_text.size() && m_text[j] != '>') {
            if (m_text[j] == '"' || m_text[j] == '\'') {
                const std::size_t close = m_text.find(m_text[j], j + 1);
                if (close == std::string_view::npos) return m_kind = Kind::kBroken;
                j = close + 1;
            } else {
                ++j;
            }
        }
        if (j >= m_text.size()) return m_kind = Kind::kBroken;
        std::string_view inner = m_text.substr(m_at + 1, j - m_at - 1);
        m_end = j + 1;
        m_at = m_end;
        Kind kind = Kind::kStart;
        if (!inner.empty() && inner[0] == '/') {
            kind = Kind::kEnd;
            inner.remove_prefix(1);
        } else if (!inner.empty() && inner.back() == '/') {
            // The slash is removed before the name is cut, or "br/" would be the name of
            // "<w:br/>".
            kind = Kind::kEmpty;
            inner.remove_suffix(1);
        }
        std::size_t nameEnd = 0;
        while (nameEnd < inner.size() && !IsXmlSpace(inner[nameEnd])) ++nameEnd;
        std::string_view name = inner.substr(0, nameEnd);
        const std::size_t colon = name.find(':');
        if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
        if (name.empty()) return m_kind = Kind::kBroken;
        m_name = name;
        m_attributes = inner.substr(nameEnd);
        return m_kind = kind;
    }
}

// The name is compared with its prefix, unlike Name(). The present flag tells an attribute with an
// empty value from one that is absent.
std::string XmlScanner::Attribute(std::string_view name, bool* present) const {
    if (present) *present = false;
    std::string_view rest = m_attributes;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsXmlSpace(rest[i])) ++i;
        const std::size_t nameBegin = i;
        while (i < rest.size() && rest[i] != '=' && !IsXmlSpace(rest[i])) ++i;
        const std::string_view attribute = rest.substr(nameBegin, i - nameBegin);
        while (i < rest.size() && IsXmlSpace(rest[i])) ++i;
        // Anything not of the form name="value" ends the search, and attributes behind it are not
        // found.
        if (i >= rest.size() || rest[i] != '=') break;
        ++i;
        while (i < rest.size() && IsXmlSpace(rest[i])) ++i;
        if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\'')) break;
        const std::size_t close = rest.find(rest[i], i + 1);
        if (close == std::string_view::npos) break;
        const std::string_view value = rest.substr(i + 1, close - i - 1);
        i = close + 1;
        if (attribute == name) {
            if (present) *present = true;
            return Decode(value);
        }
    }
    return {};
}

// CDATA content is literal: an "&amp;" inside it stays five characters.
std::string XmlScanner::Text() const { return m_cdata ? std::string(m_raw) : Decode(m_raw); }

}  // namespace office
