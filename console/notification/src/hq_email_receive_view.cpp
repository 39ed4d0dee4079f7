#include "console/notification/hq_email_receive_view.h"

CHqEmailReceiveView::CHqEmailReceiveView() : CHqReceiverPage(*FindNotificationPage(kPageCode)) {}
