/*
 * Lets the user pick the part of the object tree a rule covers, kept as a list of node ids. The
 * tree window is created first, then filled once from the preset root or the document's root, with
 * the stored ids checked. Collecting walks the tree and replaces the stored ids.
 */
#include "console/alerts/alert_rang_set.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

namespace alerts {

BOOL CAlertRangSet::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_pDocument != nullptr) m_tree.UseDocument(m_pDocument, GetDataHost().GetServerAddress());
    m_tree.Create(CObjTree::kStyle, kTreeRect, this, kTreeId);
    return TRUE;
}

void CAlertRangSet::SetupOnce() {
    if (m_bInit || m_tree.m_hWnd == nullptr) return;
    if (m_pRoot == nullptr) {
        CHqDataDocoment* document = m_pDocument;
        if (document == nullptr && CHqBaseApp::GetInstance() != nullptr)
            document = &CHqBaseApp::GetInstance()->GetDataDocument();
        m_pRoot = document != nullptr ? document->GetRootNode() : nullptr;
        m_bRootPreset = 0;
    }
    // With no root yet, m_bInit stays false and a later call tries again.
    if (m_pRoot == nullptr) return;
    // The stored ids and the root's check state are handed to the tree before its nodes are
    // inserted.
    m_tree.m_presetIds.assign(m_scope.begin(), m_scope.end());
    m_tree.m_bCheckAll = m_bRootPreset;
    const CString name = m_pRoot->GetName();
    m_tree.InsertChildren(m_pRoot, name.GetString(), TreeData::kKindMonitor);
    m_tree.Expand(m_tree.GetRootItem(), 2);
    m_bInit = true;
}

void CAlertRangSet::CollectBelow(CDSTreeCtrl::Node* first, std::vector<std::string>& out) const {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node == nullptr) continue;  // the "loading" placeholder
        const std::string id = node->GetId().GetString();
        if (item->dwState & DSTIS_CHECKED) {
            // A checked node stands for everything below it, so its children are not listed
            // separately.
            out.push_back(id);
        } else if ((item->dwState & DSTIS_INDETERMINATE) && item->pChild != nullptr &&
                   CObjTree::IsPlaceholder(item->pChild)) {
            // Never expanded: what was chosen below it stays chosen.
            const std::string prefix = id + ".";
            for (const std::string& old : m_scope)
                if (old.compare(0, prefix.size(), prefix) == 0) out.push_back(old);
        } else {
            CollectBelow(item->pChild, out);
        }
    }
}

void CAlertRangSet::CollectScope() {
    if (!m_bInit || m_tree.m_hWnd == nullptr) return;
    // Gathered separately, because CollectBelow still reads the old m_scope for branches that were
    // never expanded.
    std::vector<std::string> result;
    CollectBelow(m_tree.GetRootItem(), result);
    m_scope = std::move(result);
}

}  // namespace alerts
