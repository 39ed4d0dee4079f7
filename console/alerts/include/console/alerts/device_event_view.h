// CDeviceEventView: the events (EventLog) of the selected device's monitors (the DeviceLogKind
// kDeviceEventLog), tab 1 of CDeviceAlertEventView; created by run-time class.
#pragma once

#include "console/alerts/device_log_view.h"

namespace alerts {

class CDeviceEventView : public CDeviceLogView {
    DECLARE_DYNCREATE(CDeviceEventView)
public:
    CDeviceEventView();
};

}  // namespace alerts
