#include "console/mapeditors/doc_size_dialog.h"

void CDocSizeDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kHeightEdit, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 0, kMaxSize);
    DDX_Text(pDX, kWidthEdit, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, 0, kMaxSize);
}

BOOL CDocSizeDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CDocSizeDialog::OnOK() {
    // The members take the fields only when every field is good; the standard OK checks again.
    if (!UpdateData(TRUE)) return;
    if (m_hWnd != nullptr) CDSDialog::OnOK();
}
