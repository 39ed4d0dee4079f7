// CEmailSendDlg: one e-mail sender's values (template 4035): display names, user name, password
// (masked), sender address, mail server, port and encryption (None, SSL, TLS; a choice sets the
// usual port). It edits a copy of the form it is given and writes it back only on an OK whose
// checks pass. Read-only (a sender the user may not manage): the values show and OK is disabled.
// It opens collapsed; the details box (4024) grows it to show the hint box (4002).
#pragma once

#include <string>

#include "console/configuration/toggle_dialog_details.h"
#include "console/notification/email_sender_form.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CEmailSendDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4035;
    static constexpr int kAdminNames = 4010, kUserName = 4011, kPassword = 4012,
                         kSenderAddress = 4013, kMailServer = 4007, kPort = 1190,
                         kEncryption = 21037, kDefault = 4009, kHidden = 4020, kHint = 4002;
    static constexpr int kTextAddTitle = 33374;
    static constexpr int kTextEditTitle = 34106;
    static constexpr int kTextAddButton = 34430;
    static constexpr int kTextEditButton = 33158;
    // The window sizes the details box switches between, from the client area at the start.
    static constexpr int kFullExtra = 20, kCollapsedLess = 55;

    // `title`: the dialog's title (text 33374 for an add, 34106 for an edit).
    CEmailSendDlg(EmailSenderForm& form, std::string title, bool readOnly, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // What OK does with the values, apart from the windows: the checks, then the values become
    // the caller's form. 0, the refusal's text id (the form unchanged), or -1 when read-only.
    int Accept(const EmailSenderForm& values);
    const DialogDetailSizes& DetailSizes() const { return m_sizes; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEncryptionChange();
    void OnDetails();
    void OnAdminNamesFocus();
    void OnUserNameFocus();
    void OnPasswordFocus();
    void OnSenderAddressFocus();
    void OnMailServerFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ShowForm();
    void TakeForm();
    void ShowHint(int textId);

    EmailSenderForm& m_result;
    EmailSenderForm m_form;
    std::string m_strTitle;
    bool m_bReadOnly;
    CDSEdit m_edits[5];
    CDSEdit m_edPort;
    CDSEdit m_edHint;
    CDSComboBox m_cbEncryption;
    DialogDetailSizes m_sizes;
};
