#include "console/notification/hq_email_send_view.h"

CHqEmailSendView::CHqEmailSendView() : CHqNotificationPage(*FindNotificationPage(kPageCode)) {}
