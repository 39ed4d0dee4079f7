#include "console/controls/monitor_tree_ex.h"

#include <cstring>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "console/core/tree_data.h"

BEGIN_MESSAGE_MAP(CMonitorTreeEx, CDSTreeCtrl)
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CString CMonitorTreeEx::GetItemPath(const TreeData* node) {
    std::vector<const TreeData*> chain;
    for (const TreeData* at = node; at != nullptr && at->m_nType != TreeData::kKindTopGroup;
         at = at->m_pParent)
        chain.push_back(at);
    CString path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.IsEmpty()) path += ":";
        path += (*it)->GetName();
    }
    return path;
}

TreeData* CMonitorTreeEx::SelectedNode() const {
    Node* item = GetSelectedItem();
    return item != nullptr ? static_cast<TreeData*>(item->pData) : nullptr;
}

void CMonitorTreeEx::OnLButtonDblClk(UINT flags, CPoint point) {
    const HWND self = m_hWnd;
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
    if (!::IsWindow(self)) return;
    if (TreeData* node = SelectedNode()) m_pChosenNode = node;
    if (m_pChosenNode == nullptr || m_pOwnerCombo == nullptr) return;
    CMonitorComboEx* combo = m_pOwnerCombo;
    TreeData* chosen = m_pChosenNode;
    combo->m_pCurrentNode = chosen;
    m_strPath = chosen->m_nType == combo->m_nMinKind ? GetItemPath(chosen) : CString();
    const HWND comboWindow = combo->m_hWnd;
    if (HWND popup = ::GetParent(self)) ::ShowWindow(popup, SW_HIDE);
    if (!::IsWindow(self)) return;
    // The combo takes the focus back, and this tree's loss of it applies the selection; a tree
    // without the focus applies it here.
    if (::GetFocus() == self && comboWindow != nullptr)
        ::SetFocus(comboWindow);
    else
        combo->ApplySelection();
    if (comboWindow == nullptr || !::IsWindow(comboWindow)) return;
    const CString id = chosen->GetId();
    std::vector<char> buffer(static_cast<std::size_t>(id.GetLength()) + 2, '\0');
    std::memcpy(buffer.data(), id.GetString(), static_cast<std::size_t>(id.GetLength()));
    ::SendMessage(comboWindow, kChosenMessage, 0, reinterpret_cast<LPARAM>(buffer.data()));
}

void CMonitorTreeEx::OnLButtonUp(UINT, CPoint) {
    const HWND self = m_hWnd;
    Default();
    if (!::IsWindow(self)) return;
    TreeData* node = SelectedNode();
    if (node == nullptr) return;
    m_pChosenNode = node;
    if (m_pOwnerCombo != nullptr) m_pOwnerCombo->m_pCurrentNode = node;
}

void CMonitorTreeEx::OnKillFocus(CWnd* newWnd) {
    const HWND self = m_hWnd;
    CDSTreeCtrl::OnKillFocus(newWnd);
    if (!::IsWindow(self)) return;
    if (HWND popup = ::GetParent(self)) ::ShowWindow(popup, SW_HIDE);
    if (::IsWindow(self) && m_pOwnerCombo != nullptr) m_pOwnerCombo->ApplySelection();
}
