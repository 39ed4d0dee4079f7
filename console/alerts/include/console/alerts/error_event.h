// One counted fault period, a row of a category's event table in the fault report.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/values/time_face.h"

namespace alerts {

class CErrorEvent {
public:
    std::string m_strRemark;  // the remark of the monitor's error threshold
    std::string m_strDeviceName;
    std::string m_strMonitorName;
    std::int32_t m_nState = 0;
    vorn::TimeFace m_start;
    vorn::TimeSegment m_duration;
    std::string m_strDeviceTargetAddress;
};

}  // namespace alerts
