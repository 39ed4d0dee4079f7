#include "console/configuration/monitor_dlg.h"

#include <list>
#include <unordered_set>
#include <utility>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

namespace {
constexpr DWORD kPickItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;

using IdSet = std::unordered_set<std::string>;

void InsertPickChildren(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent, const TreeData* node,
                        int kind, const IdSet& excluded,
                        const std::function<std::string(TreeData*)>& iconKey) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        const CString id = child->GetId();
        if (excluded.count(id.GetString()) != 0) continue;
        const CString name = child->GetName();
        const std::string key = iconKey ? iconKey(child) : std::string();
        CDSTreeCtrl::Node* item = tree.InsertItem(name.GetString(), parent, nullptr, kPickItemShow,
                                                  0, name.GetString(), key.c_str(), 0, 0, child);
        if (item == nullptr || child->m_nType == kind) continue;
        InsertPickChildren(tree, item, child, kind, excluded, iconKey);
    }
}

// Ticks every item from `first` and its siblings down whose node's id is in `ticked`.
void TickPickItems(CDSTreeCtrl& tree, CDSTreeCtrl::Node* first, const IdSet& ticked) {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && ticked.count(node->GetId().GetString()) != 0) {
            tree.SetCheck(item, TRUE);
            continue;  // everything below is ticked with it
        }
        TickPickItems(tree, item->pChild, ticked);
    }
}

void CollectPickedIds(const CDSTreeCtrl::Node* first, int kind, std::vector<std::string>& out) {
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && node->m_nType == kind) {
            if (item->dwState & DSTIS_CHECKED) out.emplace_back(node->GetId().GetString());
            continue;
        }
        CollectPickedIds(item->pChild, kind, out);
    }
}
}  // namespace

CMonitorDlg::Source CMonitorDlg::DocumentSource() {
    Source source;
    source.root = []() -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    };
    source.iconKey = [](TreeData* node) {
        return std::string(GetEntityIconKey(node, false, false, false).GetString());
    };
    return source;
}

CMonitorDlg::CMonitorDlg(PickObjectsRequest& request) : CMonitorDlg(request, DocumentSource()) {}

CMonitorDlg::CMonitorDlg(PickObjectsRequest& request, Source source)
    : CDSDialog(kTemplate, nullptr), m_request(request), m_source(std::move(source)) {
    m_request.pickedIds.clear();
}

void CMonitorDlg::FillTree(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent, const TreeData* node,
                           const PickObjectsRequest& request,
                           const std::function<std::string(TreeData*)>& iconKey) {
    if (node == nullptr || parent == nullptr) return;
    const IdSet excluded(request.excludedIds.begin(), request.excludedIds.end());
    InsertPickChildren(tree, parent, node, request.kind, excluded, iconKey);
    if (request.tickedIds.empty()) return;
    const IdSet ticked(request.tickedIds.begin(), request.tickedIds.end());
    // SetCheck works out the half-ticked groups above each ticked item.
    TickPickItems(tree, parent->pChild, ticked);
}

std::vector<std::string> CMonitorDlg::CollectPicked(const CDSTreeCtrl::Node* first, int kind) {
    std::vector<std::string> picked;
    CollectPickedIds(first, kind, picked);
    return picked;
}

BOOL CMonitorDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    SetWindowText(host.LoadText(kTextCaption).c_str());
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(host.LoadText(kTextOk).c_str());
    if (CWnd* placeholder = GetDlgItem(kPlaceholder)) placeholder->ShowWindow(SW_HIDE);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | kTreeStyle, kTreeRect, this, kTree))
        return TRUE;
    TreeData* root = m_source.root ? m_source.root() : nullptr;
    const std::string rootKey = root != nullptr && m_source.iconKey ? m_source.iconKey(root) : "";
    const std::string rootText = host.LoadText(kTextRoot);
    CDSTreeCtrl::Node* top = m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kPickItemShow, 0,
                                               rootText.c_str(), rootKey.c_str(), 0, 0, root);
    FillTree(m_tree, top, root, m_request, m_source.iconKey);
    if (top != nullptr) m_tree.Expand(top, 2);
    return TRUE;
}

void CMonitorDlg::OnOK() {
    m_request.pickedIds = CollectPicked(m_tree.GetRootItem(), m_request.kind);
    CDSDialog::OnOK();
}
