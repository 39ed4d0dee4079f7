// CEmailBaseSetDlg: the first page of the receiver dialog (template 4037, a child of the
// dialog's page container): the receiver's name (4029), its addresses or telephone numbers
// (4031, labelled by 4015), its disabled box (4030) and the users tree (301), one ticked or
// clear item per account of the logged-in user's user map. A focused field shows its hint in the
// dialog's hint box. Enter and Escape are left to the dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/notification/email_receiver_form.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_tree_ctrl.h"

class CEmailBaseSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4037;
    static constexpr int kName = 4029, kAddresses = 4031, kDisabled = 4030, kAddressLabel = 4015,
                         kUsers = 301;
    static constexpr int kTextNameHint = 33548;
    static constexpr int kTextEmailHint = 61218;
    static constexpr int kTextSmsHint = 33740;  // also the label of the numbers on an SMS page
    static constexpr int kTextDisabledHint = 34481;
    // The users tree fills the page less these margins (pixels).
    static constexpr int kTreeLeft = 104, kTreeTop = 100, kTreeRight = 65, kTreeBottom = 50;

    CEmailBaseSetDlg();

    // Before the window is made: the receiver's kind, the dialog whose hint box (4002) shows the
    // hints, and the accounts (id, name) the users tree offers.
    void Setup(bool sms, CWnd* hintOwner, std::vector<std::pair<int, std::string>> users);
    BOOL OnInitDialog() override;
    // Shows the values; the accounts among the form's user ids come ticked.
    void ShowData(const EmailReceiverForm& form);
    // Reads the values back; the user ids become the ticked accounts in the tree's order.
    void TakeData(EmailReceiverForm& form);
    CDSTreeCtrl& UsersTree() { return m_tree; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    void OnNameFocus();
    void OnAddressesFocus();
    void OnDisabledFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ShowHint(int textId);

    bool m_bSms = false;
    CWnd* m_pHintOwner = nullptr;
    std::vector<std::pair<int, std::string>> m_users;
    CDSEdit m_edName;
    CDSEdit m_edAddresses;
    CDSTreeCtrl m_tree;
};
