#include "console/configuration/batch_tree.h"

#include <list>

#include "console/configuration/batch_dialog_source.h"
#include "console/core/tree_data.h"

namespace {
constexpr DWORD kBatchItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
}  // namespace

CDSTreeCtrl::Node* InsertBatchItem(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent, TreeData* node,
                                   const BatchDialogSource& source, bool ticked) {
    const CString name = node->GetName();
    const std::string key = source.IconKey(node);
    CDSTreeCtrl::Node* item = tree.InsertItem(name.GetString(), parent, nullptr, kBatchItemShow, 0,
                                              name.GetString(), key.c_str(), 0, 0, node);
    if (item != nullptr && ticked) tree.SetCheck(item, TRUE);
    return item;
}

CDSTreeCtrl::Node* ResetBatchTree(CDSTreeCtrl& tree, const BatchDialogSource& source) {
    tree.DeleteAllItems();
    TreeData* root = source.root ? source.root() : nullptr;
    return root != nullptr ? InsertBatchItem(tree, nullptr, root, source) : nullptr;
}

bool FillBatchTree(CDSTreeCtrl& tree, CDSTreeCtrl::Node* item, TreeData* node,
                   const BatchDialogSource& source, const BatchMonitorFilter& monitors,
                   bool prune) {
    if (item == nullptr || node == nullptr) return false;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    bool any = false;
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType == TreeData::kKindMonitor) {
            if (!monitors) continue;
            const BatchMonitorRule rule = monitors(child);
            if (rule == BatchMonitorRule::kLeaveOut) continue;
            if (InsertBatchItem(tree, item, child, source,
                                rule == BatchMonitorRule::kInsertTicked) != nullptr)
                any = true;
            continue;
        }
        if (!source.CanOperate(child->GetId().GetString())) continue;
        CDSTreeCtrl::Node* below = InsertBatchItem(tree, item, child, source);
        if (below == nullptr) continue;
        if (FillBatchTree(tree, below, child, source, monitors, prune) || !prune)
            any = true;
        else
            tree.DeleteItem(below);
    }
    return any;
}

void CollectTickedLeafIds(const CDSTreeCtrl::Node* first, std::list<std::string>& ids) {
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        if (item->pChild != nullptr) {
            CollectTickedLeafIds(item->pChild, ids);
        } else if ((item->dwState & DSTIS_CHECKED) && BatchNodeOf(item) != nullptr) {
            ids.emplace_back(BatchNodeOf(item)->GetId().GetString());
        }
    }
}

void CollectTickedOfKind(const CDSTreeCtrl::Node* first, int kind, std::list<TreeData*>& out) {
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        TreeData* node = BatchNodeOf(item);
        if ((item->dwState & DSTIS_CHECKED) && node != nullptr && node->m_nType == kind)
            out.push_back(node);
        CollectTickedOfKind(item->pChild, kind, out);
    }
}
