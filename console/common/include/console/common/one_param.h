// COneParam: one parameter (curve) of a report definition: a monitor, one of its return values
// (the field), a scale that multiplies the values, a colour, an averaging kind and a
// draw-min-max flag, stored as the sub-item "Param<m>" of its report's key; and the run-time
// values the report pages read into it (times, scaled values, per-bucket averages, maxima and
// minima, counters and the summary).
//
// The parameter belongs to its report (CRealReport), which frees it. Store calls run on the
// user-interface thread and open and close their own key handle; the reads use the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/common/key_reads.h"
#include "console/data/packed_values.h"

class COneParam {
public:
    explicit COneParam(std::string mainKey);
    COneParam(const COneParam&) = delete;
    COneParam& operator=(const COneParam&) = delete;

    // Appends the parameter below report `reportNumber` (its key must exist): draws its number
    // from the report's "ParamMax" and writes its properties.
    bool AddNew(const std::string& server, int reportNumber);
    // Rewrites the stored properties (WriteProperties).
    bool Save(const std::string& server, int reportNumber);
    bool WriteProperties(const std::string& server, int reportNumber);
    // Deletes the parameter's key; no counter changes.
    bool Delete(const std::string& server, int reportNumber);
    // Reads Param<paramNumber> below report `reportNumber` through `key` (moved there). False
    // when the key does not open or its "Id" is 0 or missing.
    bool ReadProperties(
        int reportNumber, int paramNumber, void*& key,
        const definition_store::KeyReads& reads = definition_store::ServerKeyReads());
    // Takes the stored fields from the key's properties (defaults for the missing ones); false
    // when "Id" is 0 or missing.
    bool TakeProperties(const PropertyList& properties);
    // Empties the run-time buffers and zeroes the counters and the summary.
    void ClearData();

    // The key path of Param<m> below report `reportNumber`.
    std::string KeyPath(int reportNumber) const;

    // Stored.
    std::string m_strMainKey;  // "analyreport" or "avgreport", given at construction
    int m_nId = 0;             // "Id": the number m, 0 until stored or read
    std::string m_strMonitor;  // "Monitor"
    std::string m_strField;    // "Field"
    double m_dScale = 1.0;     // "Scale"
    int m_nColor = 0;          // "Color"

    // Run-time values of the report pages.
    std::vector<std::int64_t> m_times;  // one time per record read
    std::vector<double> m_values;       // the record's value times the scale
    std::vector<double> m_avgBuckets;   // per time bucket: average, maximum, minimum
    std::vector<double> m_maxBuckets;
    std::vector<double> m_minBuckets;

    int m_nDrawMinMax = 1;  // "DrawMinMax": 1 draws the minimum and maximum
    int m_nCount = 0;       // entries in m_times and m_values
    int m_nFlag = 1;
    int m_nCalAvgType = 0;  // "CalAvgType"

    std::string m_strText;         // display texts of the report pages: the curve's,
    std::string m_strMonitorText;  // the monitor's,
    std::string m_strFieldText;    // and the parameter's (field label)

    int m_nCount1 = 0;  // the three state counters
    int m_nCount2 = 0;
    int m_nCount3 = 0;
    double m_dMax = 0.0;
    double m_dMin = 0.0;
    double m_dAvg = 0.0;
};
