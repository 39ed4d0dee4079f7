// One monitor of a URL availability report: the fault record of the fault reports (its state
// changes over the span, framed by the span's begin and end, and the faults counted from them)
// with what the URL report adds: its address, the alerts sent for it and its response-time
// samples with their averages per bucket. The report (CUrlCalData) owns it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/alerts/monitor_fault.h"
#include "console/reports/url/alert_info.h"

class CUrlMonitorFault : public alerts::CMonitorFault {
public:
    // The sample value that stands for "no value".
    static constexpr double kNoValue = 1.7e308;

    std::vector<CAlertInfo> m_alerts;  // in the order the alert query gave them
    std::string m_strUrl;
    // False when no state of the monitor could be read at all (no change in or after the span
    // and no current state): its figures show "-" instead of a made-up availability.
    bool m_bStateKnown = true;
    std::vector<double> m_sampleTimes;  // seconds since 1970, newest first
    std::vector<double> m_sampleValues;
    std::vector<double> m_bucketAverages;  // one per bucket
    double m_dMaximum = 0.0;
    double m_dMinimum = 0.0;
    double m_dAverage = 0.0;
    std::int32_t m_nSampleCount = 0;
};
