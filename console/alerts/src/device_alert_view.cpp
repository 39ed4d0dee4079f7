#include "console/alerts/device_alert_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CDeviceAlertView, CDeviceLogView)

CDeviceAlertView::CDeviceAlertView() : CDeviceLogView(kDeviceAlertLog) {}

}  // namespace alerts
