#include "console/notification/hq_sms_com_send_view.h"

CHqSmsComSendView::CHqSmsComSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}
