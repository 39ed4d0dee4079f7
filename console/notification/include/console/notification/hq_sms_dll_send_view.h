// CHqSmsDllSendView: the page of the SMS sending libraries (page code 73), one of the notification
// settings pages.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqSmsDllSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 73;
    CHqSmsDllSendView();
};
