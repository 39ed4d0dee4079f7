#include "console/alerts/hq_latest_alert_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqLatestAlertView, CHqLatestLogPanel)

CHqLatestAlertView::CHqLatestAlertView() : CHqLatestLogPanel(kLatestAlertPanel) {}

}  // namespace alerts
