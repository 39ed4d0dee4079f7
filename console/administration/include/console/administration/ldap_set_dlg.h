// CLDAPSetDlg (template 21016): the LDAP server the web service checks logins with, ZQ_INI
// Config LdapServer, in edit 4011. A failed read shows "Error"; OK then writes only a changed
// text, so the failure text never becomes the setting. A write the service refuses shows 34301
// and the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"

class CLDAPSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21016;
    static constexpr int kServerEdit = 4011;
    static constexpr int kSaveFailedText = 34301;
    static constexpr const char* kReadFailedText = "Error";

    explicit CLDAPSetDlg(CWnd* parent = nullptr);

    std::function<void(const std::string&)> m_notice;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    bool m_bRead = false;
    std::string m_strShown;
};
