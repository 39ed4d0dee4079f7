#include "console/notification/hq_sms_dll_send_view.h"

CHqSmsDllSendView::CHqSmsDllSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}
