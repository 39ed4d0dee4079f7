// HqUserChangePWdlg: the logged-in operator changes the own password (template 4091). The old
// password is checked locally against the digest the login left in the user; the new one is
// stored enciphered through the user, and the user then holds its digest, so a second change in
// the same run checks against the new password. Nothing is written unless the old password
// matches and the new one is confirmed; every refusal shows its text and keeps the dialog open.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CUser;

constexpr int kTextWrongOldPassword = 111;
constexpr int kTextPasswordEmpty = 33856;
constexpr int kTextPasswordMismatch = 34003;
constexpr int kTextPasswordChanged = 34500;
constexpr int kTextPasswordSaveFailed = 32844;

class HqUserChangePWdlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4091;
    // `user` null: the logged-in user of the application.
    explicit HqUserChangePWdlg(CUser* user = nullptr, CWnd* parent = nullptr);
    ~HqUserChangePWdlg() override = default;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Shows a text: its id and the text looked up for it (a notice box by default; tests record
    // the ids).
    std::function<void(int, const std::string&)> m_showText;

    std::string m_strLoginName;
    std::string m_strOldPassword;
    std::string m_strNewPassword;
    std::string m_strConfirm;
    CUser* m_pUser = nullptr;

    CDSEdit m_edLoginName;
    CDSEdit m_edOldPassword;
    CDSEdit m_edNewPassword;
    CDSEdit m_edConfirm;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
