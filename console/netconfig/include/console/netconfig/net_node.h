// CNetNode: one node of the network-configuration model: the root of the monitored-object tree,
// a group, a device whose network-configuration flag is on, or a labelled configuration version
// of such a device.
//
// Ownership: a node owns its children (destroying a node destroys them); it never owns its
// monitored object. Nodes live as long as their document, so the pointers handed around in
// window messages stay valid.
//
// Locks: the node's lock guards its children list and the order index beside it. Labels,
// states and the tree fields are written without a lock (each an atomic or written on the
// user-interface thread); readers take whatever value is there.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/object.h"

class CCommObj;
class CVERNode;
struct tag_DSTreeItem_Node;

class CNetNode : public CObject {
public:
    // Kinds, as the monitored objects have them, and the version node's.
    static constexpr int kKindDevice = 2;
    static constexpr int kKindGroup = 3;
    static constexpr int kKindRoot = 4;
    static constexpr int kKindVersion = 8;
    // The order of a node without one (version nodes): they go after their siblings.
    static constexpr int kNoOrder = 0xFFFFFFF;
    // childState: children not in the tree view, shown in part (a placeholder under the item),
    // complete.
    static constexpr int kChildrenNotShown = 0;
    static constexpr int kChildrenPending = 1;
    static constexpr int kChildrenShown = 2;

    CNetNode();
    ~CNetNode() override;
    CNetNode(const CNetNode&) = delete;
    CNetNode& operator=(const CNetNode&) = delete;

    void SetId(const std::string& id) { m_strId = id; }
    std::string GetId() const { return m_strId; }
    std::string GetLabel() const;
    void SetLabel(const std::string& label);

    // The skin image key of the node: the icon of its template and "_S_" and the colour of its
    // state ("COMMON_S_WHITE" for a node that is neither a version nor has an object). The root
    // is always green.
    std::string GetIconName();
    // The template name the icon comes from: "Group" for groups and the root, "Monitor" for
    // versions, a device's kind of switch or router by its _snmpdevicetype (0 or 2 "Switch", 3
    // "SwtichRouter", 4 "Router"), else its device type; empty for other kinds.
    std::string GetIconBaseName() const;
    // The colour word of a display state: 1 GREEN, 2 YELLOW, 3 RED, 5 GRAY, else WHITE.
    static const char* StateColour(int state);

    // Inserts `child` among `parent`'s children before the first sibling of a greater order
    // (after the siblings of an equal one), in O(log n); a child without an order is appended.
    static void AddChild(CNetNode* parent, CNetNode* child);
    // Takes every entry of `child` out of `parent`'s children (the child is not destroyed).
    static void RemoveChild(CNetNode* parent, CNetNode* child);
    // The children, copied under the node's lock, in order.
    std::vector<CNetNode*> CopyChildren() const;
    std::size_t ChildCount() const;

    // Appends the ids of the nodes of `kind` from `from` (this node when null) down: kind 8 of a
    // device gives its network-configuration monitor's id; a node of a smaller kind than asked
    // is walked into; one of a greater kind adds nothing.
    void CollectIds(std::list<std::string>& out, int kind, const CNetNode* from = nullptr) const;

    std::atomic<int> m_nVersionsLoaded{0};
    std::string m_strId;
    std::atomic<int> m_nChildState{kChildrenNotShown};
    int m_nKind = 0;
    std::atomic<int> m_nState{0};
    int m_nOrder = kNoOrder;
    int m_nExpectedChildren = 0;
    CNetNode* m_pParent = nullptr;
    CCommObj* m_pObject = nullptr;
    std::unique_ptr<CVERNode> m_pVersionInfo;
    // The left tree's items for the node (user-interface thread only).
    tag_DSTreeItem_Node* m_hTreeItem = nullptr;
    tag_DSTreeItem_Node* m_hPlaceholderItem = nullptr;

private:
    mutable std::mutex m_lock;
    mutable std::mutex m_labelLock;
    std::string m_strLabel;
    std::list<CNetNode*> m_children;
    // The children by order, each with its place in m_children: the insert finds its place by
    // one search instead of a walk.
    std::multimap<int, std::list<CNetNode*>::iterator> m_byOrder;
};
