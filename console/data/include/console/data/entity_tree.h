// An entity's detailed data as a tree of EntityTreeNode under a root with an empty path, with
// its XML reader and its binary form.
//
// Binary form, packed values: node count, then per node in pre-order (root first, number 1,
// parent 0; then 2, 3, ...): number, parent number, kind, path, text, property count, and the
// name/value pairs. Reading links every node whose chain of parent numbers reaches the root
// (through one number-to-node map, in the written order); nodes with an unknown parent, a
// duplicate number or a cycle are dropped and freed, and a count larger than the data reserves
// nothing.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "console/data/entity_tree_node.h"

// Elements nested deeper than this make an XML text unreadable.
void SetEntityTreeXmlDepthLimit(int depth);
int GetEntityTreeXmlDepthLimit();
// Measures an XML text before TinyXML (which recurses per level) reads it: empty when it may be
// handed over, otherwise why not (elements nested deeper than `limit`, null bytes, unclosed
// quotes or tags, unquoted attribute values).
std::string CheckXmlNesting(const std::string& text, int limit);

class EntityTree : public EntityTreeNode {
public:
    EntityTree() = default;
    ~EntityTree();

    // 1 with a malloc'd buffer (the caller frees it) and its length; 20601 when the count does
    // not fit, 0 when a node does not.
    static int Serialize(EntityTree& tree, std::uint8_t*& buffer, int& length);
    // 1 with the bytes read; the code of the first record that cannot be read (5001 when the
    // data ends early). The tree is emptied first.
    static int Deserialize(EntityTree& tree, const std::uint8_t* buffer, int length, int& read);
    // True when any node is marked edited; every mark is cleared.
    static bool TakeEditedFlags(EntityTree& tree);
    // Exchanges the whole content of two trees (a tree built aside replaces the one in use).
    static void Swap(EntityTree& a, EntityTree& b);

    std::list<EntityTreeNode*> m_flat;  // not owning: the nodes in numbering order

private:
    void Number();
};

// Appends one node per top-level element to the tree's root; false (the parser's complaint on
// standard output, the tree unchanged) when the text does not parse or nests too deep.
bool LoadXmlDocument(EntityTree& tree, const std::string& xml);

// Node records of the binary form.
int GetNodeSerializedSize(const EntityTreeNode& node);
int SerializeNode(const EntityTreeNode& node, std::uint8_t*& cursor, int room);
int DeserializeNode(EntityTreeNode& node, const std::uint8_t*& cursor, int room);
