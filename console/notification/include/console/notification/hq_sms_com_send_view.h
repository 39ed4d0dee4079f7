// CHqSmsComSendView: the page of the SMS modems (page code 72), one of the notification settings
// pages.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqSmsComSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 72;
    CHqSmsComSendView();
};
