// CHqReceiverPage: what the two receiver pages (e-mail, page code 71; SMS, page code 74) add to
// the family: adding and editing a receiver through the receiver dialog. A new receiver is
// listed, and an edited one takes the dialog's values, only once the server accepted the save;
// otherwise the page says so and everything stays as it was.
#pragma once

#include "console/notification/hq_notification_page.h"

class CEmailAddr;

class CHqReceiverPage : public CHqNotificationPage {
public:
    explicit CHqReceiverPage(const NotificationPageRow& row) : CHqNotificationPage(row) {}

    // The SMS page adds nothing while it has no server; the e-mail page opens the dialog anyway
    // (it then offers no schedule, so nothing can be added).
    void AddReceiver();
    void EditReceiver();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The row of a receiver the store took, at the end of the list.
    void AppendReceiverRow(CEmailAddr* receiver);
};
