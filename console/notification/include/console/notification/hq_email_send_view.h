// CHqEmailSendView: the page of the e-mail senders (page code 70), one of the notification settings
// pages.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqEmailSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 70;
    CHqEmailSendView();
};
