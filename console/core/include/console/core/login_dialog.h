// CLoginDialog: the login window (template 4003). It shows the remembered servers and user, an
// optional remembered password, the local-cache and remember-password boxes and a link to the
// advanced connection settings; OK runs the login sequence (login_form.h) and ends the dialog
// only when it passed. Every failure leaves the dialog open for another try.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/core/ad_property_dlg.h"
#include "console/core/login_check_ctrl.h"
#include "console/core/login_form.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_sys_link_ctrl.h"

class CUser;

class CLoginDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4003;
    // `user` is filled by the user check; `iniFile` is the workstation's config.ini.
    CLoginDialog(CUser& user, std::string iniFile, CWnd* parent = nullptr);
    ~CLoginDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Opens the advanced settings; the HqU port always opens at 8122.
    void OnAdvancedSettings();

    // Runs the advanced settings dialog (tests replace it to answer it without a window).
    std::function<INT_PTR(CAdPropertyDlg&)> m_runAdvanced;

    LoginForm m_form;
    LoginDialogSettings m_settings;
    LoginHooks m_hooks;
    CLoginSettings m_login;
    std::string m_strIniFile;
    std::string m_strWebPortText;
    LoginOutcome m_outcome = LoginOutcome::kStay;

    CDSEdit m_edUser;
    CDSEdit m_edPassword;
    CDSComboBox m_cbServer;
    CDSStatic m_stLabels[3];
    CLoginCheckCtrl m_chkCache;
    CLoginCheckCtrl m_chkRemember;
    CDSSysLinkCtrl* m_pLink = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowForm();
    void ReadForm();
    DECLARE_MESSAGE_MAP()

private:
    CUser& m_user;
};
