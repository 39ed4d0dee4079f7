/*
 * Turns a marker's name and value into the communication objects it stands for, and their states
 * into one colour state. CollectBoundObjects picks the way: an address is searched for from the
 * given node down, while the other names look up their node in the document and ignore the given
 * one. BoundObjectsState reduces the collected objects to 0, 2 or 3, and ColourByBinding swaps an
 * attribute of a page by that result. The collectors append to the output vector and do not clear
 * it first.
 */
#include "console/maps/visio_binding.h"

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/visio_markers.h"

namespace {

CCommObj* NodeObject(const CHqDataDocoment& document, const TreeData* node) {
    CCommObj* object = nullptr;
    // A return of 0 from FindCommObj counts as found. The object may still be null then, so
    // callers test the pointer.
    if (node == nullptr || document.FindCommObj(node->GetId().str(), object) != 0) return nullptr;
    return object;
}

void AppendChildObjects(const CHqDataDocoment& document, const TreeData* node,
                        std::vector<CCommObj*>& out) {
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (const TreeData* child : children)
        if (CCommObj* object = NodeObject(document, child)) out.push_back(object);
}

// Descends through groups until it meets a device. A device ends its branch whether or not the
// address matches, and on a match its children are added, not the device itself. A group without
// an object of its own cuts off its whole subtree.
void CollectByAddress(const CHqDataDocoment& document, const TreeData* node,
                      std::vector<CCommObj*>& out, const std::string& address) {
    CCommObj* object = NodeObject(document, node);
    if (object == nullptr) return;
    if (object->m_nType == TreeData::kKindDevice) {
        if (object->GetTargetIp().str() == address) AppendChildObjects(document, node, out);
        return;
    }
    if (object->m_nType != TreeData::kKindGroup && object->m_nType != TreeData::kKindTopGroup)
        return;
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (const TreeData* child : children) CollectByAddress(document, child, out, address);
}

// Goes by the kind of the tree node, not of its object as CollectByAddress does, so a group
// without an object is still walked. The node must not be null.
void CollectNodeObjects(const CHqDataDocoment& document, const TreeData* node,
                        std::vector<CCommObj*>& out) {
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            if (CCommObj* object = NodeObject(document, node)) out.push_back(object);
            break;
        case TreeData::kKindDevice:
            AppendChildObjects(document, node, out);
            break;
        case TreeData::kKindGroup:
        case TreeData::kKindTopGroup: {
            std::vector<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (const TreeData* child : children) CollectNodeObjects(document, child, out);
            break;
        }
        default:
            break;
    }
}

}  // namespace

void CollectBoundObjects(const CHqDataDocoment& document, const TreeData* node,
                         std::vector<CCommObj*>& out, const std::string& name,
                         const std::string& value) {
    if (name == "ZQ_IP") {
        CollectByAddress(document, node, out, value);
        return;
    }
    if (name != "ZQ_GROUP" && name != "ZQ_DEVICE" && name != "ZQ_MONITOR") return;
    TreeData* bound = nullptr;
    if (document.FindTreeData(value, bound) != 0 || bound == nullptr) return;
    CollectNodeObjects(document, bound, out);
}

int BoundObjectsState(const CHqDataDocoment& document, const std::string& name,
                      const std::string& value) {
    std::vector<CCommObj*> objects;
    CollectBoundObjects(document, document.GetRootNode(), objects, name, value);
    int state = 0;
    // A 2 is only remembered, because a later object may still be worse; a 3 or 4 settles the
    // result at once. States 2, 1, 4 give 3; states 1, 2, 1 give 2; no objects at all give 0.
    for (const CCommObj* object : objects) {
        if (object->m_nState == 3 || object->m_nState == 4) return 3;
        if (object->m_nState == 2) state = 2;
    }
    return state;
}

int ColourByBinding(const CHqDataDocoment& document, std::string& page,
                    const std::string& attribute, const std::string& name,
                    const std::string& value) {
    const int state = BoundObjectsState(document, name, value);
    if (state == 2) ReplaceAllText(page, attribute, VisioColourAttributes(VisioColour::kWarning));
    if (state == 3)
        ReplaceAllText(page, attribute, VisioColourAttributes(VisioColour::kBoundError));
    return state;
}
