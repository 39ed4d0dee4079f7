#include "console/mapeditors/subo_topo_dialog.h"

#include "console/data/data_host.h"

void CSuboTopoDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameEdit, m_strName);
}

BOOL CSuboTopoDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetDataHost().LoadText(kTextAddCaption).c_str());
    UpdateData(FALSE);
    return TRUE;
}
