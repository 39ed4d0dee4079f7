#include "console/netconfig/net_vir_detial_dlg.h"

#include "skin/controls/ds_button.h"

CNetVirDetialDlg::CNetVirDetialDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

BOOL CNetVirDetialDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(kCaption, m_strCaption.c_str());
    if (CWnd* item = GetDlgItem(kImageButton)) {
        if (auto* button = dynamic_cast<CDSButton*>(CWnd::FromHandlePermanent(item->m_hWnd))) {
            const char* key = m_strImageKey.c_str();
            const char* const keys[4] = {key, key, key, key};
            button->SetImageKeys(keys, 4, TRUE);
        }
    }
    SetDlgItemText(kDetailEdit, m_strDetail.c_str());
    return TRUE;
}
