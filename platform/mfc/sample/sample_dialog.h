// CSampleDialog: the connection settings sample. A dialog from a resource script (template
// IDD_SAMPLE_CONNECTION) with the standard controls, its texts loaded by id in the thread
// locale's language, and data exchange for every kind of field.
#pragma once

#include "platform/control_classes.h"
#include "platform/dialog.h"
#include "sample_ids.h"

class CSampleDialog : public CDialog {
public:
    enum SignIn { kSignInPassword = 0, kSignInToken = 1, kSignInAnonymous = 2 };
    enum Protocol { kProtocolTcp = 0, kProtocolHttp = 1, kProtocolHttps = 2 };
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 65535;

    explicit CSampleDialog(CWnd* pParent = nullptr);

    // The exchanged values. On IDOK they hold what the user entered (server and user name
    // without surrounding blanks); otherwise what they held before the dialog ran, except
    // those exchanged before a value that failed validation.
    CString m_strServer;
    int m_nPort = 8123;
    CString m_strUser;
    CString m_strPassword;
    int m_nRemember = 0;              // DDX_Check: 0 or 1
    int m_nProtocol = kProtocolTcp;   // DDX_CBIndex into the protocol list
    int m_nSignIn = kSignInPassword;  // DDX_Radio over the sign-in group

    // The protocol combo box, bound by DDX_Control.
    CComboBox m_wndProtocol;

    // One line per value, for printing; the password only as its length.
    CString Describe() const;
    // The text of a protocol index in the thread locale's language ("" out of range).
    static CString ProtocolName(int index);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSignInClicked();
    DECLARE_MESSAGE_MAP()

private:
    // Fields that only a password sign-in uses are enabled only for it.
    void ShowSignInChoice(int choice);
};
