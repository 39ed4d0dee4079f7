// A page of a drawing export as the viewer reads it: libxml2's HTML parser (recovering, no
// network, no external entities) turned into a small tree of our own. Element names are lower
// case without their "v:" or "o:" prefix, attribute names lower case as the parser gives them,
// values and texts UTF-8 with entities decoded, never re-encoded. The tree is read-only once
// loaded and owns all of its texts; nothing of libxml2 outlives the call that read the page.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vml {

struct Node {
    std::string name;  // element name; empty for a text node
    std::string text;  // a text node's characters
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Node>> children;

    bool IsText() const { return name.empty(); }
    // The attribute's value, or null when the element has none of that (lower-case) name.
    const std::string* Attribute(std::string_view attributeName) const;
    // The first element of that name in this subtree (depth first, this node included).
    const Node* Find(std::string_view elementName) const;
};

// What a load refuses, so a caller can say why a page stays blank.
enum class PageResult {
    kOk,
    kUnreadable,  // no such file, or it cannot be read
    kTooLarge,    // bigger than the page size limit
    kTooDeep,     // elements nested deeper than the depth limit
    kNotParsed,   // the parser gave no document
};

// The bounds every page is read within. The page size is a setting of the process
// (SetVmlPageSizeLimit); depth and path length are fixed here.
struct PageLimits {
    std::size_t maxPageBytes = 32u << 20;
    int maxDepth = 256;
    std::size_t maxPathLength = 1u << 20;  // characters of one shape's path text
};
PageLimits CurrentPageLimits();

// Parses `bytes` into `root` (its children are the document's top elements).
PageResult ParsePage(std::string_view bytes, const PageLimits& limits, Node& root);
// Reads the file at `path` (native spelling) and parses it; the size is checked before reading.
PageResult LoadPage(const std::string& path, const PageLimits& limits, Node& root);

}  // namespace vml
