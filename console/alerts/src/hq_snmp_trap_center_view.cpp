#include "console/alerts/hq_snmp_trap_center_view.h"

#include "console/alerts/hq_snmp_trap_log_view.h"

namespace alerts {

IMPLEMENT_DYNAMIC(HqSnmpTrapCenterView, CHqLogCenterView)

HqSnmpTrapCenterView::HqSnmpTrapCenterView()
    : CHqLogCenterView(std::make_unique<CHqSnmpTrapLogView>(), kBarKey) {}

std::unique_ptr<CHqCenterChildView> HqSnmpTrapCenterView::Make() {
    return std::make_unique<HqSnmpTrapCenterView>();
}

}  // namespace alerts
