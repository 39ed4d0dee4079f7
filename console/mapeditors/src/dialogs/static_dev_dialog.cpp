#include "console/mapeditors/static_dev_dialog.h"

#include "console/data/data_host.h"
#include "device_picture_file.h"

BEGIN_MESSAGE_MAP(CStaticDevDialog, CDSDialog)
ON_BN_CLICKED(CStaticDevDialog::kPictureButton, OnPictureButton)
END_MESSAGE_MAP()

void CStaticDevDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPictureEdit, m_strPicture);
    DDX_Text(pDX, kNameEdit, m_strName);
    DDX_Check(pDX, kFlagCheck, m_nFlag);
}

BOOL CStaticDevDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_pPresetName != nullptr) m_strName = *m_pPresetName;
    UpdateData(FALSE);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->SetWindowText(GetDataHost()
                              .LoadText(m_nCaptionFlag != 0 ? kTextEditCaption : kTextAddCaption)
                              .c_str());
    return TRUE;
}

void CStaticDevDialog::OnPictureButton() {
    CString shown;
    GetDlgItemText(kPictureEdit, shown);
    std::string path = shown.GetString();
    HWND self = m_hWnd;
    if (!ChooseDevicePictureFile(this, path) || !::IsWindow(self)) return;
    SetDlgItemText(kPictureEdit, path.c_str());
}

void CStaticDevDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    CDSDialog::OnOK();
}
