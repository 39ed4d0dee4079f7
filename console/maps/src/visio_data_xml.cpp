/*
 * Reads the shapes of the first page in a Visio data XML into nodes that hold an id and named
 * properties, and finds nodes by id. The text passes the depth check before the parser sees it,
 * and both parse functions empty the list first, so a failure leaves no old shapes behind. Lookups
 * go either through the list or through an index of plain pointers, which is valid only while the
 * list keeps its nodes.
 */
#include "console/maps/visio_data_xml.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/maps/visio_files.h"
#include "foundation/values/string_helpers.h"

namespace {

// Whether the element nesting of an XML text stays within the limit: counts start tags against
// end tags and self-closed ones, skipping declarations, comments and processing instructions
// (text inside CDATA may count too: such a file is refused, never read too deep).
bool XmlDepthWithin(const std::string& text, int limit) {
    int depth = 0;
    std::size_t i = text.find('<');
    while (i != std::string::npos && i + 1 < text.size()) {
        const char next = text[i + 1];
        if (next == '/' || next == '!' || next == '?') {
            // An end tag without a start tag must not take the depth below zero, or it would make
            // room for deeper nesting later.
            if (next == '/' && depth > 0) --depth;
            i = text.find('<', i + 1);
            continue;
        }
        // A start tag: its end is looked for once, and the scan goes on after it.
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string::npos) break;
        // A self-closed tag adds no level: in "<a><b/></a>" the depth goes to 1, stays at 1 for b
        // and returns to 0, so a limit of 1 accepts it.
        if (text[close - 1] != '/' && ++depth > limit) return false;
        i = text.find('<', close + 1);
    }
    return true;
}

// Text after the leading digits is ignored: "12abc" gives 12 and "abc" gives 0. Values outside the
// range of int are clamped, since long may be wider than int.
int DecimalPrefix(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string ValueText(const TiXmlElement& prop) {
    const TiXmlElement* value = prop.FirstChildElement("Value");
    const char* text = value != nullptr ? value->GetText() : nullptr;
    if (text == nullptr) return {};
    std::string converted;
    // If the conversion fails, the text is kept in its original encoding instead of being lost.
    if (!vorn::Utf8ToAnsi(text, -1, converted)) return text;
    return converted;
}

}  // namespace

int ParseVisioDataXml(const std::string& path, ShapeNodeList& list) {
    list.clear();
    std::string text;
    // An unreadable file gives 0, the same result as a file without usable shapes.
    if (ReadTextFile(path, text) != 1) return 0;
    return ParseVisioDataXmlText(text, list);
}

int ParseVisioDataXmlText(const std::string& text, ShapeNodeList& list) {
    list.clear();
    // TinyXML parses nested elements by recursion, so the depth has to be bounded before Parse
    // uses up the stack.
    if (!XmlDepthWithin(text, kVisioXmlDepthLimit)) return 0;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return 0;
    const TiXmlElement* pages = root->FirstChildElement("Pages");
    const TiXmlElement* page = pages != nullptr ? pages->FirstChildElement("Page") : nullptr;
    const TiXmlElement* shapes = page != nullptr ? page->FirstChildElement("Shapes") : nullptr;
    const TiXmlElement* first = shapes != nullptr ? shapes->FirstChildElement("Shape") : nullptr;
    for (const TiXmlNode* shape = first; shape != nullptr; shape = shape->NextSibling()) {
        const TiXmlElement* element = shape->ToElement();
        if (element == nullptr) continue;
        const TiXmlElement* prop = element->FirstChildElement("Prop");
        // Shapes without a "Prop" child get no node, so the returned count can be lower than the
        // number of shapes on the page.
        if (prop == nullptr) continue;
        auto node = std::make_unique<CShapeNode>();
        node->m_nId = DecimalPrefix(element->Attribute("ID"));
        for (; prop != nullptr; prop = prop->NextSiblingElement()) {
            const char* name = prop->Attribute("Name");
            // A repeated property name overwrites the earlier value. The null test is needed
            // because a string cannot be built from a null pointer.
            node->m_props[name != nullptr ? name : ""] = ValueText(*prop);
        }
        list.push_back(std::move(node));
    }
    return static_cast<int>(list.size());
}

CShapeNode* FindShapeNode(const ShapeNodeList& list, int id) {
    for (const auto& node : list)
        if (node->m_nId == id) return node.get();
    return nullptr;
}

CShapeNode* FindShapeNode(const ShapeNodeList& list, const std::string& id) {
    return FindShapeNode(list, DecimalPrefix(id.c_str()));
}

ShapeNodeIndex IndexShapeNodes(const ShapeNodeList& list) {
    ShapeNodeIndex index;
    index.reserve(list.size());
    // try_emplace keeps the first node of a repeated id, so the index gives the same answer as the
    // search through the list.
    for (const auto& node : list) index.try_emplace(node->m_nId, node.get());
    return index;
}

CShapeNode* FindShapeNode(const ShapeNodeIndex& index, int id) {
    auto found = index.find(id);
    return found != index.end() ? found->second : nullptr;
}
