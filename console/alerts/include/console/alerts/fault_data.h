// A fault report definition: the categories a fault report covers, the shortest period that
// counts as a fault, and the report's schedule and mail settings. Stored under ZQ_INI's
// `faultreport` key (fault_definitions.h).
#pragma once

#include <string>
#include <vector>

namespace alerts {

class CFaultData {
public:
    // The report periods of `m_nType`.
    static constexpr int kTypeDay = 0;
    static constexpr int kTypeWeek = 1;
    static constexpr int kTypeMonth = 2;

    int m_nHour = 0;  // the time of day of the scheduled report
    int m_nMinute = 0;
    int m_nFaultId = -1;     // -1 until stored
    std::string m_strEmail;  // the report mail's recipients
    std::string m_strLabel;  // the report's title
    int m_bSendReport = 0;   // 1: mail the report
    int m_bMakeReport = 0;   // 1: make the report on its schedule
    int m_nType = kTypeDay;
    std::vector<int> m_scope;  // category ids, in order
    // A state period shorter than this many whole minutes is no fault.
    int m_nFaultMinMinutes = 0;
};

}  // namespace alerts
