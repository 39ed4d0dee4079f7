#include "console/administration/ldap_set_dlg.h"

#include "console/administration/system_setting_values.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/db_wei_request.h"

CLDAPSetDlg::CLDAPSetDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

BOOL CLDAPSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const ConfigValueRead read = ReadConfigValue("Config", "", "LdapServer", kDBWeiText);
    m_bRead = read.ok;
    m_strShown = read.ok ? read.value : kReadFailedText;
    SetDlgItemText(kServerEdit, m_strShown.c_str());
    CenterWindow();
    return TRUE;
}

void CLDAPSetDlg::OnOK() {
    CString text;
    GetDlgItemText(kServerEdit, text);
    const std::string server = text.GetString();
    if ((m_bRead || server != m_strShown) &&
        !WriteConfigValue("Config", "LdapServer", server, kDBWeiText)) {
        const std::string notice = GetDataHost().LoadText(kSaveFailedText);
        m_notice ? m_notice(notice) : static_cast<void>(ShowNoticeBox(notice));
        return;
    }
    CDSDialog::OnOK();
}
