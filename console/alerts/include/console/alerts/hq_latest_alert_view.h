// CHqLatestAlertView: the panel of today's alert sends (AlertReport) of the selected monitor (the
// LatestPanelKind kLatestAlertPanel); created by run-time class.
#pragma once

#include "console/alerts/hq_latest_log_panel.h"

namespace alerts {

class CHqLatestAlertView : public CHqLatestLogPanel {
    DECLARE_DYNCREATE(CHqLatestAlertView)
public:
    CHqLatestAlertView();
};

}  // namespace alerts
