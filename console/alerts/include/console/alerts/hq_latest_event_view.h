// CHqLatestEventView: the panel of today's events (EventLog) of the selected monitor (the
// LatestPanelKind kLatestEventPanel); created by run-time class.
#pragma once

#include "console/alerts/hq_latest_log_panel.h"

namespace alerts {

class CHqLatestEventView : public CHqLatestLogPanel {
    DECLARE_DYNCREATE(CHqLatestEventView)
public:
    CHqLatestEventView();
};

}  // namespace alerts
