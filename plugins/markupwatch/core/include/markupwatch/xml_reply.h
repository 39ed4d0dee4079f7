// The task side's answer to an XML test run, as the result table reads it: "error=<message>", or
// an XML document whose first node is its root element; every child element of the root is one
// row, in document order: its name, its text (the first child's, when that is a text node) and
// the value of its first attribute named "id" in any case. A document that starts with anything
// but its root element (a declaration) gives no rows, as the task side's parser reads it.
//
// The reply is read within its length only, up to its first zero byte.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace markupwatch {

struct XmlRow {
    std::string node;
    std::string value;
    std::string id;
};

enum class XmlReplyKind { kRows, kError, kParseFailed };

// `message`: the error text (every "error=" removed) or the parser's description.
XmlReplyKind ParseXmlRows(const char* reply, std::size_t length, std::vector<XmlRow>& rows,
                          std::string& message);

}  // namespace markupwatch
