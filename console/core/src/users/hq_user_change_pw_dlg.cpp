/*
 * Lets a user replace a password after proving the old one. OnOK reads the three fields, compares
 * the digest of the old password with the one the user object holds, checks the new pair, then has
 * CUser store it. Messages go through m_showText, a replaceable function that gets the text id
 * along with the loaded text.
 */
#include "console/core/hq_user_change_pw_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/data_host.h"

namespace {

std::string TextOf(CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return text.GetString();
}

}  // namespace

HqUserChangePWdlg::HqUserChangePWdlg(CUser* user, CWnd* parent)
    : CDSDialog(kTemplate, parent), m_pUser(user) {
    // The success message informs; the others report an error.
    m_showText = [](int id, const std::string& text) {
        ShowNoticeBox(text, "", id == kTextPasswordChanged ? 0x40 : 0);
    };
}

void HqUserChangePWdlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 4011, m_edLoginName);
    DDX_Control(pDX, 4007, m_edOldPassword);
    DDX_Control(pDX, 4008, m_edNewPassword);
    DDX_Control(pDX, 4009, m_edConfirm);
}

BOOL HqUserChangePWdlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // A caller may pass no user; the logged-in one is then edited. The lines below need one of the
    // two to exist.
    if (m_pUser == nullptr) m_pUser = CHqBaseApp::GetInstance()->GetCurrentUser();
    m_strLoginName = m_pUser->m_strLoginName;
    m_edLoginName.SetWindowText(m_strLoginName.c_str());
    GotoDlgCtrl(&m_edOldPassword);
    return FALSE;  // the focus is set
}

void HqUserChangePWdlg::OnOK() {
    m_strOldPassword = TextOf(m_edOldPassword);
    m_strNewPassword = TextOf(m_edNewPassword);
    m_strConfirm = TextOf(m_edConfirm);
    // m_strPassword must hold a digest here, not clear text, or no typed password would match.
    if (PasswordDigest(m_strOldPassword) != m_pUser->m_strPassword) {
        m_showText(kTextWrongOldPassword, GetDataHost().LoadText(kTextWrongOldPassword));
        m_strOldPassword.clear();
        m_edOldPassword.SetWindowText("");
        return;
    }
    // Only two empty fields count as empty; one filled field falls through to the mismatch below.
    if (m_strNewPassword.empty() && m_strConfirm.empty()) {
        m_showText(kTextPasswordEmpty, GetDataHost().LoadText(kTextPasswordEmpty));
        return;
    }
    if (m_strNewPassword != m_strConfirm) {
        m_showText(kTextPasswordMismatch, GetDataHost().LoadText(kTextPasswordMismatch));
        m_strNewPassword.clear();
        m_strConfirm.clear();
        m_edNewPassword.SetWindowText("");
        m_edConfirm.SetWindowText("");
        return;
    }
    // EndDialog only marks the dialog as finished; the object and its members stay usable for the
    // rest of this method.
    EndDialog(IDOK);
    // The server keeps the enciphered password; the user keeps what the next check compares
    // with: the digest, never the typed text.
    if (m_pUser->SavePassword(m_strNewPassword)) {
        m_pUser->m_strPassword = PasswordDigest(m_strNewPassword);
        m_showText(kTextPasswordChanged, GetDataHost().LoadText(kTextPasswordChanged));
    } else {
        m_showText(kTextPasswordSaveFailed, GetDataHost().LoadText(kTextPasswordSaveFailed));
    }
    // Writes zeros over the typed characters, keeping each string's length.
    m_strOldPassword.assign(m_strOldPassword.size(), '\0');
    m_strNewPassword.assign(m_strNewPassword.size(), '\0');
    m_strConfirm.assign(m_strConfirm.size(), '\0');
}
