#include "console/data/entity_tree.h"

#include <tinyxml.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/data/packed_values.h"
#include "console/data/text_helpers.h"

namespace {
std::atomic<int> g_xmlDepthLimit{256};

bool TreeStartsWith(const std::string& text, std::size_t at, const char* prefix) {
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

bool StartsWithNoCase(const std::string& text, std::size_t at, const char* prefix) {
    for (std::size_t i = 0; prefix[i] != 0; ++i) {
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i])
            return false;
    }
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The position just past the first occurrence of the terminator at or after the position, the
// end of the text when there is none.
std::size_t SkipPast(const std::string& text, std::size_t at, const char* terminator) {
    std::size_t found = text.find(terminator, at);
    return found == std::string::npos ? text.size() : found + std::strlen(terminator);
}

// The reader builds the whole element tree by recursion, so the nesting is measured on the text
// before it runs. The scan delimits every construct exactly as the reader does (comments up to
// "-->", CDATA up to "]]>", other "<!" and "<?" up to the first '>', attribute values up to
// their closing quote), so markup the reader would descend into is never skipped. Empty when
// the text may be handed over, otherwise why not.
std::string CheckXmlShape(const std::string& text, int limit) {
    if (text.find('\0') != std::string::npos) return "XML text holds a null byte";
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (TreeStartsWith(text, i, "<!--")) {
            i = SkipPast(text, i + 4, "-->");
        } else if (TreeStartsWith(text, i, "<![CDATA[")) {
            i = SkipPast(text, i + 9, "]]>");
        } else if (StartsWithNoCase(text, i, "<?xml")) {
            return "XML declaration not at the start of the text";
        } else if (TreeStartsWith(text, i, "</")) {
            i = SkipPast(text, i + 2, ">");
            if (depth > 0) --depth;
        } else {
            const auto next = static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : 0);
            if (!(std::isalpha(next) || next == '_' || next >= 0x7F)) {
                i = SkipPast(text, i + 1, ">");  // "<!DOCTYPE", "<?target" and the like
                continue;
            }
            // A start tag: attribute values are quoted, and a tag closed by "/>" holds nothing.
            std::size_t j = i + 1;
            char last = 0;
            while (j < text.size() && text[j] != '>') {
                if (text[j] == '"' || text[j] == '\'') {
                    std::size_t close = text.find(text[j], j + 1);
                    if (close == std::string::npos) return "XML attribute value not closed";
                    j = close + 1;
                    last = '"';
                    continue;
                }
                if (text[j] == '=') {
                    std::size_t value = j + 1;
                    while (value < text.size() && IsSpace(text[value])) ++value;
                    if (value >= text.size() || (text[value] != '"' && text[value] != '\''))
                        return "XML attribute value not quoted";
                }
                if (!IsSpace(text[j])) last = text[j];
                ++j;
            }
            if (j >= text.size()) return "XML start tag not closed";
            if (last != '/' && ++depth > limit) {
                return "XML nested deeper than " + std::to_string(limit) + " elements";
            }
            i = j + 1;
        }
    }
    return {};
}

void ReadXmlAttributes(EntityTreeNode& node, const TiXmlElement& element) {
    for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
        const std::string& name = a->NameTStr();
        const std::string& value = a->ValueStr();
        if (name == "zqproptype") {
            node.m_nKind = std::atoi(value.c_str());
        } else if (name == "zq_bEdit") {
            if (std::atoi(value.c_str()) == 1) node.m_bEdited = 1;
        } else if (!value.empty()) {
            node.m_props[name] = PercentDecode(value);
        }
    }
}

// A node for the element and its whole subtree; the parent is the tree's root for a top-level
// element. Rows of a table (kind 1) share the table's path; every hyphen stands for a backslash.
EntityTreeNode* LoadXml(const TiXmlElement& top, EntityTreeNode* root) {
    struct Pending {
        const TiXmlElement* element;
        EntityTreeNode* parent;
    };
    EntityTreeNode* first = nullptr;
    std::vector<Pending> pending{{&top, root}};
    while (!pending.empty()) {
        const Pending item = pending.back();
        pending.pop_back();
        auto* node = new EntityTreeNode;
        node->m_pParent = item.parent;
        const std::string& component = item.element->ValueStr();
        if (item.parent == root)
            node->m_strPath = component;
        else if (item.parent->m_nKind == 1)
            node->m_strPath = item.parent->m_strPath;
        else if (item.parent->m_strPath.empty())
            node->m_strPath = component;
        else
            node->m_strPath = item.parent->m_strPath + "\\" + component;
        for (char& c : node->m_strPath)
            if (c == '-') c = '\\';
        ReadXmlAttributes(*node, *item.element);
        if (first == nullptr)
            first = node;
        else
            item.parent->m_children.push_back(node);
        // Children go on the stack last first, so they are appended in document order.
        std::vector<const TiXmlElement*> children;
        for (const TiXmlElement* c = item.element->FirstChildElement(); c != nullptr;
             c = c->NextSiblingElement())
            children.push_back(c);
        for (auto c = children.rbegin(); c != children.rend(); ++c) pending.push_back({*c, node});
    }
    return first;
}

// The text without a leading XML declaration.
std::string StripDeclaration(const std::string& xml) {
    std::size_t start = xml.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    if (xml.compare(start, 5, "<?xml") == 0) {
        std::size_t end = xml.find("?>", start);
        return end == std::string::npos ? xml : xml.substr(end + 2);
    }
    return xml;
}
}  // namespace

std::string CheckXmlNesting(const std::string& text, int limit) {
    return CheckXmlShape(text, limit);
}

void SetEntityTreeXmlDepthLimit(int depth) { g_xmlDepthLimit = depth > 0 ? depth : 1; }
int GetEntityTreeXmlDepthLimit() { return g_xmlDepthLimit.load(); }

bool LoadXmlDocument(EntityTree& tree, const std::string& xml) {
    const std::string text = StripDeclaration(xml);
    const std::string problem = CheckXmlShape(text, g_xmlDepthLimit.load());
    if (!problem.empty()) {
        std::printf("%s\n", problem.c_str());
        return false;
    }
    // A text of nothing but white space holds no element: nothing to add.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    TiXmlDocument document;
    // Legacy encoding: every byte of the console's code page passes unchanged.
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (document.Error()) {
        std::printf("%s\n", document.ErrorDesc());
        return false;
    }
    std::list<EntityTreeNode*> loaded;
    for (const TiXmlElement* e = document.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement())
        loaded.push_back(LoadXml(*e, &tree));
    tree.m_children.splice(tree.m_children.end(), loaded);
    return true;
}

EntityTree::~EntityTree() { m_flat.clear(); }

void EntityTree::Number() {
    m_flat.clear();
    m_nNumber = 1;
    m_nParentNumber = 0;
    m_flat.push_back(this);
    int next = 2;
    // Pre-order without recursion: a node before its children, children in list order.
    std::vector<EntityTreeNode*> pending(m_children.rbegin(), m_children.rend());
    while (!pending.empty()) {
        EntityTreeNode* node = pending.back();
        pending.pop_back();
        node->m_nNumber = next++;
        node->m_nParentNumber = node->m_pParent ? node->m_pParent->m_nNumber : 1;
        m_flat.push_back(node);
        pending.insert(pending.end(), node->m_children.rbegin(), node->m_children.rend());
    }
}

namespace {
// The two value forms of the image are written and read in place: a text is tag 1, its
// characters up to the first NUL and that NUL; an integer tag 3 and four bytes, low byte first.
// Any other form read falls back to the general value reader.
constexpr std::uint8_t kTextTag = 1;
constexpr std::uint8_t kIntTag = 3;

int EntityTextSize(const std::string& s) { return static_cast<int>(std::strlen(s.c_str())) + 2; }

bool WriteInt(std::uint8_t*& cursor, const std::uint8_t* end, std::int32_t value) {
    if (end - cursor < 5) return false;
    const auto bits = static_cast<std::uint32_t>(value);
    cursor[0] = kIntTag;
    for (int i = 0; i < 4; ++i) cursor[1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    cursor += 5;
    return true;
}

bool WriteText(std::uint8_t*& cursor, const std::uint8_t* end, const std::string& text) {
    const std::size_t length = std::strlen(text.c_str());
    if (end - cursor < static_cast<std::ptrdiff_t>(length + 2)) return false;
    *cursor++ = kTextTag;
    std::memcpy(cursor, text.data(), length);
    cursor += length;
    *cursor++ = 0;
    return true;
}

int ReadInt(const std::uint8_t*& cursor, const std::uint8_t* end, int& out) {
    if (end - cursor >= 5 && *cursor == kIntTag) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(cursor[1 + i]) << (8 * i);
        out = static_cast<std::int32_t>(bits);
        cursor += 5;
        return 1;
    }
    vorn::VariableData value;
    int rc = ReadBufferValue(static_cast<int>(end - cursor), value, cursor);
    if (rc != 1) return rc;
    out = VariableValueToInt(value);
    return 1;
}

int ReadText(const std::uint8_t*& cursor, const std::uint8_t* end, std::string& out) {
    if (cursor < end && *cursor == kTextTag) {
        const auto* nul = static_cast<const std::uint8_t*>(
            std::memchr(cursor + 1, 0, static_cast<std::size_t>(end - cursor - 1)));
        if (nul != nullptr) {
            out.assign(reinterpret_cast<const char*>(cursor + 1),
                       static_cast<std::size_t>(nul - cursor - 1));
            cursor = nul + 1;
            return 1;
        }
    }
    vorn::VariableData value;
    int rc = ReadBufferValue(static_cast<int>(end - cursor), value, cursor);
    if (rc != 1) return rc;
    out = FormatVariableValue(value);
    return 1;
}
}  // namespace

int GetNodeSerializedSize(const EntityTreeNode& node) {
    int size = 5 * 4 + EntityTextSize(node.m_strPath) + EntityTextSize(node.m_strText);
    for (const auto& [name, value] : node.m_props)
        size += EntityTextSize(name) + EntityTextSize(value);
    return size;
}

int SerializeNode(const EntityTreeNode& node, std::uint8_t*& cursor, int room) {
    const std::uint8_t* end = cursor + (room > 0 ? room : 0);
    if (!WriteInt(cursor, end, node.m_nNumber) || !WriteInt(cursor, end, node.m_nParentNumber) ||
        !WriteInt(cursor, end, node.m_nKind) || !WriteText(cursor, end, node.m_strPath) ||
        !WriteText(cursor, end, node.m_strText) ||
        !WriteInt(cursor, end, static_cast<std::int32_t>(node.m_props.size())))
        return 0;
    for (const auto& [name, value] : node.m_props)
        if (!WriteText(cursor, end, name) || !WriteText(cursor, end, value)) return 0;
    return 1;
}

int DeserializeNode(EntityTreeNode& node, const std::uint8_t*& cursor, int room) {
    const std::uint8_t* end = cursor + room;
    int rc, count = 0;
    if ((rc = ReadInt(cursor, end, node.m_nNumber)) != 1 ||
        (rc = ReadInt(cursor, end, node.m_nParentNumber)) != 1 ||
        (rc = ReadInt(cursor, end, node.m_nKind)) != 1 ||
        (rc = ReadText(cursor, end, node.m_strPath)) != 1 ||
        (rc = ReadText(cursor, end, node.m_strText)) != 1 ||
        (rc = ReadInt(cursor, end, count)) != 1)
        return rc;
    for (int i = 0; i < count; ++i) {
        std::string name, value;
        if ((rc = ReadText(cursor, end, name)) != 1 || (rc = ReadText(cursor, end, value)) != 1)
            return rc;
        // Written in the map's order, so the end is the place: one step per property.
        node.m_props.insert_or_assign(node.m_props.end(), std::move(name), std::move(value));
    }
    return 1;
}

int EntityTree::Serialize(EntityTree& tree, std::uint8_t*& buffer, int& length) {
    tree.Number();
    std::int64_t size = 5;
    for (EntityTreeNode* node : tree.m_flat) size += GetNodeSerializedSize(*node);
    buffer = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
    length = 0;
    if (buffer == nullptr) return 0;
    std::uint8_t* cursor = buffer;
    const int room = static_cast<int>(size);
    if (!WriteInt(cursor, buffer + room, static_cast<std::int32_t>(tree.m_flat.size())))
        return 20601;
    for (EntityTreeNode* node : tree.m_flat)
        if (SerializeNode(*node, cursor, room - static_cast<int>(cursor - buffer)) != 1) return 0;
    length = static_cast<int>(cursor - buffer);
    return 1;
}

int EntityTree::Deserialize(EntityTree& tree, const std::uint8_t* buffer, int length, int& read) {
    tree.Clear();
    tree.m_flat.clear();
    read = 0;
    const std::uint8_t* cursor = buffer;
    const std::uint8_t* end = buffer + (length > 0 ? length : 0);
    int count = 0;
    int rc = ReadInt(cursor, end, count);
    if (rc != 1) return rc;
    // Nodes read so far are owned here until they are linked; whatever stays unlinked is freed.
    std::vector<std::unique_ptr<EntityTreeNode>> nodes;
    rc = 1;
    for (int i = 0; i < count && rc == 1; ++i) {
        if (i == 0) {
            rc = DeserializeNode(tree, cursor, static_cast<int>(end - cursor));
            continue;
        }
        auto node = std::make_unique<EntityTreeNode>();
        rc = DeserializeNode(*node, cursor, static_cast<int>(end - cursor));
        if (rc == 1) nodes.push_back(std::move(node));
    }
    read = static_cast<int>(cursor - buffer);
    // Link in written order through one number-to-node map: a node is placed when its chain of
    // parent numbers reaches the root within the depth limit.
    std::unordered_map<int, std::size_t> byNumber;  // node index + 1; 0 stands for the root
    byNumber.reserve(nodes.size() + 1);
    byNumber.emplace(tree.m_nNumber, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) byNumber.emplace(nodes[i]->m_nNumber, i + 1);
    enum : char { kUnknown, kVisiting, kPlaced, kDropped };
    std::vector<char> state(nodes.size() + 1, kUnknown);
    std::vector<int> depth(nodes.size() + 1, 0);
    state[0] = kPlaced;
    const int depthLimit = GetEntityTreeXmlDepthLimit();
    auto parentOf = [&](std::size_t i) { return nodes[i - 1]->m_nParentNumber; };
    // A node whose number an earlier one already has can never be told apart: dropped.
    auto duplicate = [&](std::size_t i) { return byNumber.at(nodes[i - 1]->m_nNumber) != i; };
    std::vector<std::size_t> chain;
    for (std::size_t start = 1; start <= nodes.size(); ++start) {
        chain.clear();
        std::size_t at = start;
        char outcome = kDropped;
        for (;;) {
            if (state[at] == kPlaced || state[at] == kDropped) {
                outcome = state[at];
                break;
            }
            if (state[at] == kVisiting) break;  // a cycle
            state[at] = kVisiting;
            chain.push_back(at);
            auto parent = byNumber.find(parentOf(at));
            if (duplicate(at) || parent == byNumber.end()) break;
            at = parent->second;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            std::size_t index = *it;
            if (outcome == kPlaced) {
                std::size_t parent = byNumber.at(parentOf(index));
                if (depth[parent] < depthLimit) {
                    state[index] = kPlaced;
                    depth[index] = depth[parent] + 1;
                    continue;
                }
            }
            state[index] = kDropped;
            outcome = kDropped;
        }
    }
    // Hand the placed nodes to their parents in written order; `nodes` keeps (and frees) what
    // was dropped.
    std::vector<EntityTreeNode*> address(nodes.size() + 1, &tree);
    for (std::size_t i = 1; i <= nodes.size(); ++i) address[i] = nodes[i - 1].get();
    for (std::size_t i = 1; i <= nodes.size(); ++i) {
        if (state[i] != kPlaced) continue;
        EntityTreeNode* parent = address[byNumber.at(parentOf(i))];
        EntityTreeNode* node = nodes[i - 1].release();
        node->m_pParent = parent;
        parent->m_children.push_back(node);
        tree.m_flat.push_back(node);
    }
    tree.m_flat.push_front(&tree);
    return rc;
}

bool EntityTree::TakeEditedFlags(EntityTree& tree) {
    tree.Number();
    bool any = false;
    for (EntityTreeNode* node : tree.m_flat) {
        if (node->m_bEdited) any = true;
        node->m_bEdited = 0;
    }
    return any;
}

void EntityTree::Swap(EntityTree& a, EntityTree& b) {
    std::swap(a.m_strPath, b.m_strPath);
    std::swap(a.m_nKind, b.m_nKind);
    std::swap(a.m_bEdited, b.m_bEdited);
    std::swap(a.m_strText, b.m_strText);
    std::swap(a.m_props, b.m_props);
    std::swap(a.m_children, b.m_children);
    std::swap(a.m_nNumber, b.m_nNumber);
    std::swap(a.m_nParentNumber, b.m_nParentNumber);
    for (EntityTreeNode* child : a.m_children) child->m_pParent = &a;
    for (EntityTreeNode* child : b.m_children) child->m_pParent = &b;
    a.m_flat.clear();
    b.m_flat.clear();
}
