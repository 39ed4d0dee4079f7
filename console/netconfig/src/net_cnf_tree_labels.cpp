// The tree's label list: the node's labels read again from the web service into the records the
// label list dialog shows, the dialog made once as the tree's child, and the snapshot of the node
// its export walks.
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/netconfig/net_cnf_tree.h"
#include "console/netconfig/net_label_record.h"
#include "console/netconfig/net_node.h"
#include "console/reports/label_list_dlg.h"

void CNetCnfTree::ListLabels(CNetNode* node) {
    if (node == nullptr) return;
    ClearLabelList();
    std::vector<std::unique_ptr<NetLabelRecord>> records;
    if (m_labelListFetch) {
        m_labelListFetch(node->m_strId, records);
    } else {
        CDataHost& host = GetDataHost();
        FetchLabelList(host.GetServerAddress(), host.GetWebPort(), node->m_strId, records);
    }
    for (const auto& record : records) {
        if (!record) continue;
        m_labels.push_back({record->createTime, record->label, record->comment, record->keyPart});
    }
    ShowLabelList(node);
}

void CNetCnfTree::ShowLabelList(CNetNode* node) {
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
    if (!m_pLabelListDlg) {
        auto dialog = std::make_unique<CLabelListDlg>(this);
        if (!dialog->CreateOver(this)) return;
        m_pLabelListDlg = std::move(dialog);
    }
    m_pLabelListDlg->SetLabelList(&m_labels);
    m_pLabelListDlg->SetNodeSource([node] { return SnapshotForExport(node); });
    m_pLabelListDlg->ShowWindow(SW_SHOW);
    // FillList centres the dialog on the main frame.
    m_pLabelListDlg->FillList();
}

namespace {

void CopySubtree(const CNetNode& from, LabelExportNode& to) {
    for (const CNetNode* child : from.CopyChildren()) {
        if (child == nullptr) continue;
        CopySubtree(*child, to.AddChild(child->m_nKind, child->m_strId, child->GetLabel()));
    }
}

}  // namespace

LabelExportTree CNetCnfTree::SnapshotForExport(const CNetNode* node) {
    LabelExportTree tree;
    if (node == nullptr) return tree;
    // The chain from the outermost ancestor down to the node, each holding the next only.
    std::vector<const CNetNode*> chain;
    for (const CNetNode* at = node; at != nullptr; at = at->m_pParent)
        chain.insert(chain.begin(), at);
    tree.top = std::make_unique<LabelExportNode>();
    tree.top->kind = chain.front()->m_nKind;
    tree.top->id = chain.front()->m_strId;
    tree.top->label = chain.front()->GetLabel();
    LabelExportNode* at = tree.top.get();
    for (std::size_t step = 1; step < chain.size(); ++step)
        at = &at->AddChild(chain[step]->m_nKind, chain[step]->m_strId, chain[step]->GetLabel());
    CopySubtree(*node, *at);
    tree.chosen = at;
    return tree;
}
