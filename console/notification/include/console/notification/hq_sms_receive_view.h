// CHqSmsReceiveView: the page of the SMS receivers (page code 74), one of the notification settings
// pages.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqSmsReceiveView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 74;
    CHqSmsReceiveView();
};
