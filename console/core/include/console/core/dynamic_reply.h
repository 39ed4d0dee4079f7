// The web service's reply to a dynamic-data request (getDevicedyn.out, getMonitordyn.out): an
// XML document whose root holds one "monitor" element per object. The element's first
// attribute, whatever its name, is the object's id (percent-encoded UTF-8); its children are
// read in order: "mondyn" carries up to four values by position (names ignored): last update
// (seconds since 1970), state, state since (seconds), dynamic counter; "monlist" carries the
// current value list, one percent-encoded UTF-8 value per attribute. Other elements are
// ignored at both levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DynamicReplyItem {
    enum Kind { kDyn, kList };
    Kind m_kind = kDyn;
    // kDyn: how many of the four values were present (1..4; an element without any is not
    // listed).
    int m_nValues = 0;
    std::int64_t m_nLastUpdate = 0;
    int m_nState = 0;
    std::int64_t m_nSince = 0;
    int m_nCounter = 0;
    // kList: the decoded values in attribute order.
    std::vector<std::string> m_values;
};

struct DynamicReplyObject {
    std::string m_strId;
    std::vector<DynamicReplyItem> m_items;
};

// Reads the reply (up to its first NUL, at most `length` bytes). False when it is not
// well-formed XML or has no root element; `out` is then left empty. A "monitor" element without
// an attribute is skipped.
bool ParseDynamicReply(const char* text, std::size_t length, std::vector<DynamicReplyObject>& out);

// A decimal number as the reply writes it: leading blanks and a sign allowed, digits up to the
// first other character; 0 when there are none; values beyond the type's range are clamped.
std::int64_t ReadDecimal64(const char* text);
int ReadDecimal32(const char* text);
