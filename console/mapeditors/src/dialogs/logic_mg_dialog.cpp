#include "console/mapeditors/logic_mg_dialog.h"

#include "console/data/data_host.h"

void CLogicMGDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_strName);
}

BOOL CLogicMGDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetTitleText(m_strTitle.GetString());
    const std::string title = m_strTitle.str();
    const bool newGroup = !title.empty() && title == GetDataHost().LoadText(kTextNewGroupTitle);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(
            GetDataHost().LoadText(newGroup ? kTextAddCaption : kTextEditCaption).c_str());
    if (CWnd* label = GetDlgItem(kLabelStatic)) label->SetWindowText(m_strLabel.GetString());
    UpdateData(FALSE);
    return TRUE;
}
