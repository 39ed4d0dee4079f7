// AlertEventRow: one alert event as the console holds it, read from a record of the current
// table AlertEventLog or of the history table HisAlertEventLog of the database "zqdb". The row
// remembers which of the two tables it came from, so that writing it back (a confirmation) goes
// to the record it was read from and never to a record of the other table with the same number.
// A heap record owned by the list that holds it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/values/time_face.h"

namespace alerts {

// The console's users by id (the "Id" and "Name" of each key below ZQ_INI "USER"), as the alert
// pages show confirmers.
using AlertUserNames = std::map<int, std::string>;

enum class AlertEventTable { kCurrent, kHistory };

struct AlertEventRow {
    // Key of the record in its table (the cursor's record id); -1 until read.
    std::int64_t m_nRecordId = -1;
    std::string m_strMonitorId;
    vorn::TimeFace m_tmBegin{0};
    vorn::TimeFace m_tmUpdate{0};
    // History records only: when the event was closed and by whom (a user id, 0 unknown).
    vorn::TimeFace m_tmClose{0};
    int m_nCloseMan = 0;
    // 2 warning, 3 error; any other value is neither.
    int m_nEventLevel = 0;
    std::string m_strDeviceId;
    std::string m_strEventType;  // the monitor's plug-in name
    std::string m_strRemark;
    std::string m_strSource;
    // The confirming user's id; below 1: not confirmed.
    int m_nConfirmMan = -1;
    std::string m_strConfirmContent;
    std::string m_strConfirmTime;  // local time, in the pattern of text 185
    // How often the alert service counted the event; kept as read when the row is written.
    int m_nEventNum = 1;
    // Carried unchanged; the key of the event's record in HisAlertEventLog.
    int m_nUpdateId = 0;
    AlertEventTable m_table = AlertEventTable::kCurrent;

    bool IsConfirmed() const { return m_nConfirmMan >= 1; }
};

}  // namespace alerts
