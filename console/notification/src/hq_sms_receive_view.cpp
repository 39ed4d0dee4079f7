#include "console/notification/hq_sms_receive_view.h"

CHqSmsReceiveView::CHqSmsReceiveView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}
