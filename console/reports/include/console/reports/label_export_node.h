// LabelExportNode: a node of the network-configuration tree as the label export walks it, taken
// from the tree when the export starts: kind (2 device, 3 group, 4 root, others carry nothing
// to export), id, display label, the parent chain up to the root and, below the chosen node,
// every child in order.
//
// LabelExportTree owns such a snapshot: `top` the outermost node (the root, or the first node
// without a parent) and `chosen` the node the export starts at, somewhere below or at `top`.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct LabelExportNode {
    static constexpr int kKindDevice = 2;
    static constexpr int kKindGroup = 3;
    static constexpr int kKindRoot = 4;

    int kind = 0;
    std::string id;
    std::string label;
    // Not owned: the node that holds this one in its children (null for `top`).
    const LabelExportNode* parent = nullptr;
    std::vector<std::unique_ptr<LabelExportNode>> children;

    // Appends a child and links it here.
    LabelExportNode& AddChild(int childKind, std::string childId, std::string childLabel) {
        auto child = std::make_unique<LabelExportNode>();
        child->kind = childKind;
        child->id = std::move(childId);
        child->label = std::move(childLabel);
        child->parent = this;
        children.push_back(std::move(child));
        return *children.back();
    }
};

struct LabelExportTree {
    std::unique_ptr<LabelExportNode> top;
    const LabelExportNode* chosen = nullptr;
};
