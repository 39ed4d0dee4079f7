#include "console/alerts/hq_syslog_log_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqSyslogLogView, CHqLogListView)

CHqSyslogLogView::CHqSyslogLogView() : CHqLogListView(kSyslogLogList) {}

}  // namespace alerts
