#include "console/alerts/device_event_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CDeviceEventView, CDeviceLogView)

CDeviceEventView::CDeviceEventView() : CDeviceLogView(kDeviceEventLog) {}

}  // namespace alerts
