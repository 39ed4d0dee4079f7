#include "console/data/entity_tree.h"

#include <expat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "console/data/packed_values.h"
#include "console/data/text_helpers.h"

namespace {
std::atomic<int> g_xmlDepthLimit{256};

// The parser reads the text as Latin-1, so every byte of the console's code page passes, and
// hands out UTF-8: folding each code point back into one byte gives the original bytes.
std::string ToBytes(const char* utf8) {
    std::string out;
    for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        if (*p < 0x80) {
            out += static_cast<char>(*p);
        } else if ((*p & 0xE0) == 0xC0 && p[1] != 0) {
            out += static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
            ++p;
        }
        // Characters beyond Latin-1 come only from character references; they are dropped.
        else if ((*p & 0xF0) == 0xE0) {
            p += (p[1] && p[2]) ? 2 : 0;
        } else if ((*p & 0xF8) == 0xF0) {
            p += (p[1] && p[2] && p[3]) ? 3 : 0;
        }
    }
    return out;
}

struct XmlLoad {
    XML_Parser parser = nullptr;
    EntityTreeNode* root = nullptr;
    std::list<EntityTreeNode*> topLevel;  // owned until the parse succeeds
    std::vector<EntityTreeNode*> open;    // the element path; empty at the wrapper
    int depth = 0;
    bool tooDeep = false;

    ~XmlLoad() {
        for (EntityTreeNode* n : topLevel) delete n;
    }
};

void ReadXmlAttributes(EntityTreeNode& node, const XML_Char** attributes) {
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        std::string name = ToBytes(attributes[i]);
        std::string value = ToBytes(attributes[i + 1]);
        if (name == "zqproptype") {
            node.m_nKind = std::atoi(value.c_str());
        } else if (name == "zq_bEdit") {
            if (std::atoi(value.c_str()) == 1) node.m_bEdited = 1;
        } else if (!value.empty()) {
            node.m_props[name] = PercentDecode(value);
        }
    }
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* load = static_cast<XmlLoad*>(data);
    if (load->depth++ == 0) return;  // the wrapper that lets several top-level elements in
    if (load->depth - 1 > g_xmlDepthLimit.load()) {
        load->tooDeep = true;
        XML_StopParser(load->parser, XML_FALSE);
        return;
    }
    auto* node = new EntityTreeNode;
    EntityTreeNode* parent = load->open.empty() ? load->root : load->open.back();
    node->m_pParent = parent;
    std::string component = ToBytes(name);
    if (parent->m_nKind == 1 && !load->open.empty())
        node->m_strPath = parent->m_strPath;  // rows share the table's path
    else if (parent->m_strPath.empty())
        node->m_strPath = component;
    else
        node->m_strPath = parent->m_strPath + "\\" + component;
    for (char& c : node->m_strPath)
        if (c == '-') c = '\\';
    ReadXmlAttributes(*node, attributes);
    if (load->open.empty())
        load->topLevel.push_back(node);
    else
        parent->m_children.push_back(node);
    load->open.push_back(node);
}

void XMLCALL EndElement(void* data, const XML_Char*) {
    auto* load = static_cast<XmlLoad*>(data);
    if (--load->depth > 0 && !load->open.empty()) load->open.pop_back();
}

// The text without a leading XML declaration, which cannot stand inside the wrapper.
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

void SetEntityTreeXmlDepthLimit(int depth) { g_xmlDepthLimit = depth > 0 ? depth : 1; }
int GetEntityTreeXmlDepthLimit() { return g_xmlDepthLimit.load(); }

bool LoadXmlDocument(EntityTree& tree, const std::string& xml) {
    const std::string text = "<zq_document>" + StripDeclaration(xml) + "</zq_document>";
    XmlLoad load;
    load.root = &tree;
    load.parser = XML_ParserCreate("ISO-8859-1");
    if (load.parser == nullptr) return false;
    XML_SetUserData(load.parser, &load);
    XML_SetElementHandler(load.parser, StartElement, EndElement);
    bool ok = XML_Parse(load.parser, text.data(), static_cast<int>(text.size()), XML_TRUE) ==
              XML_STATUS_OK;
    if (!ok) {
        if (load.tooDeep)
            std::printf("XML nested deeper than %d elements\n", g_xmlDepthLimit.load());
        else
            std::printf("%s\n", XML_ErrorString(XML_GetErrorCode(load.parser)));
    }
    XML_ParserFree(load.parser);
    if (!ok) return false;
    for (EntityTreeNode* node : load.topLevel) tree.m_children.push_back(node);
    load.topLevel.clear();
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

int GetNodeSerializedSize(const EntityTreeNode& node) {
    auto text = [](const std::string& s) {
        return vorn::VariableData(s.c_str()).GetSerializedSize();
    };
    int size = 5 * 4 + text(node.m_strPath) + text(node.m_strText);
    for (const auto& [name, value] : node.m_props) size += text(name) + text(value);
    return size;
}

int SerializeNode(const EntityTreeNode& node, std::uint8_t*& cursor, int room) {
    std::uint8_t* start = cursor;
    auto left = [&] { return room - static_cast<int>(cursor - start); };
    if (PackIntField(cursor, left(), node.m_nNumber) < 0 ||
        PackIntField(cursor, left(), node.m_nParentNumber) < 0 ||
        PackIntField(cursor, left(), node.m_nKind) < 0 ||
        PackTextValue(cursor, left(), node.m_strPath.c_str()) < 0 ||
        PackTextValue(cursor, left(), node.m_strText.c_str()) < 0 ||
        PackIntField(cursor, left(), static_cast<int>(node.m_props.size())) < 0)
        return 0;
    for (const auto& [name, value] : node.m_props)
        if (PackTextValue(cursor, left(), name.c_str()) < 0 ||
            PackTextValue(cursor, left(), value.c_str()) < 0)
            return 0;
    return 1;
}

namespace {
int ReadInt(const std::uint8_t*& cursor, const std::uint8_t* end, int& out) {
    vorn::VariableData value;
    int rc = ReadBufferValue(static_cast<int>(end - cursor), value, cursor);
    if (rc != 1) return rc;
    out = VariableValueToInt(value);
    return 1;
}
int ReadText(const std::uint8_t*& cursor, const std::uint8_t* end, std::string& out) {
    vorn::VariableData value;
    int rc = ReadBufferValue(static_cast<int>(end - cursor), value, cursor);
    if (rc != 1) return rc;
    out = FormatVariableValue(value);
    return 1;
}
}  // namespace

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
        node.m_props[name] = value;
    }
    return 1;
}

int EntityTree::Serialize(EntityTree& tree, std::uint8_t*& buffer, int& length) {
    tree.Number();
    std::int64_t size = 5;
    for (EntityTreeNode* node : tree.m_flat) size += GetNodeSerializedSize(*node);
    buffer = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(size), 1));
    length = 0;
    if (buffer == nullptr) return 0;
    std::uint8_t* cursor = buffer;
    const int room = static_cast<int>(size);
    if (PackIntField(cursor, room, static_cast<int>(tree.m_flat.size())) < 0) return 20601;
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
    std::map<int, std::size_t> byNumber;  // node index + 1; 0 stands for the root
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
    for (std::size_t start = 1; start <= nodes.size(); ++start) {
        std::vector<std::size_t> chain;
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
