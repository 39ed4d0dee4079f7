// One alert sent, as the monitor overview's alert list and the alert send-log pages show it.
// Made by the list's reader; a record that is kept belongs to the reader's record list, then to
// the list row that shows it (the row's item data), which frees it.
#pragma once

#include <cstdint>
#include <string>

struct TreeData;

class CAlertLogInfo {
public:
    CAlertLogInfo() = default;
    ~CAlertLogInfo() = default;
    CAlertLogInfo(const CAlertLogInfo&) = delete;
    CAlertLogInfo& operator=(const CAlertLogInfo&) = delete;

    std::string m_strAlertName;
    std::string m_strGroupName;
    std::string m_strSendTime;    // formatted with the console's time pattern
    std::string m_strDeviceName;  // the monitor's parent node's name
    std::string m_strMonitorName;
    std::int64_t m_nStateIndex =
        0;  // 0..5: the state picture (AlertStateIcon, console/common/state_icons.h)
    std::string m_strSendType;  // the send type code's display text
    std::string m_strRemark;
    std::int64_t m_nRecordId = -1;  // zqrid
    TreeData* m_pNode = nullptr;    // the monitor's node, not owned
};
