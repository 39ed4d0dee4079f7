// CHqSmsComSendView: the page of the SMS modems (page code 72), one of the notification settings
// pages. Beyond the family it adds and edits modems through the modem dialog and tells the alert
// service of each change ("SMSPortAdd", "SMSPortEdit" with the modem's id). A modem is listed,
// and an edit replaces it, only once the server accepted the save; otherwise the page says so.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqSmsComSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 72;
    CHqSmsComSendView();

    void AddModem();
    void EditModem();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
