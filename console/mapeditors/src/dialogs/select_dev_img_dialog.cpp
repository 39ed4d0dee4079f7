#include "console/mapeditors/select_dev_img_dialog.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/mapeditors/dev_img_install.h"
#include "device_picture_file.h"

namespace {

// One call per text, so the text check sees each id where it is shown.
std::string MissingPictureNotice(int text) {
    CDataHost& host = GetDataHost();
    switch (text) {
        case kTextNoGreenPicture:
            return host.LoadText(kTextNoGreenPicture);
        case kTextNoYellowPicture:
            return host.LoadText(kTextNoYellowPicture);
        case kTextNoRedPicture:
            return host.LoadText(kTextNoRedPicture);
        default:
            return host.LoadText(kTextNoGrayPicture);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectDevImgDialog, CDSDialog)
ON_BN_CLICKED(CSelectDevImgDialog::kGreenButton, OnGreenButton)
ON_BN_CLICKED(CSelectDevImgDialog::kYellowButton, OnYellowButton)
ON_BN_CLICKED(CSelectDevImgDialog::kRedButton, OnRedButton)
ON_BN_CLICKED(CSelectDevImgDialog::kGrayButton, OnGrayButton)
END_MESSAGE_MAP()

void CSelectDevImgDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kGreenEdit, m_strGreen);
    DDX_Text(pDX, kYellowEdit, m_strYellow);
    DDX_Text(pDX, kRedEdit, m_strRed);
    DDX_Text(pDX, kGrayEdit, m_strGray);
}

void CSelectDevImgDialog::PickInto(int edit) {
    CString shown;
    GetDlgItemText(edit, shown);
    std::string path = shown.GetString();
    HWND self = m_hWnd;
    if (!ChooseDevicePictureFile(this, path) || !::IsWindow(self)) return;
    SetDlgItemText(edit, path.c_str());
    if (edit == kGrayEdit) m_strDisable = path;
}

void CSelectDevImgDialog::OnGreenButton() { PickInto(kGreenEdit); }
void CSelectDevImgDialog::OnYellowButton() { PickInto(kYellowEdit); }
void CSelectDevImgDialog::OnRedButton() { PickInto(kRedEdit); }
void CSelectDevImgDialog::OnGrayButton() { PickInto(kGrayEdit); }

void CSelectDevImgDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    DevImgPictures pictures{m_strGreen.str(), m_strYellow.str(), m_strRed.str(), m_strGray.str(),
                            m_strGray.str()};
    if (const int missing = FirstMissingDevImgText(pictures); missing != 0) {
        ShowNoticeBox(MissingPictureNotice(missing), std::string(), 0);
        return;
    }
    m_strDisable = m_strGray;
    const std::string extension = DevImgExtension(pictures.green, m_strExtension.str());
    m_strExtension = extension.c_str();
    m_nCopied = InstallDevImgSet(m_strSetName.str(), m_kindNames, pictures, extension);
    EndDialog(IDOK);
}
