#include "markupwatch/xml_reply.h"

#include <strings.h>
#include <tinyxml.h>
#include <cstring>

#include "querywatch/sql_reply.h"

namespace markupwatch {

namespace {

std::string NodeText(const TiXmlElement& element) {
    const TiXmlNode* first = element.FirstChild();
    const TiXmlText* text = first ? first->ToText() : nullptr;
    return text && text->Value() ? std::string(text->Value()) : std::string();
}

std::string NodeId(const TiXmlElement& element) {
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        if (a->Name() && ::strcasecmp(a->Name(), "id") == 0) return a->Value() ? a->Value() : "";
    return std::string();
}

}  // namespace

XmlReplyKind ParseXmlRows(const char* reply, std::size_t length, std::vector<XmlRow>& rows,
                          std::string& message) {
    rows.clear();
    message.clear();
    if (reply == nullptr) return XmlReplyKind::kParseFailed;
    // Within the reply's own bytes, up to its first zero byte.
    const std::string text(reply, ::strnlen(reply, length));
    if (querywatch::ReadReplyError(text.c_str(), message)) return XmlReplyKind::kError;
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error()) {
        message = document.ErrorDesc() ? document.ErrorDesc() : "";
        return XmlReplyKind::kParseFailed;
    }
    const TiXmlNode* first = document.FirstChild();
    const TiXmlElement* root = first ? first->ToElement() : nullptr;
    if (root == nullptr) return XmlReplyKind::kRows;
    for (const TiXmlElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement())
        rows.push_back({child->Value() ? child->Value() : "", NodeText(*child), NodeId(*child)});
    return XmlReplyKind::kRows;
}

}  // namespace markupwatch
