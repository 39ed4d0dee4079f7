// CHqSnmpTrapLogView: the device page's list of the SNMP traps its passive monitors received (the
// LogListKind kSnmpTrapLogList); created by run-time class.
#pragma once

#include "console/alerts/hq_log_list_view.h"

namespace alerts {

class CHqSnmpTrapLogView : public CHqLogListView {
    DECLARE_DYNCREATE(CHqSnmpTrapLogView)
public:
    CHqSnmpTrapLogView();
};

}  // namespace alerts
