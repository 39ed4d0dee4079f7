#include "console/configuration/device_com_name_dlg.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

CDeviceComNameDlg::CDeviceComNameDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

int CDeviceComNameDlg::CheckNames(const std::string& name, const std::string& description) {
    if (name.empty() || description.empty()) return kTextEmpty;
    if (name.size() >= kNameLimit) return kTextNameTooLong;
    return 0;
}

void CDeviceComNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kDescription, m_strDescription);
}

BOOL CDeviceComNameDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_strCaption.empty()) SetTitleText(m_strCaption.c_str());
    if (!m_strOkText.empty()) SetDlgItemText(IDOK, m_strOkText.c_str());
    return TRUE;
}

void CDeviceComNameDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (const int refusal = CheckNames(m_strName.GetString(), m_strDescription.GetString())) {
        CDataHost& host = GetDataHost();
        ShowNoticeBox(refusal == kTextEmpty ? host.LoadText(kTextEmpty)
                                            : host.LoadText(kTextNameTooLong));
        return;
    }
    CDSDialog::OnOK();
}
