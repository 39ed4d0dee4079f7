// CHqSyslogLogView: the device page's list of the syslog messages its passive monitors received
// (the LogListKind kSyslogLogList); created by run-time class.
#pragma once

#include "console/alerts/hq_log_list_view.h"

namespace alerts {

class CHqSyslogLogView : public CHqLogListView {
    DECLARE_DYNCREATE(CHqSyslogLogView)
public:
    CHqSyslogLogView();
};

}  // namespace alerts
