// One node of an entity's detailed data (a device's base information, one interface table
// row, ...): a key path, a kind, an edited mark and text properties, with owned children.
//
// XML form (read only): every element is a node; its name is the path component with each
// hyphen standing for a backslash (Auto-Interfaces is Auto\Interfaces); its attributes are
// properties (percent-encoded, empty ones ignored) except zqproptype (the kind; 1 marks a table
// whose child elements are rows sharing the table's path) and zq_bEdit (1: edited).
#pragma once

#include <list>
#include <map>
#include <string>

class EntityTemplateData;

class EntityTreeNode {
public:
    EntityTreeNode() = default;
    ~EntityTreeNode();
    EntityTreeNode(const EntityTreeNode&) = delete;
    EntityTreeNode& operator=(const EntityTreeNode&) = delete;

    // Removes all properties and deletes all children; path, kind and mark stay.
    void Clear();

    static bool GetProp(const EntityTreeNode& node, const std::string& name, std::string& out);
    // True when the node has no properties or no children.
    static bool IsEmpty(const EntityTreeNode& node);
    static std::string GetLeafName(const EntityTreeNode& node);

    // Walks the prefixes C1, C1\C2, ... of `path`: the current node stays while its path begins
    // with the prefix; otherwise a child whose path equals the prefix becomes current, and a
    // child whose path begins the prefix is entered; a level that has no node of its own (top
    // nodes named Auto\BaseInfo, no Auto) is passed to the next prefix. Null when the children
    // run out.
    static EntityTreeNode* FindPath(EntityTreeNode& node, const std::string& path);
    // FindPath, then (for a non-empty identity name) its first child whose identity property
    // equals the value.
    static EntityTreeNode* FindNode(EntityTreeNode& node, const std::string& path,
                                    const std::string& idName, const std::string& idValue);
    // Deep copy of path, kind, mark, properties and children (not text, numbers or parent).
    static EntityTreeNode& Assign(EntityTreeNode& node, const EntityTreeNode& other);
    // Equal paths and, for a non-empty identity name, equal identity values (missing = empty).
    static bool Matches(const std::string& idName, const EntityTreeNode& node,
                        const EntityTreeNode& other);
    // The node of the tree that stands for `newNode`, found through its chain of ancestors.
    static EntityTreeNode* FindMatch(EntityTemplateData* templateRoot, EntityTreeNode& treeNode,
                                     const EntityTreeNode& newNode);
    // Replaces the properties, unless `keepEdited` and the node is marked edited.
    static void UpdateProperties(EntityTreeNode& node, const EntityTreeNode& newNode,
                                 bool keepEdited);
    static void MergeNode(EntityTreeNode& treeNode, bool keepEdited,
                          EntityTemplateData* templateRoot, const EntityTreeNode& newNode);
    // Merges a whole new subtree, parents before children.
    static void CopyChildren(EntityTreeNode& treeNode, const EntityTreeNode& newNode,
                             EntityTemplateData* templateRoot, bool keepEdited);
    // Deletes the children (at any depth) that the new data no longer has while their path
    // still occurs in it; subtrees whose path the new data lacks altogether stay.
    static void MergeFrom(EntityTreeNode& node, const EntityTreeNode& newNode,
                          EntityTemplateData* templateRoot);

    EntityTreeNode* m_pParent = nullptr;
    std::string m_strPath;
    int m_nKind = 0;
    unsigned char m_bEdited = 0;
    std::string m_strText;
    std::map<std::string, std::string> m_props;
    std::list<EntityTreeNode*> m_children;  // owned
    int m_nNumber = 0;
    int m_nParentNumber = 0;
};

bool GetMapText(const std::map<std::string, std::string>& map, const std::string& name,
                std::string& out);
