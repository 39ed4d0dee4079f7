#include "console/notification/hq_sms_receive_view.h"

CHqSmsReceiveView::CHqSmsReceiveView() : CHqReceiverPage(*FindNotificationPage(kPageCode)) {}
