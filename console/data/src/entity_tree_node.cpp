#include "console/data/entity_tree_node.h"

#include <vector>

#include "console/data/console_utilities.h"
#include "console/data/entity_template_data.h"

namespace {
bool NodeStartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Deletes a list of nodes without recursion, so a deep chain cannot exhaust the stack.
void DeleteNodes(std::list<EntityTreeNode*>& nodes) {
    std::vector<EntityTreeNode*> pending(nodes.begin(), nodes.end());
    nodes.clear();
    while (!pending.empty()) {
        EntityTreeNode* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
        node->m_children.clear();
        delete node;
    }
}

std::string IdentityName(EntityTemplateData* templateRoot, const std::string& path) {
    if (templateRoot == nullptr) return {};
    EntityTemplateData* item = FindTemplatePath(*templateRoot, path);
    return item ? item->m_strIden : std::string();
}
}  // namespace

bool GetMapText(const std::map<std::string, std::string>& map, const std::string& name,
                std::string& out) {
    auto it = map.find(name);
    if (it == map.end()) return false;
    out = it->second;
    return true;
}

EntityTreeNode::~EntityTreeNode() { DeleteNodes(m_children); }

void EntityTreeNode::Clear() {
    m_props.clear();
    DeleteNodes(m_children);
}

bool EntityTreeNode::GetProp(const EntityTreeNode& node, const std::string& name,
                             std::string& out) {
    return GetMapText(node.m_props, name, out);
}

bool EntityTreeNode::IsEmpty(const EntityTreeNode& node) {
    return node.m_props.empty() || node.m_children.empty();
}

std::string EntityTreeNode::GetLeafName(const EntityTreeNode& node) {
    std::size_t pos = node.m_strPath.rfind('\\');
    return pos == std::string::npos ? node.m_strPath : node.m_strPath.substr(pos + 1);
}

EntityTreeNode* EntityTreeNode::FindPath(EntityTreeNode& node, const std::string& path) {
    if (path.empty()) return &node;
    std::list<std::string> parts;
    SplitString(path, '\\', parts);
    EntityTreeNode* current = &node;
    std::string prefix;
    for (const std::string& part : parts) {
        prefix = prefix.empty() ? part : prefix + "\\" + part;
        if (NodeStartsWith(current->m_strPath, prefix)) continue;
        EntityTreeNode* search = current;
        for (;;) {
            EntityTreeNode* entered = nullptr;
            EntityTreeNode* found = nullptr;
            bool deeper = false;  // a child lies below this level without a node of its own
            for (EntityTreeNode* child : search->m_children) {
                if (child->m_strPath == prefix) {
                    found = child;
                    break;
                }
                if (entered == nullptr && NodeStartsWith(prefix, child->m_strPath))
                    entered = child;
                else if (NodeStartsWith(child->m_strPath, prefix + "\\"))
                    deeper = true;
            }
            if (found) {
                current = found;
                break;
            }
            if (entered != nullptr) {
                search = entered;
                continue;
            }
            if (!deeper) return nullptr;
            current = search;  // the next, longer prefix names the child
            break;
        }
    }
    return NodeStartsWith(current->m_strPath, prefix) ? current : nullptr;
}

EntityTreeNode* EntityTreeNode::FindNode(EntityTreeNode& node, const std::string& path,
                                         const std::string& idName, const std::string& idValue) {
    EntityTreeNode* found = FindPath(node, path);
    if (found == nullptr || idName.empty()) return found;
    for (EntityTreeNode* child : found->m_children) {
        std::string value;
        if (GetProp(*child, idName, value) && value == idValue) return child;
    }
    return nullptr;
}

EntityTreeNode& EntityTreeNode::Assign(EntityTreeNode& node, const EntityTreeNode& other) {
    if (&node == &other) return node;
    node.m_strPath = other.m_strPath;
    node.m_nKind = other.m_nKind;
    node.m_bEdited = other.m_bEdited;
    node.m_props = other.m_props;
    DeleteNodes(node.m_children);
    // Copies level by level with an explicit stack of (source, target) pairs.
    std::vector<std::pair<const EntityTreeNode*, EntityTreeNode*>> pending{{&other, &node}};
    while (!pending.empty()) {
        auto [source, target] = pending.back();
        pending.pop_back();
        for (const EntityTreeNode* child : source->m_children) {
            auto* copy = new EntityTreeNode;
            copy->m_strPath = child->m_strPath;
            copy->m_nKind = child->m_nKind;
            copy->m_bEdited = child->m_bEdited;
            copy->m_props = child->m_props;
            copy->m_pParent = target;
            target->m_children.push_back(copy);
            pending.emplace_back(child, copy);
        }
    }
    return node;
}

bool EntityTreeNode::Matches(const std::string& idName, const EntityTreeNode& node,
                             const EntityTreeNode& other) {
    if (node.m_strPath != other.m_strPath) return false;
    if (idName.empty()) return true;
    std::string a, b;
    GetProp(node, idName, a);
    GetProp(other, idName, b);
    return a == b;
}

EntityTreeNode* EntityTreeNode::FindMatch(EntityTemplateData* templateRoot,
                                          EntityTreeNode& treeNode, const EntityTreeNode& newNode) {
    std::vector<const EntityTreeNode*> chain;
    for (const EntityTreeNode* n = &newNode; n != nullptr && n->m_pParent != nullptr;
         n = n->m_pParent)
        chain.push_back(n);
    EntityTreeNode* current = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const EntityTreeNode& element = **it;
        const std::string idName = IdentityName(templateRoot, element.m_strPath);
        if (Matches(idName, element, treeNode)) {
            current = &treeNode;
        } else if (current != nullptr && !Matches(idName, element, *current)) {
            EntityTreeNode* next = nullptr;
            for (EntityTreeNode* child : current->m_children)
                if (Matches(idName, element, *child)) {
                    next = child;
                    break;
                }
            if (next == nullptr) return nullptr;
            current = next;
        }
    }
    return current;
}

void EntityTreeNode::UpdateProperties(EntityTreeNode& node, const EntityTreeNode& newNode,
                                      bool keepEdited) {
    if (keepEdited && node.m_bEdited) return;
    node.m_props = newNode.m_props;
}

void EntityTreeNode::MergeNode(EntityTreeNode& treeNode, bool keepEdited,
                               EntityTemplateData* templateRoot, const EntityTreeNode& newNode) {
    if (EntityTreeNode* match = FindMatch(templateRoot, treeNode, newNode)) {
        UpdateProperties(*match, newNode, keepEdited);
        return;
    }
    if (newNode.m_pParent == nullptr) return;
    EntityTreeNode* parentMatch = FindMatch(templateRoot, treeNode, *newNode.m_pParent);
    if (parentMatch == nullptr) return;
    auto* copy = new EntityTreeNode;
    Assign(*copy, newNode);
    copy->m_pParent = parentMatch;
    parentMatch->m_children.push_back(copy);
}

void EntityTreeNode::CopyChildren(EntityTreeNode& treeNode, const EntityTreeNode& newNode,
                                  EntityTemplateData* templateRoot, bool keepEdited) {
    MergeNode(treeNode, keepEdited, templateRoot, newNode);
    for (const EntityTreeNode* child : newNode.m_children)
        CopyChildren(treeNode, *child, templateRoot, keepEdited);
}

void EntityTreeNode::MergeFrom(EntityTreeNode& node, const EntityTreeNode& newNode,
                               EntityTemplateData* templateRoot) {
    auto& incoming = const_cast<EntityTreeNode&>(newNode);  // searched, never changed
    std::vector<EntityTreeNode*> enter;
    for (auto it = node.m_children.begin(); it != node.m_children.end();) {
        EntityTreeNode* child = *it;
        if (FindMatch(templateRoot, incoming, *child) != nullptr) {
            enter.push_back(child);
            ++it;
        } else if (FindPath(incoming, child->m_strPath) != nullptr) {
            it = node.m_children.erase(it);  // a row the new data no longer has
            std::list<EntityTreeNode*> stale{child};
            DeleteNodes(stale);
        } else {
            ++it;  // the new data says nothing of this path: kept, not entered
        }
    }
    for (EntityTreeNode* child : enter) MergeFrom(*child, newNode, templateRoot);
}
