/*
 * Reads a page file into memory, parses it with libxml2 and copies the result into a tree of Node.
 * LoadPage checks and reads the file, then ParsePage runs the parser and CopyChildren makes the
 * copy, after which the libxml2 document is freed. Each stage has its own bound from PageLimits,
 * whose page size comes from a process-wide setting. For any result but kOk, `root` is left as an
 * empty node.
 */
#include "vml_page.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <sys/stat.h>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>

#include "browser/vml_viewer.h"

namespace {

// 32 MiB until set. Atomic, so it may be set while another thread loads; a load goes on with the
// value CurrentPageLimits copied for it.
std::atomic<std::size_t> g_pageSizeLimit{32u << 20};

std::string LowerName(const xmlChar* name) {
    std::string out = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// libxml2's HTML parser keeps "v:shape" as "shape" already; other spellings drop the prefix here.
std::string ElementName(const xmlChar* name) {
    // Cuts at the last colon, whatever the prefix: "o:lock" gives "lock". Attribute names go
    // through LowerName alone and keep a prefix.
    std::string out = LowerName(name);
    const std::size_t colon = out.rfind(':');
    if (colon != std::string::npos) out.erase(0, colon + 1);
    return out;
}

// libxml2 holds a value as a list of child nodes, so the parts are joined. An attribute without a
// value has no children and gives an empty string.
std::string AttributeValue(const xmlAttr* attribute) {
    std::string value;
    for (const xmlNode* part = attribute->children; part != nullptr; part = part->next)
        if (part->content != nullptr) value += reinterpret_cast<const char*>(part->content);
    return value;
}

// Copies the children of `from` below `to`; false when the tree is deeper than allowed.
bool CopyChildren(const xmlNode* from, vml::Node& to, int depth, int maxDepth) {
    // The document is depth 0 and a top element 1, so with a limit of 256 the 257th nested element
    // fails, even an empty one. The limit also bounds the recursion here, in Node::Find and in
    // freeing the tree.
    if (depth > maxDepth) return false;
    for (const xmlNode* n = from->children; n != nullptr; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content == nullptr) continue;
            auto text = std::make_unique<vml::Node>();
            text->text = reinterpret_cast<const char*>(n->content);
            to.children.push_back(std::move(text));
        } else if (n->type == XML_ELEMENT_NODE) {
            auto element = std::make_unique<vml::Node>();
            element->name = ElementName(n->name);
            for (const xmlAttr* a = n->properties; a != nullptr; a = a->next)
                element->attributes.emplace_back(LowerName(a->name), AttributeValue(a));
            // On failure the unfinished element is freed by its unique_ptr; what already hangs
            // below the root is cleared by ParsePage.
            if (!CopyChildren(n, *element, depth + 1, maxDepth)) return false;
            to.children.push_back(std::move(element));
        }
    }
    return true;
}

void QuietParserMessage(void*, const char*, ...) {}

}  // namespace

void SetVmlPageSizeLimit(std::size_t bytes) { g_pageSizeLimit = bytes; }
std::size_t VmlPageSizeLimit() { return g_pageSizeLimit; }

namespace vml {

const std::string* Node::Attribute(std::string_view attributeName) const {
    // With a repeated name the first one wins. The pointer is valid only while the node's
    // attributes stay unchanged.
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return &value;
    return nullptr;
}

const Node* Node::Find(std::string_view elementName) const {
    if (name == elementName) return this;
    for (const auto& child : children)
        if (const Node* found = child->Find(elementName)) return found;
    return nullptr;
}

PageLimits CurrentPageLimits() {
    PageLimits limits;
    limits.maxPageBytes = VmlPageSizeLimit();
    return limits;
}

PageResult ParsePage(std::string_view bytes, const PageLimits& limits, Node& root) {
    root = Node{};
    // The parser takes an int length, whatever the setting allows.
    if (bytes.size() > limits.maxPageBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return PageResult::kTooLarge;
    // A local static is initialised once even when several threads parse their first page
    // together.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
    // Recovering, quiet, and never reaching out: no network, no entity or DTD loading.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                        HTML_PARSE_NOWARNING | HTML_PARSE_COMPACT;
    // Bytes the page's declared encoding cannot convert are reported through the thread's
    // generic error handler whatever the options say: quiet for this parse, restored after.
    void* const errorContext = xmlGenericErrorContext;
    const xmlGenericErrorFunc errorHandler = xmlGenericError;
    xmlSetGenericErrorFunc(nullptr, QuietParserMessage);
    htmlDocPtr doc =
        htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
    // Done before the first return that follows, so no outcome leaves the thread with the silent
    // handler.
    xmlSetGenericErrorFunc(errorContext, errorHandler);
    if (doc == nullptr) return PageResult::kNotParsed;
    // The cast works because libxml2's document and node structures begin with the same fields,
    // type and children among them.
    const bool fits = CopyChildren(reinterpret_cast<const xmlNode*>(doc), root, 0, limits.maxDepth);
    xmlFreeDoc(doc);
    if (!fits) {
        root = Node{};
        return PageResult::kTooDeep;
    }
    return PageResult::kOk;
}

PageResult LoadPage(const std::string& path, const PageLimits& limits, Node& root) {
    root = Node{};
    struct stat info {};
    // Asked before opening, since fopen on a named pipe could wait for a writer. stat follows
    // symbolic links, so the target's type counts.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return PageResult::kUnreadable;
    if (static_cast<std::size_t>(info.st_size) > limits.maxPageBytes) return PageResult::kTooLarge;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return PageResult::kUnreadable;
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.append(chunk, got);
        // The file may grow after the size was taken.
        if (bytes.size() > limits.maxPageBytes) {
            std::fclose(file);
            return PageResult::kTooLarge;
        }
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return PageResult::kUnreadable;
    return ParsePage(bytes, limits, root);
}

}  // namespace vml
