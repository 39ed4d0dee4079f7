#include "console/notification/hq_email_receive_view.h"

CHqEmailReceiveView::CHqEmailReceiveView()
    : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}
