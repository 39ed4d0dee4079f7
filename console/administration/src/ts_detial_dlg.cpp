#include "console/administration/ts_detial_dlg.h"

#include <vector>

#include "console/administration/ts_info_table.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/hqu_cluster.h"

BEGIN_MESSAGE_MAP(CTSDetialDlg, CDSDialog)
ON_BN_CLICKED(CTSDetialDlg::kPreviousButton, OnPrevious)
ON_BN_CLICKED(CTSDetialDlg::kNextButton, OnNext)
END_MESSAGE_MAP()

CTSDetialDlg::CTSDetialDlg(CDSListCtrl* list, int row, CWnd* parent)
    : CDSDialog(kTemplate, parent), m_pList(list), m_nRow(row) {}

BOOL CTSDetialDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_pHqU == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        m_pHqU = app != nullptr ? app->GetDataDocument().GetHqUObject() : nullptr;
    }
    const int rows = m_pList != nullptr ? m_pList->GetItemCount() : 0;
    if (m_nRow >= 0 && m_nRow < rows) ShowRow();
    UpdateButtons();
    return TRUE;
}

std::string CTSDetialDlg::FieldText(int id) {
    CString text;
    GetDlgItemText(id, text);
    return text.GetString();
}

void CTSDetialDlg::ShowRow() {
    if (m_pList != nullptr) {
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            m_pList->SetItemState(row, row == m_nRow ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                                  LVIS_SELECTED | LVIS_FOCUSED);
        m_pList->Invalidate(FALSE);
    }
    if (m_pHqU == nullptr || m_pHqU->m_data == nullptr || !m_keyOfRow) return;
    const CNimbusData& data = *m_pHqU->m_data;
    const std::string key = m_keyOfRow(m_nRow);
    const std::vector<std::string> cells =
        TSInfoTable::Cells(data, key, [](int id) { return TSInfoTable::LoadTableText(id); });
    if (cells.empty()) return;
    for (int field = 0; field < 12; ++field) m_texts[field] = cells[field + 1];
    // Without a list entry the label and first text keep what they showed.
    if (TSInfoTable::ListEntry(data, key) != nullptr) {
        m_texts[12] = cells[0];
        m_texts[13] = cells[13];
    }
    for (int field = 0; field < 14; ++field) SetDlgItemText(kFields[field], m_texts[field].c_str());
}

void CTSDetialDlg::UpdateButtons() {
    const int rows = m_pList != nullptr ? m_pList->GetItemCount() : 0;
    const auto [previous, next] = TSInfoTable::StepButtons(rows, m_nRow);
    if (CWnd* button = GetDlgItem(kPreviousButton)) button->EnableWindow(previous ? TRUE : FALSE);
    if (CWnd* button = GetDlgItem(kNextButton)) button->EnableWindow(next ? TRUE : FALSE);
}

void CTSDetialDlg::OnPrevious() {
    if (m_nRow <= 0) return;
    --m_nRow;
    UpdateButtons();
    ShowRow();
}

void CTSDetialDlg::OnNext() {
    const int rows = m_pList != nullptr ? m_pList->GetItemCount() : 0;
    if (m_nRow + 1 >= rows) return;
    ++m_nRow;
    UpdateButtons();
    ShowRow();
}
