// One alert sent for a monitor of a URL availability report: when it went out and what it said,
// both as the server's texts (shown escaped).
#pragma once

#include <string>

class CAlertInfo {
public:
    std::string m_strSendTime;
    std::string m_strRemark;
};
