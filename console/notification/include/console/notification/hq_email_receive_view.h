// CHqEmailReceiveView: the page of the e-mail receivers (page code 71), one of the notification
// settings pages.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqEmailReceiveView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 71;
    CHqEmailReceiveView();
};
