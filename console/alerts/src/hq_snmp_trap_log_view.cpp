#include "console/alerts/hq_snmp_trap_log_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqSnmpTrapLogView, CHqLogListView)

CHqSnmpTrapLogView::CHqSnmpTrapLogView() : CHqLogListView(kSnmpTrapLogList) {}

}  // namespace alerts
