/*
 * Shows the alert groups as a tree with check marks and keeps the one the user picks. OnInitDialog
 * builds a root with one child per group and stores the group pointer as the child's data.
 * OnNotify reads that pointer back into m_pGroup on a check click and clears the previous mark, so
 * the tree works as a single choice. The collection has to be set before the dialog opens, or the
 * root stands alone.
 */
#include "console/alerts/hq_alert_g_choose_dlg.h"

#include "console/alerts/alert_collection.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

constexpr DWORD kGroupItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;

}  // namespace

BOOL HqAlertGChooseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kTreeStyle,
                  kTreeRect, this, kTreeId);
    const std::string rootText = GetDataHost().LoadText(kTextRoot);
    CDSTreeCtrl::Node* root = m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, kGroupItemShow,
                                                0, rootText.c_str(), kGroupIcon, 0, 0, nullptr);
    if (m_pCollection != nullptr && root != nullptr) {
        CDSTreeCtrl::Node* previous = nullptr;
        for (const auto& [id, group] : m_pCollection->GroupMap())
            previous = m_tree.InsertItem(group->m_strName.c_str(), root, previous, kGroupItemShow,
                                         0, group->m_strName.c_str(), kGroupIcon, id, 0, group);
        m_tree.Expand(root, 2);
    }
    m_tree.RecalcLayout();
    return TRUE;
}

BOOL HqAlertGChooseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTreeId && header->code == DSTN_CHECKCLICK &&
        m_tree.m_hWnd != nullptr) {
        CDSTreeCtrl::Node* current = m_tree.GetSelectedItem();
        if (m_pChecked != nullptr && m_pChecked != current) {
            m_tree.SetCheck(m_pChecked, FALSE);
            m_tree.Invalidate();
        }
        m_pChecked = current;
        // The root was inserted with null data, so checking it leaves m_pGroup null, just as if
        // nothing were chosen.
        m_pGroup = current != nullptr ? static_cast<CAlertGroup*>(current->pData) : nullptr;
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

}  // namespace alerts
