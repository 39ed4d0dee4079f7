// HqSnmpTrapCenterView: the SNMP-trap log centre page (page 65) around a CHqSnmpTrapLogView.
#pragma once

#include <memory>

#include "console/alerts/hq_log_center_view.h"

namespace alerts {

class HqSnmpTrapCenterView : public CHqLogCenterView {
    DECLARE_DYNAMIC(HqSnmpTrapCenterView)
public:
    static constexpr int kPageCode = 65;
    static constexpr const char* kBarKey = "TOOL_SNMPTRAPCENTER_OBJECT";

    HqSnmpTrapCenterView();

    static std::unique_ptr<CHqCenterChildView> Make();
};

}  // namespace alerts
