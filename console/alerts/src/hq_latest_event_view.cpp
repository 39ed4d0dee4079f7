#include "console/alerts/hq_latest_event_view.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CHqLatestEventView, CHqLatestLogPanel)

CHqLatestEventView::CHqLatestEventView() : CHqLatestLogPanel(kLatestEventPanel) {}

}  // namespace alerts
