// CTrafficMonitor: one network-interface monitor of a traffic report, read from the report's
// "Monitor" entries (the definitions never write them), and the value buffers that the history
// traffic page fills from the monitor's records and reads back when it draws: sample times,
// received and sent values per sample (kNoValue where a sample has none) and the two directions'
// averages per time bucket.
//
// The report owns its monitors, keyed by the monitor key. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/data/packed_values.h"

class CTrafficMonitor {
public:
    // A sample without a value.
    static constexpr double kNoValue = 1.7e308;

    CTrafficMonitor() = default;
    CTrafficMonitor(const CTrafficMonitor&) = delete;
    CTrafficMonitor& operator=(const CTrafficMonitor&) = delete;

    // Takes "zqlabel" (the monitor key), "zq_deviceid" (empty when missing) and "zq_color" from
    // the properties of the key `key` stands on. Always 1.
    int ReadProperties(void*& key);
    // The same from properties fetched already.
    void TakeProperties(const PropertyList& properties);

    // Frees the five buffers and zeroes the sample count, the state counters and the figures.
    void ClearData();
    // Makes the two bucket-average buffers `count` zeros each (none for a count below 1).
    // Always 1.
    int AllocValues(int count);

    int m_nColor = 0;                         // "zq_color"; the report gives it its palette's
    std::vector<std::int64_t> m_sampleTimes;  // seconds since 1970, one per sample
    std::vector<double> m_receiveValues;      // per sample, kNoValue without a value
    std::vector<double> m_sendValues;         // per sample, kNoValue without a value
    std::vector<double> m_receiveAverages;    // per bucket
    std::vector<double> m_sendAverages;       // per bucket
    int m_nSampleCount = 0;
    std::string m_strReceiveText;  // display texts of the traffic page
    std::string m_strSendText;
    std::string m_strKey;       // "zqlabel": the monitor id, the key in the report's map
    std::string m_strDeviceId;  // "zq_deviceid"
    std::string m_strReceiveField = "recivetraffic";  // record fields the page reads
    std::string m_strSendField = "sendtraffic";
    int m_nBadCount = 0;      // samples in state 3 or 4
    int m_nWarningCount = 0;  // samples in state 2
    int m_nGoodCount = 0;     // samples in state 1
    double m_fFigure1 = 0.0;  // figures of the traffic page
    double m_fFigure2 = 0.0;
    double m_fFigure3 = 0.0;
};
