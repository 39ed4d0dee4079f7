// One monitor event, as the monitor overview's event list and the event-log pages show it.
// Ownership as CAlertLogInfo's: the reader's record list, then the list row that shows it.
#pragma once

#include <cstdint>
#include <string>

class CEventInfo {
public:
    CEventInfo() = default;
    ~CEventInfo() = default;
    CEventInfo(const CEventInfo&) = delete;
    CEventInfo& operator=(const CEventInfo&) = delete;

    std::string m_strEventTime;     // formatted with the console's time pattern
    std::int64_t m_nRecordId = -1;  // zqrid
    std::string m_strMonitorId;
    std::string m_strMonitorName;
    std::string m_strMonitorDisplayName;  // the same name again, as the list's column shows it
    std::string m_strDeviceId;
    std::string m_strDeviceName;
    int m_nLevelIndex =
        0;  // 0..5: the level picture (EventLevelIcon, console/common/state_icons.h)
    std::string m_strLevelText;
    std::string m_strEventType;  // the monitor's plug-in label
    std::string m_strRemark;
};
