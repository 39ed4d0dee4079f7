#include "console/mapeditors/logic_line_set_dlg.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

void CLogicLineSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStyleCombo, m_cbStyle);
    DDX_Text(pDX, kWidthEdit, m_strWidth);
}

BOOL CLogicLineSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // Positions 0, 1, 2: solid, dashed, dotted.
    m_cbStyle.AddString(GetDataHost().LoadText(kTextSolid).c_str());
    m_cbStyle.AddString(GetDataHost().LoadText(kTextDash).c_str());
    m_cbStyle.AddString(GetDataHost().LoadText(kTextDot).c_str());
    m_cbStyle.SetCurSel(m_nStyleIndex);
    if (m_bShowStyle == 0) {
        m_cbStyle.ShowWindow(SW_HIDE);
        if (CWnd* caption = GetDlgItem(kStyleStatic)) caption->ShowWindow(SW_HIDE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CLogicLineSetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_nStyleIndex = m_cbStyle.GetCurSel();
    if (m_strWidth.IsEmpty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextWidthMissing), std::string(), 0);
        return;
    }
    CDSDialog::OnOK();
}
