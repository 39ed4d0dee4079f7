// CEmailTestDlg: tests a stored e-mail sender (template 4034): the recipient (4013, the sender's
// own address first) and the answer of the alert service, waited for up to 3 minutes.
#pragma once

#include <string>

#include "console/notification/alert_test_dlg.h"

class CEmailTestDlg : public CAlertTestDlg {
public:
    static constexpr UINT kTemplate = 4034;
    static constexpr int kRecipient = 4013;

    CEmailTestDlg(std::string server, int senderId, std::string recipient, std::string clientGuid,
                  AlertTestWaiter::Hooks hooks = {}, CWnd* parent = nullptr);

protected:
    void OnRecipientFocus();
    void OnAnswerFocus();
    DECLARE_MESSAGE_MAP()
};
