// CHqEmailSendView: the page of the e-mail senders (page code 70), one of the notification
// settings pages. Beyond the family it adds, edits and tests senders: add and edit open the
// sender dialog, edit works on a copy that replaces the sender only once the server accepted
// it, and test opens the e-mail test dialog for the current row.
#pragma once

#include "console/notification/hq_notification_page.h"

class CEmail;

class CHqEmailSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 70;
    CHqEmailSendView();

    void AddSender();
    void EditSender();
    void TestSender();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The first other sender marked as the default loses the mark (in the store only).
    void TakeDefaultFromOthers(const CEmail* keeper);
};
