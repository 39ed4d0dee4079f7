// CUrlCalData: the availability report of one URL device (all its monitors) or of a group's
// monitors over a span. It reads the monitors from the tree of keys (ZQSE), their state changes
// (EventLog), response times (each monitor's own table) and alerts (AlertReport), works out the
// fault periods, availability and response-time figures per monitor, draws the charts and
// writes a report folder "<base>tmp/url-report/<build time>" whose index.html is made from the
// template "Report/urlreport/UrlCHeader.htm" of the program folder.
//
// One builder per report, used once, on the user-interface thread (the charts are hidden child
// windows of the caller's window while they are drawn). It owns its monitor records. Every
// record read is put newest first before it is used, whichever road read it. Server texts
// (names, addresses, remarks) are escaped before they enter the page, and only http and https
// addresses become links. A monitor whose state could not be read at all shows "-" for its
// availability figures.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/url_report_builder.h"
#include "console/reports/url/url_monitor_fault.h"
#include "console/reports/url/url_report_sources.h"
#include "foundation/values/time_face.h"
#include "platform/win_types.h"

class CUrlCalData {
public:
    explicit CUrlCalData(UrlReportSources sources = {});
    ~CUrlCalData();
    CUrlCalData(const CUrlCalData&) = delete;
    CUrlCalData& operator=(const CUrlCalData&) = delete;

    // Builds the report: 1 when index.html was written whole, else 0 with the error text set.
    // `monitorIds` counts only for an object id beginning with "Group"; `unit` is 0 to 5 and
    // `end` not before `start`. `folderFlag` 1 writes below the program folder, 0 below the
    // installation folder.
    int BuildReport(std::string server, std::list<std::string> monitorIds, std::string objectId,
                    std::string objectName, int unit, HWND parent, int folderFlag,
                    vorn::TimeFace start, vorn::TimeFace end);

    // The URL fault report page's build (the seam's builder): the device's report with the
    // page's kind as the unit; the folder, the rounded span and the pies' names come back.
    static alerts::UrlReportResult BuildForPage(const alerts::UrlReportArgs& args,
                                                UrlReportSources sources = {});

    // The steps, in the order BuildReport runs them.
    // The unit's text and step, the span rounded outwards to whole units (local time).
    void SetTimeUnit(int unit);
    // Whole minutes from the rounded start to the rounded end.
    void ComputeSpan();
    // The device's monitors (its "SubMonitor" keys) or the group's, with names and addresses.
    void LoadMonitors(const std::list<std::string>& groupIds);
    // State lists framed by the span, the faults counted, then the response times and buckets.
    void LoadStateEvents();
    // The state lists from EventLog rows of the span and, for monitors without a change, the
    // rows after its end (both read newest first), then the current states.
    void BuildStateLists(RecordRows& spanRows);
    void LoadResponseTimes();
    // The bucket starts (span minutes / step minutes + 1 of them).
    void MakeBuckets();
    void ComputeBucketAverages();
    void LoadAlertInfo();
    int WriteReport();
    // The response-time picture (518 pixels wide, 16 more per three monitors above 373 high):
    // one line per monitor of its bucket averages. False when it could not be drawn or saved.
    bool DrawResponseTimeChart(const std::string& path);

    // A monitor's samples and figures from its records (taken newest first).
    static void TakeSamples(CUrlMonitorFault& monitor, const RecordRows& rows);
    // The average of the samples first..last: the values that are not the marker summed, divided
    // by every sample of the range; 0 for a range without a value.
    static double AverageSamples(const std::vector<double>& values, int first, int last);
    // The bucket averages of the samples (newest first) over the bucket starts.
    static std::vector<double> BucketAverages(const std::vector<double>& times,
                                              const std::vector<double>& values,
                                              const std::vector<std::int64_t>& bucketStarts);

    // Adds a monitor record (the builder owns it); one already held under that id is replaced.
    CUrlMonitorFault& AddMonitor(const std::string& id, const std::string& name,
                                 const std::string& url);

    // The html fragments over the monitors in map order.
    std::string AvailabilityRows() const;
    std::string ResponseTimeRows() const;
    std::string PieRows() const;
    std::string AlertRows() const;
    // The template with its placeholders filled.
    std::string FillTemplate(const std::string& text) const;

    const std::string& ErrorText() const { return m_strError; }
    const std::string& OutputFolder() const { return m_strOutputFolder; }
    const std::string& UnitText() const { return m_strUnitText; }
    std::int32_t SpanMinutes() const { return m_nSpanMinutes; }
    // The minutes the shares are taken of: the span, at least one.
    std::int32_t ShareMinutes() const { return m_nSpanMinutes > 0 ? m_nSpanMinutes : 1; }
    vorn::TimeFace Start() const { return m_start; }
    vorn::TimeFace End() const { return m_end; }
    std::int64_t StepSeconds() const { return m_nStepSeconds; }
    const std::vector<std::int64_t>& BucketStarts() const { return m_bucketStarts; }
    const std::map<std::string, std::unique_ptr<CUrlMonitorFault>>& Monitors() const {
        return m_monitors;
    }
    CUrlMonitorFault* Monitor(const std::string& id);

    // Set by BuildReport; tests set them to run single steps.
    std::string m_strServer;
    std::string m_strObjectId;
    std::string m_strObjectName;
    int m_nUnit = 0;
    int m_nFolderFlag = 1;
    HWND m_hParent = nullptr;
    vorn::TimeFace m_start;
    vorn::TimeFace m_end;

private:
    bool MakeOutputFolder();
    void DrawChartImages();
    bool DrawAvailabilityChart(const std::string& path);
    bool WriteHtml(const std::string& path);
    void ReadRows(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                  RecordRows& rows);

    UrlReportSources m_sources;
    std::string m_strError;
    std::int32_t m_nSpanMinutes = 0;
    std::string m_strUnitText;
    std::string m_strOutputFolder;
    std::int64_t m_nStepSeconds = 300;
    std::vector<std::int64_t> m_bucketStarts;
    // Ordered by id: the map order every fragment and chart follows.
    std::map<std::string, std::unique_ptr<CUrlMonitorFault>> m_monitors;
};
