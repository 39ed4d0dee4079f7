// CDeviceAlertView: the alert sends (AlertReport) of the selected device's monitors (the
// DeviceLogKind kDeviceAlertLog), tab 0 of CDeviceAlertEventView; created by run-time class.
#pragma once

#include "console/alerts/device_log_view.h"

namespace alerts {

class CDeviceAlertView : public CDeviceLogView {
    DECLARE_DYNCREATE(CDeviceAlertView)
public:
    CDeviceAlertView();
};

}  // namespace alerts
