// HqSyslogCenterView: the syslog log centre page (page 64) around a CHqSyslogLogView.
#pragma once

#include <memory>

#include "console/alerts/hq_log_center_view.h"

namespace alerts {

class HqSyslogCenterView : public CHqLogCenterView {
    DECLARE_DYNAMIC(HqSyslogCenterView)
public:
    static constexpr int kPageCode = 64;
    static constexpr const char* kBarKey = "TOOL_SYSLOGCENTER_OBJECT";

    HqSyslogCenterView();

    static std::unique_ptr<CHqCenterChildView> Make();
};

}  // namespace alerts
