// CSmsTestDlg: sends a test SMS through a stored modem (kind "com") or sending library (template
// 4029): the telephone number (4038) and the answer of the alert service, waited for up to a
// minute. Without a reply queue nothing is sent. It opens collapsed; the details box (4024)
// grows it to show the hint box.
#pragma once

#include <string>

#include "console/notification/alert_test_dlg.h"

class CSmsTestDlg : public CAlertTestDlg {
public:
    static constexpr UINT kTemplate = 4029;
    static constexpr int kPhone = 4038;

    CSmsTestDlg(std::string server, int deviceId, std::string kind, std::string clientGuid,
                AlertTestWaiter::Hooks hooks = {}, CWnd* parent = nullptr);

protected:
    void OnPhoneFocus();
    DECLARE_MESSAGE_MAP()
};
