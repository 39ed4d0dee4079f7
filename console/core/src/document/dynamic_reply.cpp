/*
 * Turns an XML reply into objects, each with an id and its items. ParseDynamicReply walks two
 * levels below the root and hands the child elements to ReadDyn or ReadList, which read attributes
 * by position and ignore their names. Numbers pass through ReadDecimal64 and ReadDecimal32, which
 * clamp rather than fail, so a malformed number does not reject the reply.
 */
#include "console/core/dynamic_reply.h"

#include <tinyxml.h>

#include <cstring>
#include <limits>

#include "foundation/http/url_helpers.h"

namespace {

// m_nValues counts the leading fields that were filled: three attributes give 3 and leave
// m_nCounter untouched.
void ReadDyn(const TiXmlElement* element, DynamicReplyItem& item) {
    item.m_kind = DynamicReplyItem::kDyn;
    const TiXmlAttribute* a = element->FirstAttribute();
    if (a == nullptr) return;
    item.m_nLastUpdate = ReadDecimal64(a->Value());
    item.m_nValues = 1;
    if ((a = a->Next()) == nullptr) return;
    item.m_nState = ReadDecimal32(a->Value());
    item.m_nValues = 2;
    if ((a = a->Next()) == nullptr) return;
    item.m_nSince = ReadDecimal64(a->Value());
    item.m_nValues = 3;
    if ((a = a->Next()) == nullptr) return;
    item.m_nCounter = ReadDecimal32(a->Value());
    item.m_nValues = 4;
}

void ReadList(const TiXmlElement* element, DynamicReplyItem& item) {
    item.m_kind = DynamicReplyItem::kList;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
        item.m_values.push_back(vorn::UrlDecode(a->Value(), true));
}

}  // namespace

// Null or text without digits gives 0, and reading stops at the first character that is no digit,
// so " -12x" gives -12.
std::int64_t ReadDecimal64(const char* text) {
    if (text == nullptr) return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        const int digit = *text - '0';
        // The test comes before the multiplication so that the product cannot overflow. With value
        // 922337203685477580 a digit 7 just fits, while a digit 8 lowers the limit to
        // 922337203685477579 and the result sticks at kMax.
        if (value > (kMax - digit) / 10) {
            value = kMax;
            while (text[1] >= '0' && text[1] <= '9') ++text;
        } else {
            value = value * 10 + digit;
        }
    }
    return negative ? -value : value;
}

// Clamps where a plain cast would wrap: "3000000000" gives 2147483647.
int ReadDecimal32(const char* text) {
    const std::int64_t value = ReadDecimal64(text);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Null text, an XML error or a missing root returns false with out empty; a root without monitors
// returns true, also with out empty.
bool ParseDynamicReply(const char* text, std::size_t length, std::vector<DynamicReplyObject>& out) {
    out.clear();
    if (text == nullptr) return false;
    // The text need not be terminated: the copy ends at the first NUL within length, or at length,
    // and gives Parse a terminated string.
    const void* nul = std::memchr(text, 0, length);
    const std::string body(
        text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : length);
    TiXmlDocument document;
    document.Parse(body.c_str());
    if (document.Error()) return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    for (const TiXmlElement* monitor = root->FirstChildElement(); monitor != nullptr;
         monitor = monitor->NextSiblingElement()) {
        if (std::strcmp(monitor->Value(), "monitor") != 0) continue;
        // The first attribute is the id, whatever it is called. A monitor without attributes is
        // skipped, but one without usable children is still added.
        const TiXmlAttribute* idAttribute = monitor->FirstAttribute();
        if (idAttribute == nullptr) continue;
        DynamicReplyObject object;
        object.m_strId = vorn::UrlDecode(idAttribute->Value(), true);
        for (const TiXmlElement* child = monitor->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            DynamicReplyItem item;
            if (std::strcmp(child->Value(), "mondyn") == 0) {
                ReadDyn(child, item);
                // A mondyn without attributes is dropped, whereas a monlist without any stays as
                // an empty list.
                if (item.m_nValues == 0) continue;
            } else if (std::strcmp(child->Value(), "monlist") == 0) {
                ReadList(child, item);
            } else {
                continue;
            }
            object.m_items.push_back(std::move(item));
        }
        out.push_back(std::move(object));
    }
    return true;
}
