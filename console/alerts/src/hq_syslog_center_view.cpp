#include "console/alerts/hq_syslog_center_view.h"

#include "console/alerts/hq_syslog_log_view.h"

namespace alerts {

IMPLEMENT_DYNAMIC(HqSyslogCenterView, CHqLogCenterView)

HqSyslogCenterView::HqSyslogCenterView()
    : CHqLogCenterView(std::make_unique<CHqSyslogLogView>(), kBarKey) {}

std::unique_ptr<CHqCenterChildView> HqSyslogCenterView::Make() {
    return std::make_unique<HqSyslogCenterView>();
}

}  // namespace alerts
