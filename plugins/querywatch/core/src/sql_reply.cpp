/*
 * Turns a reply into a table in two passes: the field and record elements are first collected in
 * document order, then placed by their own numbers. The counts from the first pass size the table
 * and limit the numbers in the second. An error reply is recognised before the XML parser sees the
 * text. A refused number or row empties the table again, so no half-filled one is returned.
 */
#include "querywatch/sql_reply.h"

#include <tinyxml.h>
#include <cstring>

namespace querywatch {

std::size_t ReplyNumber(const char* text, std::size_t limit) {
    if (text == nullptr || *text == '\0') return 0;
    std::size_t value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;
        value = value * 10 + static_cast<std::size_t>(*p - '0');
        // Testing after each digit stops a long number early: with a limit of 12, "13" fails at
        // its second digit. Leading zeros pass, so "007" gives 7, while "0" ends as 0 and is
        // refused.
        if (value > limit) return 0;
    }
    return value;
}

bool ReadReplyError(const char* reply, std::string& message) {
    if (reply == nullptr || std::strncmp(reply, "error=", 6) != 0) return false;
    std::string text = reply;
    // The search starts over after each removal, so a marker that forms when its neighbours close
    // up goes too: "errerror=or=x" becomes "error=x" and then "x".
    for (std::size_t at; (at = text.find("error=")) != std::string::npos;) text.erase(at, 6);
    message = text;
    return true;
}

SqlReplyKind ParseSqlReply(const char* reply, SqlTable& table, std::string& message) {
    table = SqlTable{};
    message.clear();
    // A null reply fails with an empty message.
    if (reply == nullptr) return SqlReplyKind::kParseFailed;
    if (ReadReplyError(reply, message)) return SqlReplyKind::kError;
    TiXmlDocument document;
    document.Parse(reply);
    if (document.Error()) {
        message = document.ErrorDesc() ? document.ErrorDesc() : "";
        return SqlReplyKind::kParseFailed;
    }
    const TiXmlNode* first = document.FirstChild();
    const TiXmlElement* root = first ? first->ToElement() : nullptr;
    if (root == nullptr) return SqlReplyKind::kTable;

    std::vector<const TiXmlElement*> fields, records;
    for (const TiXmlElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char* name = child->Value();
        // Other element names are ignored, and repeated lists of the same name are joined.
        if (std::strcmp(name, "Fields") == 0) {
            for (const TiXmlElement* e = child->FirstChildElement(); e; e = e->NextSiblingElement())
                fields.push_back(e);
        } else if (std::strcmp(name, "Records") == 0) {
            for (const TiXmlElement* e = child->FirstChildElement(); e; e = e->NextSiblingElement())
                records.push_back(e);
        }
    }
    const std::size_t m = fields.size(), n = records.size();
    // There are exactly m elements, so numbers within 1..m without a repeat fill each place. With
    // three fields, 3, 1, 2 is accepted, and 1, 1, 2 fails at the second 1.
    std::vector<bool> placed(m, false);
    table.titles.assign(m, std::string());
    for (const TiXmlElement* field : fields) {
        const TiXmlAttribute* number = field->FirstAttribute();
        const TiXmlAttribute* title = number ? number->Next() : nullptr;
        const std::size_t c = number ? ReplyNumber(number->Value(), m) : 0;
        if (c == 0 || title == nullptr || placed[c - 1]) {
            message = "field numbers";
            table = SqlTable{};
            return SqlReplyKind::kParseFailed;
        }
        placed[c - 1] = true;
        table.titles[c - 1] = title->Value();
    }
    placed.assign(n, false);
    table.rows.assign(n, std::vector<std::string>());
    for (const TiXmlElement* record : records) {
        const TiXmlAttribute* number = record->FirstAttribute();
        const std::size_t r = number ? ReplyNumber(number->Value(), n) : 0;
        if (r == 0 || placed[r - 1]) {
            message = "row numbers";
            table = SqlTable{};
            return SqlReplyKind::kParseFailed;
        }
        placed[r - 1] = true;
        std::vector<std::string>& cells = table.rows[r - 1];
        // `number` is not null here, because a row without attributes got r = 0 above.
        for (const TiXmlAttribute* a = number->Next(); a; a = a->Next())
            cells.push_back(a->Value());
        // A shorter row is accepted and kept short, so a reader must check its size before using a
        // column index.
        if (cells.size() > m) {
            message = "row width";
            table = SqlTable{};
            return SqlReplyKind::kParseFailed;
        }
    }
    return SqlReplyKind::kTable;
}

}  // namespace querywatch
