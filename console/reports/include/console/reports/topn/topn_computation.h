// CTopNComputation: one TopN definition and one time range turned into ranked monitors, as the
// TopN report page runs it on the user-interface thread under a wait cursor.
//
// Selection walks the document's monitors in id order: a monitor takes part when its plug-in,
// or that plug-in's "zqsubplug" (read once per plug-in per selection from the local tree file),
// is the definition's plug-in, or the definition ranks every type by a state share; it is listed
// once per scope entry equal to its id. The computation reads each listed monitor's records of
// the range (the web service's record list in single-server mode, else the log database of the
// monitor's device, each server opened at most once per computation through a handle cache),
// makes its result (topn_ranking.h) and sorts the results.
//
// Ownership: the monitors are the document's; the results and the return-value definitions are
// the computation's until the next run or its end. Records are dropped monitor by monitor.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/reports/topn/topn_ranking.h"
#include "foundation/values/time_face.h"

class CCommObj;
class CReturn;
class CTopNData;

class CTopNComputation {
public:
    CTopNComputation();
    ~CTopNComputation();
    CTopNComputation(const CTopNComputation&) = delete;
    CTopNComputation& operator=(const CTopNComputation&) = delete;

    void SelectMonitors(const CTopNData& definition);
    void ComputeResults(const CTopNData& definition, vorn::TimeFace begin, vorn::TimeFace end);
    // Frees the results.
    void ClearResults();

    // The results sorted ascending (equal values in monitor-list order).
    const std::vector<TopNResult*>& Results() const { return m_results; }
    const std::vector<CCommObj*>& Monitors() const { return m_monitors; }
    // The listed monitors' ids, in list order.
    const std::vector<std::string>& MonitorIds() const { return m_monitorIds; }
    // How many log-database servers the last computation opened.
    int DatabaseOpens() const { return m_nDatabaseOpens; }

    // The plug-in's return-value definitions, in the plug-in's order (the computation's own).
    static void ReadReturns(const std::string& plugin, std::list<std::unique_ptr<CReturn>>& out);

    // The clock-free texts of the two ratios (33310, 33550) as the console shows them.
    std::string m_strGoodText;  // the ratio texts the definitions store
    std::string m_strErrorText;

private:
    std::vector<CCommObj*> m_monitors;
    std::vector<std::string> m_monitorIds;
    std::vector<TopNResult*> m_results;
    int m_nDatabaseOpens = 0;
};
