// One fault report build: the definition and its categories as read for it, the covered
// monitors with their state changes over the range, the counted faults per monitor, device,
// category and report, and the counted periods for the categories' event tables.
//
// A build runs on the user-interface thread and blocks it: the key reads go through leases of
// the key pool (which has its own lock); nothing else is shared. Every record here is owned by
// this object, directly or through the records it owns, and lives for one build and the reading
// of its results.
//
// Records of the EventLog table are taken in time order (CreatTime, then zqrid) whatever order
// the server delivers them in. A monitor without a change inside the range is taken to have been
// in the state it left at its first change after the range; only a monitor with no change after
// the range either is taken to have stood in its current state, a standing fault when that is 3
// or 4.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/fault.h"
#include "console/alerts/fault_build_sources.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/monitor_fault.h"
#include "foundation/values/time_face.h"
#include "platform/win_types.h"

class CHqDataDocoment;
struct TreeData;

namespace alerts {

class CFaultStaticData {
public:
    CFaultStaticData();
    ~CFaultStaticData();
    CFaultStaticData(const CFaultStaticData&) = delete;
    CFaultStaticData& operator=(const CFaultStaticData&) = delete;

    // The figures of report `reportId` over the range (interactive 1: the given one; 0: the
    // definition's schedule ending at `end`'s day or month, nothing built when MakeReport is 0).
    // A failure leaves its text in m_strMessage (33779: the tree of keys cannot be reached).
    // Empty members of `sources` read the document and the console's server.
    void Compute(CHqDataDocoment& document, const std::string& server, int reportId,
                 int interactive, vorn::TimeFace begin, vorn::TimeFace end,
                 FaultBuildSources sources = {});
    // Compute, then, when there is something to show, the report's files (WriteReportFiles)
    // with `owner` as the charts' parent. The second text is not used. Always 1: a failure
    // leaves its text in m_strMessage.
    int Build(CHqDataDocoment& document, const std::string& server, const std::string& unused,
              int reportId, HWND owner, int interactive, vorn::TimeFace begin, vorn::TimeFace end,
              FaultBuildSources sources = {});

    // The range a scheduled report of `type` covers for the day of `given` (local calendar days:
    // the day before, the 7 days before, the month before). False for an unknown type (both
    // stay 0).
    static bool ScheduledRange(int type, vorn::TimeFace given, vorn::TimeFace& begin,
                               vorn::TimeFace& end);

    // ---- The steps of a build, in order. ----
    // Device names, their target addresses and the names of their monitors from the object
    // tree below `node` (groups are walked, devices read, anything else skipped).
    void CollectTreeNames(CHqDataDocoment& document, const TreeData* node);
    // Reads the categories of the definition's scope through `key` (a ZQ_INI handle); a
    // category that cannot be read drops out. Then enters every category's monitors.
    void LoadCategories(void*& key);
    // The category's covered monitors (every monitor id equal to a scope id or extending it by
    // a "." segment) entered in the report's monitors and the category's devices.
    void BuildCategoryMonitors(CFault& category);
    // The state changes over the range from the record source, framed and counted per monitor,
    // then the totals.
    void ReadStateChanges(vorn::TimeFace begin, vorn::TimeFace end,
                          const FaultBuildSources& sources);
    // The counted periods of every category, in category, device and monitor order.
    void CollectErrorEvents(const FaultBuildSources& sources);

    // ---- The report's files. ----
    // Makes the report folder (fault_report_folder.h), copies the seven images from the
    // templates, draws the charts and writes index.html. 1 when index.html was written whole;
    // else 0 with the reason in m_strMessage (33053 no folder, 34579 no index.html, 33542 a
    // template missing: index.html stays empty).
    int WriteReportFiles(HWND owner);
    bool MakeReportFolder();
    // The page from the two templates; false (33542) when one cannot be read.
    bool WriteIndexPage(std::string& page);
    // The distinct devices at or below the category's scope ids in the document's tree.
    int CountCategoryDevices(const CFault& category) const;
    // The report's time and count pies, then each category's with faults.
    void DrawCharts(HWND owner);
    void DrawTimeChart(HWND owner);
    void DrawCountChart(HWND owner);

    std::string m_strMessage;
    std::int32_t m_nFaultCountTotal = 0;
    std::int32_t m_nFaultMinutesTotal = 0;
    int m_nInteractive = 0;
    std::string m_strReportFolder;
    vorn::TimeFace m_builtAt;
    std::map<std::string, std::string> m_deviceNames;
    std::map<std::string, std::string> m_monitorNames;
    std::map<std::string, std::string> m_deviceTargets;
    std::string m_strServer;
    std::unique_ptr<CFaultData> m_pDefinition;
    std::vector<std::unique_ptr<CFault>> m_categories;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;
    std::vector<std::string> m_imageFiles;
    std::map<std::string, std::unique_ptr<CMonitorFault>> m_monitors;
    CHqDataDocoment* m_pDocument = nullptr;  // the document of the last Compute; not owned

private:
    void DrawReportChart(HWND owner, bool minutes, const std::string& title);
};

}  // namespace alerts
