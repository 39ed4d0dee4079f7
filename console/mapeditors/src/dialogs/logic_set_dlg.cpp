#include "console/mapeditors/logic_set_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/data_host.h"
#include "console/maps/visio_collection.h"
#include "skin/controls/ds_window_classes.h"

BOOL CLogicSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    FillVisioTree();
    return TRUE;
}

void CLogicSetDlg::FillVisioTree() {
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN | 0x103,
                  kTreeRect, this, kTreeId);
    if (m_pCollection == nullptr) {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            m_pCollection = app->GetDataDocument().GetDocumentSlot<CVisioCollection>();
    }
    const std::string rootText = GetDataHost().LoadText(kTextRoot);
    CDSTreeCtrl::Node* root =
        m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                          rootText.c_str(), "", 3, 0, nullptr);
    if (root == nullptr) return;
    if (m_pCollection != nullptr) {
        for (auto& [name, topo] : m_pCollection->m_topos) {
            if (!topo) continue;
            const std::string& label =
                topo->m_strLabel.empty() ? topo->m_strName : topo->m_strLabel;
            CDSTreeCtrl::Node* item =
                m_tree.InsertItem(label.c_str(), root, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                                  0, label.c_str(), "", 11, 0, topo.get());
            if (item != nullptr && !m_strLinked.empty() && topo->m_strName == m_strLinked) {
                MarkItem(item);
                m_tree.SelectItem(item);
            }
        }
    }
    m_tree.Expand(root, 2);
    m_tree.RecalcLayout();
}

void CLogicSetDlg::MarkItem(CDSTreeCtrl::Node* item) {
    if (m_pMarked != nullptr && m_pMarked != item) {
        m_pMarked->dwState &= ~kMarked;
        m_pMarked->bMarked = FALSE;
    }
    m_pMarked = item;
    if (item != nullptr) {
        item->dwState |= kMarked;
        // Drawn in the marked font (opaque black), so the operator sees which is linked.
        item->bMarked = TRUE;
        item->crMarked = 0xFF000000;
    }
    m_pChosen = item != nullptr ? static_cast<CVisioTopo*>(item->pData) : nullptr;
}

BOOL CLogicSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTreeId &&
        (header->code == DSTN_SELCHANGED || header->code == DSTN_CHECKCLICK)) {
        CDSTreeCtrl::Node* chosen = m_tree.GetSelectedItem();
        if (chosen != nullptr && chosen != m_pMarked) {
            MarkItem(chosen);
            m_tree.Invalidate();
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}
