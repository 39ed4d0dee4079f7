/*
 * Runs the dialog that adds or edits an e-mail sender. m_form is the working copy: ShowForm writes
 * it to the controls and TakeForm reads them back into it. OnOK passes it to Accept, which checks
 * it and stores it in m_result; the dialog stays open unless that succeeds. Picking another
 * encryption also replaces the port.
 */
#include "console/notification/email_send_dlg.h"

#include <utility>

#include "console/data/data_host.h"
#include "console/notification/notification_page_host.h"
#include "platform/dialog_manager.h"

namespace {

// The order matters: DoDataExchange ties entry i to m_edits[i], and OnInitDialog masks m_edits[2]
// as the password. A new entry in between would mask the wrong box.
constexpr int kSenderEditIds[] = {CEmailSendDlg::kAdminNames, CEmailSendDlg::kUserName,
                                  CEmailSendDlg::kPassword, CEmailSendDlg::kSenderAddress,
                                  CEmailSendDlg::kMailServer};
// The position is the row in the encryption box. OnInitDialog adds the texts in this order and
// TakeForm uses the selected row as an index, so row 1 means "SSL".
constexpr const char* kSenderEncryptions[] = {"None", "SSL", "TLS"};

std::string SenderDlgText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return std::string(text.GetString());
}

}  // namespace

BEGIN_MESSAGE_MAP(CEmailSendDlg, CDSDialog)
ON_CBN_SELCHANGE(CEmailSendDlg::kEncryption, OnEncryptionChange)
ON_BN_CLICKED(kDialogDetailsBox, OnDetails)
ON_EN_SETFOCUS(CEmailSendDlg::kAdminNames, OnAdminNamesFocus)
ON_EN_SETFOCUS(CEmailSendDlg::kUserName, OnUserNameFocus)
ON_EN_SETFOCUS(CEmailSendDlg::kPassword, OnPasswordFocus)
ON_EN_SETFOCUS(CEmailSendDlg::kSenderAddress, OnSenderAddressFocus)
ON_EN_SETFOCUS(CEmailSendDlg::kMailServer, OnMailServerFocus)
END_MESSAGE_MAP()

CEmailSendDlg::CEmailSendDlg(EmailSenderForm& form, std::string title, bool readOnly, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_result(form),
      m_form(form),
      m_strTitle(std::move(title)),
      m_bReadOnly(readOnly) {}

void CEmailSendDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, kSenderEditIds[i], m_edits[i]);
    DDX_Control(pDX, kPort, m_edPort);
    DDX_Control(pDX, kHint, m_edHint);
    DDX_Control(pDX, kEncryption, m_cbEncryption);
}

BOOL CEmailSendDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_sizes = KeepDialogDetailSizes(*this, kFullExtra, kCollapsedLess);
    // The rows have to be there before ShowForm, because SetCurSel cannot select in an empty box.
    for (const char* choice : kSenderEncryptions) m_cbEncryption.AddString(choice);
    // The mask is set before ShowForm puts the password in, so it does not appear in plain text.
    m_edits[2].SetPasswordChar('*');
    ShowForm();
    NotificationPageHost& host = GetNotificationPageHost();
    if (!m_strTitle.empty()) SetTitleText(m_strTitle.c_str());
    // As in the receiver dialog, the title text alone tells adding from editing.
    const bool adding = m_strTitle == host.Text(kTextAddTitle);
    SetDlgItemText(IDOK, host.Text(adding ? kTextAddButton : kTextEditButton).c_str());
    if (m_bReadOnly) GetDlgItem(IDOK)->EnableWindow(FALSE);
    // The default flag is set from the list; the button beside it is not offered.
    if (CWnd* box = GetDlgItem(kDefault)) box->ShowWindow(SW_HIDE);
    if (CWnd* button = GetDlgItem(kHidden)) button->ShowWindow(SW_HIDE);
    CenterWindow();
    return TRUE;
}

void CEmailSendDlg::ShowForm() {
    SetDlgItemText(kAdminNames, m_form.adminNames.c_str());
    SetDlgItemText(kUserName, m_form.userName.c_str());
    SetDlgItemText(kPassword, m_form.password.c_str());
    SetDlgItemText(kSenderAddress, m_form.senderAddress.c_str());
    SetDlgItemText(kMailServer, m_form.mailServer.c_str());
    SetDlgItemText(kPort, m_form.portText.c_str());
    m_cbEncryption.SetCurSel(EncryptionChoice(m_form.encryption));
    ::CheckDlgButton(m_hWnd, kDefault, m_form.isDefault ? BST_CHECKED : BST_UNCHECKED);
}

// Overwrites the whole of m_form, also when the values are refused afterwards; m_result is not
// affected.
void CEmailSendDlg::TakeForm() {
    m_form.adminNames = SenderDlgText(*this, kAdminNames);
    m_form.userName = SenderDlgText(*this, kUserName);
    m_form.password = SenderDlgText(*this, kPassword);
    m_form.senderAddress = SenderDlgText(*this, kSenderAddress);
    m_form.mailServer = SenderDlgText(*this, kMailServer);
    m_form.portText = SenderDlgText(*this, kPort);
    const int choice = m_cbEncryption.GetCurSel();
    // With no row selected GetCurSel gives -1, which falls back to row 0, "None", instead of
    // reading outside the table.
    m_form.encryption = kSenderEncryptions[choice >= 0 && choice < 3 ? choice : 0];
    m_form.isDefault = ::IsDlgButtonChecked(m_hWnd, kDefault) == BST_CHECKED;
}

// TakeForm comes first so that m_form holds the newly picked encryption and the other typed
// fields. The port is then replaced, so one typed by hand is lost when the encryption changes.
void CEmailSendDlg::OnEncryptionChange() {
    TakeForm();
    m_form.portText = PortForEncryption(m_form.encryption);
    SetDlgItemText(kPort, m_form.portText.c_str());
}

void CEmailSendDlg::OnDetails() { ToggleDialogDetails(*this, m_sizes); }

void CEmailSendDlg::ShowHint(int textId) {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(textId).c_str());
}

void CEmailSendDlg::OnAdminNamesFocus() { ShowHint(125); }
void CEmailSendDlg::OnUserNameFocus() { ShowHint(126); }
void CEmailSendDlg::OnPasswordFocus() { ShowHint(127); }
void CEmailSendDlg::OnSenderAddressFocus() { ShowHint(129); }
void CEmailSendDlg::OnMailServerFocus() { ShowHint(131); }

// A read-only dialog answers -1 before any check. Otherwise a non-zero refusal goes back
// unchanged, and m_result is written only for values that passed.
int CEmailSendDlg::Accept(const EmailSenderForm& values) {
    if (m_bReadOnly) return -1;
    const int refusal = CheckEmailSenderForm(values);
    if (refusal != 0) return refusal;
    m_result = values;
    return 0;
}

void CEmailSendDlg::OnOK() {
    TakeForm();
    const int result = Accept(m_form);
    // Only positive results are text ids. For -1 there is no notice and the dialog stays open, to
    // be left through Cancel.
    if (result > 0) GetNotificationPageHost().ShowNotice(result, 0, 0);
    if (result == 0) CDSDialog::OnOK();
}
