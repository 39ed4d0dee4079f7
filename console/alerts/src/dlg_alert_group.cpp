#include "console/alerts/dlg_alert_group.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace alerts {

CDlgAlertGroup::CDlgAlertGroup(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

void CDlgAlertGroup::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_edName);
}

int CDlgAlertGroup::Accept(const std::string& name) { return name.empty() ? kTextEmptyName : 0; }

BOOL CDlgAlertGroup::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    const bool adding = m_strTitle == host.LoadText(kTextNewGroupTitle);
    const std::string okText =
        adding ? host.LoadText(kTextAddButton) : host.LoadText(kTextOkButton);
    SetDlgItemText(IDOK, okText.c_str());
    SetTitleText(m_strTitle.c_str());
    SetDlgItemText(kNameEdit, m_strName.c_str());
    GotoDlgCtrl(&m_edName);
    return FALSE;  // the focus is set
}

void CDlgAlertGroup::OnOK() {
    CString text;
    GetDlgItemText(kNameEdit, text);
    const std::string name = text.GetString();
    if (Accept(name) != 0) {
        if (m_refuse) m_refuse(GetDataHost().LoadText(kTextEmptyName));
        GotoDlgCtrl(&m_edName);
        return;
    }
    m_strName = name;
    CDSDialog::OnOK();
}

}  // namespace alerts
