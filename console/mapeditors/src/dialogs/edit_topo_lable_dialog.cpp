#include "console/mapeditors/edit_topo_lable_dialog.h"

#include "console/data/data_host.h"

void CEditTopoLableDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kLabelEdit, m_strLabel);
}

BOOL CEditTopoLableDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetDataHost().LoadText(kTextEditCaption).c_str());
    UpdateData(FALSE);
    return TRUE;
}
