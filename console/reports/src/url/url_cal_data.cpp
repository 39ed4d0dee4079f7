/*
 * Builds a URL monitoring report: it rounds a time range to the chosen unit, gathers monitors,
 * state changes, response samples and alerts, then has the pictures and the page written to a
 * folder. BuildForPage runs one short-lived object through BuildReport, whose steps depend on
 * their order because later ones read members set by earlier ones. The rounded range, the step and
 * the monitor map are the shared state: the loaders fill the monitor records, and the drawing and
 * page code reads them. Records, current states and the clock come through m_sources.
 */
#include "console/reports/url/url_cal_data.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "console/reports/report_record_order.h"
#include "console/reports/url/url_report_html.h"
#include "datalane/datalane.h"

namespace {

constexpr int kUrlUnit5Minutes = 34286;
constexpr int kUrlUnit10Minutes = 34364;
constexpr int kUrlUnit30Minutes = 33565;
constexpr int kUrlUnitHour = 33327;
constexpr int kUrlUnitDay = 33530;
constexpr int kUrlUnitWeek = 34691;

std::string UrlUnitText(int unit) {
    CDataHost& host = GetDataHost();
    switch (unit) {
        case 0:
            return host.LoadText(kUrlUnit5Minutes);
        case 1:
            return host.LoadText(kUrlUnit10Minutes);
        case 2:
            return host.LoadText(kUrlUnit30Minutes);
        case 3:
            return host.LoadText(kUrlUnitHour);
        case 4:
            return host.LoadText(kUrlUnitDay);
        default:
            return host.LoadText(kUrlUnitWeek);
    }
}
constexpr unsigned kUrlDottedKeys = 0x28;
// Start value of the handle passed to readState; BuildStateLists compares with it afterwards to
// learn whether there is anything to close.
void* const kUrlClosedHandle = reinterpret_cast<void*>(-1);

// The date of `time` moved by `days` calendar days, at 00:00:00 local time (through noon, so a
// day of a clock change still starts at its midnight).
vorn::TimeFace UrlDayStart(vorn::TimeFace time, int days) {
    const vorn::TimeFace noon(time.GetYear(), time.GetMonth(), time.GetDay(), 12, 0, 0);
    // Noon leaves room for the clock change: 24 hours after noon is 11:00 or 13:00 across a
    // one-hour change, which is still the wanted date. From midnight, the same step could land on
    // the wrong day.
    const vorn::TimeFace moved(noon.GetTime() + static_cast<std::int64_t>(days) * 86400);
    return vorn::TimeFace(moved.GetYear(), moved.GetMonth(), moved.GetDay(), 0, 0, 0);
}

vorn::TimeFace UrlAddSeconds(vorn::TimeFace time, std::int64_t seconds) {
    return vorn::TimeFace(time.GetTime() + seconds);
}

// An integer field through its text form; 0 when missing or not a number.
std::int32_t UrlFieldNumber(const RecordRow& row, const char* name) {
    const auto it = row.find(name);
    if (it == row.end()) return 0;
    const std::string text = VariableDataToString(it->second);
    // strtol stops at the first character that is no digit, so "12abc" gives 12 and "abc" gives 0.
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

vorn::TimeFace UrlFieldTime(const RecordRow& row, const char* name) {
    vorn::TimeFace time;
    const auto it = row.find(name);
    // A missing field and one that holds no time both give a default-constructed time, not
    // whatever a failed read left in the local.
    if (it == row.end() || !it->second.GetTimeFace(time)) return vorn::TimeFace();
    return time;
}

std::string UrlFieldText(const RecordRow& row, const char* name) {
    const auto it = row.find(name);
    return it == row.end() ? std::string() : VariableDataToString(it->second);
}

alerts::CStatEvent UrlEvent(vorn::TimeFace time, std::int32_t state, std::int32_t previous) {
    alerts::CStatEvent event;
    event.m_time = time;
    event.m_nState = state;
    event.m_nPreviousState = previous;
    return event;
}

// Rollup becomes the state the change led to and LastRollup the state it left. The second is what
// lets BuildStateLists work out a state from before the first change it has read.
alerts::CStatEvent UrlEventOf(const RecordRow& row) {
    return UrlEvent(UrlFieldTime(row, "CreatTime"), UrlFieldNumber(row, "Rollup"),
                    UrlFieldNumber(row, "LastRollup"));
}

// A whole list of one standing state over the span.
void UrlFrameStanding(CUrlMonitorFault& monitor, vorn::TimeFace start, vorn::TimeFace end,
                      std::int32_t state) {
    // Two entries with the same state stand for the whole span, the shape CountFaults and the
    // availability chart also get from a list with real changes. Any list built before is dropped.
    monitor.m_lstStateChanges.clear();
    monitor.m_lstStateChanges.push_back(UrlEvent(start, state, 0));
    monitor.m_lstStateChanges.push_back(UrlEvent(end, state, 0));
    monitor.CountFaults();
}

}  // namespace

CUrlCalData::CUrlCalData(UrlReportSources sources)
    : m_sources(UrlReportSources::Defaults(std::move(sources))) {}

CUrlCalData::~CUrlCalData() = default;

// Returns 1 when the page was written and 0 otherwise. SetTimeUnit moves m_start and m_end, so it
// must run before ComputeSpan and before any records are read; the monitors must exist before
// events and alerts can be assigned to them.
int CUrlCalData::BuildReport(std::string server, std::list<std::string> monitorIds,
                             std::string objectId, std::string objectName, int unit, HWND parent,
                             int folderFlag, vorn::TimeFace start, vorn::TimeFace end) {
    m_strServer = std::move(server);
    m_strObjectId = std::move(objectId);
    m_strObjectName = std::move(objectName);
    m_nUnit = unit;
    m_hParent = parent;
    m_nFolderFlag = folderFlag;
    m_start = start;
    m_end = end;
    SetTimeUnit(unit);
    ComputeSpan();
    LoadMonitors(monitorIds);
    LoadStateEvents();
    LoadAlertInfo();
    return WriteReport();
}

alerts::UrlReportResult CUrlCalData::BuildForPage(const alerts::UrlReportArgs& args,
                                                  UrlReportSources sources) {
    CUrlCalData report(std::move(sources));
    alerts::UrlReportResult result;
    result.built = report.BuildReport(args.server, {}, args.deviceId, args.deviceName, args.kind,
                                      args.owner, args.interactive, args.begin, args.end) == 1;
    result.folder = report.OutputFolder();
    // The range is read back from the report, so the page gets the rounded one and not the one in
    // args.
    result.begin = report.Start();
    result.end = report.End();
    for (const auto& [id, monitor] : report.Monitors()) result.charts.push_back(UrlChartName(id));
    return result;
}

// Widens the range outwards to whole units, so that the first and last buckets are complete, and
// sets the bucket length. A unit outside 0 to 5 is treated as 0.
void CUrlCalData::SetTimeUnit(int unit) {
    if (unit < 0 || unit > 5) unit = 0;
    m_nUnit = unit;
    m_strUnitText = UrlUnitText(unit);
    const int minutes[3] = {5, 10, 30};
    switch (unit) {
        case 0:
        case 1:
        case 2: {
            const int n = minutes[unit];
            m_nStepSeconds = n * 60;
            // With 10 minutes, a start at 10:27 goes back 7 minutes to 10:20, and an end at 11:03
            // goes forward 7 minutes to 11:10. An end already on a multiple stays where it is.
            m_start =
                UrlAddSeconds(m_start, -static_cast<std::int64_t>(m_start.GetMinute() % n) * 60);
            const int rest = m_end.GetMinute() % n;
            if (rest > 0) m_end = UrlAddSeconds(m_end, static_cast<std::int64_t>(n - rest) * 60);
            break;
        }
        case 3:
            m_nStepSeconds = 3600;
            m_start = vorn::TimeFace(m_start.GetYear(), m_start.GetMonth(), m_start.GetDay(),
                                     m_start.GetHour(), 0, 0);
            // An end at 11:05 becomes 12:00, while 11:00 is kept.
            if (m_end.GetMinute() > 0)
                m_end = UrlAddSeconds(vorn::TimeFace(m_end.GetYear(), m_end.GetMonth(),
                                                     m_end.GetDay(), m_end.GetHour(), 0, 0),
                                      3600);
            break;
        case 4:
            m_nStepSeconds = 86400;
            m_start = UrlDayStart(m_start, 0);
            // The end is the midnight after its date, so the last day counts in full: 14:30 on the
            // 5th becomes 00:00 on the 6th.
            m_end = UrlDayStart(m_end, 1);
            break;
        default: {
            m_nStepSeconds = 7 * 86400;
            const int startDay = m_start.GetDayOfWeek();
            // Weeks start on day 1. A start on day 3 goes back 2 days and one on day 0 goes back
            // 6; an end on day 3 goes forward 5 days to the next day 1, and one on day 0 goes
            // forward 1.
            m_start = UrlDayStart(m_start, startDay == 0 ? -6 : -(startDay - 1));
            const int endDay = m_end.GetDayOfWeek();
            m_end = UrlDayStart(m_end, endDay == 0 ? 1 : 8 - endDay);
            break;
        }
    }
}

void CUrlCalData::ComputeSpan() {
    const std::int64_t seconds = m_end.GetTime() - m_start.GetTime();
    // A range that is empty or runs backwards gives 0 minutes, so MakeBuckets still makes one
    // bucket and no negative count.
    m_nSpanMinutes = seconds > 0 ? static_cast<std::int32_t>(seconds / 60) : 0;
}

// The map owns the record through a pointer, so the returned reference stays good while other
// monitors are added. Adding the same id again destroys the earlier record.
CUrlMonitorFault& CUrlCalData::AddMonitor(const std::string& id, const std::string& name,
                                          const std::string& url) {
    auto record = std::make_unique<CUrlMonitorFault>();
    record->m_strMonitorId = id;
    record->m_strMonitorName = name;
    record->m_strUrl = url;
    CUrlMonitorFault& made = *record;
    m_monitors[id] = std::move(record);
    return made;
}

// Gives null for an id that is not part of this report. The event and alert tables are read
// without a monitor filter, so callers must expect that and skip the row.
CUrlMonitorFault* CUrlCalData::Monitor(const std::string& id) {
    const auto it = m_monitors.find(id);
    return it == m_monitors.end() ? nullptr : it->second.get();
}

// On a failed open this returns early without an error, and the report goes on with no monitors.
void CUrlCalData::LoadMonitors(const std::list<std::string>& groupIds) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", m_strServer) != 1) return;
    // A reference, not a copy: the handle that each reopening works on is the one held by the
    // lease.
    void*& key = lease.Key();
    if (ReopenSubKey(key, "", kUrlDottedKeys) != kKeyOk) return;
    std::list<std::string> ids;
    // For an object id that begins with "Group" the monitors are those the caller listed; for
    // others they are the subkeys below its SubMonitor key.
    if (m_strObjectId.rfind("Group", 0) == 0) {
        ids = groupIds;
    } else {
        if (ReopenSubKey(key, m_strObjectId + ".SubMonitor", kUrlDottedKeys) != kKeyOk) return;
        if (SelectSubKeys(key, ids) != 1) ids.clear();
    }
    for (const std::string& id : ids) {
        if (id.empty() || ReopenSubKey(key, id, kUrlDottedKeys) != kKeyOk) continue;
        std::string name;
        if (!ReadKeyPropertyString("zqname", key, name)) name.clear();
        std::string url;
        if (ReopenSubKey(key, id + ".Input.page1", kUrlDottedKeys) == kKeyOk) {
            // The first field with a non-empty text wins. The clearing after a failed read keeps a
            // partial result from ending the search; if nothing is found the monitor is still
            // added, with an empty address.
            for (const char* field : {"_URL", "_m_url", "_url"}) {
                if (!ReadKeyPropertyString(field, key, url)) url.clear();
                if (!url.empty()) break;
            }
        }
        AddMonitor(id, name, url);
    }
}

// Sorting here gives all loaders the same newest-first order, which BuildStateLists,
// BucketAverages and the alert table rely on. Without a readRecords source the rows stay as the
// caller passed them.
void CUrlCalData::ReadRows(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                           RecordRows& rows) {
    if (m_sources.readRecords) m_sources.readRecords(m_strServer, table, begin, end, rows);
    OrderRecordsNewestFirst(rows);
}

// The averages come last because they need both the bucket starts and the samples.
void CUrlCalData::LoadStateEvents() {
    RecordRows rows;
    ReadRows("EventLog", m_start, m_end, rows);
    BuildStateLists(rows);
    MakeBuckets();
    LoadResponseTimes();
    ComputeBucketAverages();
}

// Gives each monitor a list that covers the span from m_start to m_end, trying three sources in
// turn: changes inside the span, the first change after it, and the current state. Each later
// source is read only if some monitor is still without a list.
void CUrlCalData::BuildStateLists(RecordRows& spanRows) {
    // Newest first: each change goes to the head, so the lists end in ascending time.
    for (const RecordRow& row : spanRows) {
        CUrlMonitorFault* monitor = Monitor(UrlFieldText(row, "MonitorId"));
        if (monitor == nullptr) continue;
        auto& list = monitor->m_lstStateChanges;
        list.insert(list.begin(), UrlEventOf(row));
    }
    bool someEmpty = false;
    for (auto& [id, monitor] : m_monitors) {
        auto& list = monitor->m_lstStateChanges;
        if (list.empty()) {
            someEmpty = true;
            continue;
        }
        // A change read for the span lies in it, and the list runs in time order even when a
        // record's time and its change time disagree: faults never exceed the span.
        for (alerts::CStatEvent& event : list) {
            if (event.m_time < m_start) event.m_time = m_start;
            if (event.m_time > m_end) event.m_time = m_end;
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const alerts::CStatEvent& a, const alerts::CStatEvent& b) {
                             return a.m_time < b.m_time;
                         });
        // Both states are taken before the frame entries go in, as these would become the new
        // front and back. One change from 1 to 5 at 10:30 in a span from 10:00 to 11:00 gives
        // 10:00 state 1, 10:30 state 5, 11:00 state 5.
        const std::int32_t first = list.front().m_nPreviousState;
        const std::int32_t last = list.back().m_nState;
        list.insert(list.begin(), UrlEvent(m_start, first, 0));
        list.push_back(UrlEvent(m_end, last, 0));
        monitor->CountFaults();
    }
    if (!someEmpty) return;

    // Monitors without a change in the span held the state their first change after it left.
    RecordRows later;
    ReadRows("EventLog", m_end, m_sources.now ? m_sources.now() : vorn::TimeFace::GetNowTime(),
             later);
    for (const RecordRow& row : later) {
        CUrlMonitorFault* monitor = Monitor(UrlFieldText(row, "MonitorId"));
        // A framed list has at least two entries, so this skips monitors that are already settled.
        if (monitor == nullptr || monitor->m_lstStateChanges.size() >= 2) continue;
        // Rows come newest first and each one replaces the last, so the change that remains is the
        // earliest after the span.
        monitor->m_pNextChange = std::make_unique<alerts::CStatEvent>(UrlEventOf(row));
    }
    bool stillEmpty = false;
    for (auto& [id, monitor] : m_monitors) {
        if (!monitor->m_lstStateChanges.empty()) continue;
        if (monitor->m_pNextChange) {
            UrlFrameStanding(*monitor, m_start, m_end, monitor->m_pNextChange->m_nPreviousState);
        } else {
            stillEmpty = true;
        }
    }
    if (!stillEmpty) return;

    // The rest stood in their current state; one whose state cannot be read is shown unknown.
    void* handle = kUrlClosedHandle;
    // One handle is passed through all the reads and closed once after the loop, not per monitor.
    for (auto& [id, monitor] : m_monitors) {
        if (!monitor->m_lstStateChanges.empty()) continue;
        std::int32_t state = 0;
        if (m_sources.readState && m_sources.readState(m_strServer, id, handle, state)) {
            UrlFrameStanding(*monitor, m_start, m_end, state);
        } else {
            // The list stays empty and CountFaults is not run; the page and the pie check this
            // flag before they show availability figures.
            monitor->m_bStateKnown = false;
        }
    }
    if (handle != kUrlClosedHandle && handle != nullptr) CloseDBHandle(handle);
}

void CUrlCalData::MakeBuckets() {
    const std::int64_t stepMinutes = m_nStepSeconds / 60 > 0 ? m_nStepSeconds / 60 : 1;
    // The extra bucket starts at the end of the span: 60 minutes in steps of 5 give 13 starts, the
    // last one equal to m_end.
    const std::int64_t count = m_nSpanMinutes / stepMinutes + 1;
    m_bucketStarts.clear();
    m_bucketStarts.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        m_bucketStarts.push_back(m_start.GetTime() + i * m_nStepSeconds);
}

void CUrlCalData::LoadResponseTimes() {
    for (auto& [id, monitor] : m_monitors) {
        RecordRows rows;
        ReadRows(id, m_start, m_end, rows);
        TakeSamples(*monitor, rows);
    }
}

// Turns rows into two parallel lists, newest first, and takes the average, maximum and minimum
// over the counted samples. Each row must add exactly one entry to both lists, since
// BucketAverages pairs them by index.
void CUrlCalData::TakeSamples(CUrlMonitorFault& monitor, const RecordRows& rows) {
    monitor.m_sampleTimes.clear();
    monitor.m_sampleValues.clear();
    monitor.m_nSampleCount = static_cast<std::int32_t>(rows.size());
    if (rows.empty()) return;
    monitor.m_sampleTimes.reserve(rows.size());
    monitor.m_sampleValues.reserve(rows.size());
    double sum = 0.0;
    int counted = 0;
    for (const RecordRow& row : rows) {
        double time = 0.0;
        vorn::TimeFace at;
        const auto timeField = row.find("zq_monitortime");
        if (timeField != row.end() &&
            timeField->second.GetType() == vorn::VariableData::kTimeFace &&
            timeField->second.GetTimeFace(at))
            time = static_cast<double>(at.GetTime());
        monitor.m_sampleTimes.push_back(time);

        std::int32_t state = 0;
        const auto stateField = row.find("zq_stat");
        if (stateField != row.end() && stateField->second.GetType() == vorn::VariableData::kInt)
            state = stateField->second.GetInt();
        auto valueField = row.find("totaltime");
        if (valueField == row.end()) valueField = row.find("_m_response_time");
        // Without a value field the row takes the no-value path below, which also keeps valueField
        // from being read when it points at the end.
        if (valueField == row.end()) state = 0;
        if (state == 0 || state == 4 || state == 5) {
            // A row in state 0, 4 or 5 keeps its place in the lists but does not enter the
            // average, maximum or minimum. A missing state counts as 0.
            monitor.m_sampleValues.push_back(CUrlMonitorFault::kNoValue);
            continue;
        }
        double value = 0.0;
        bool number = true;
        switch (valueField->second.GetType()) {
            case vorn::VariableData::kInt:
                value = valueField->second.GetInt();
                break;
            case vorn::VariableData::kDouble:
                value = valueField->second.GetDouble();
                break;
            case vorn::VariableData::kFloat:
                value = valueField->second.GetFloat();
                break;
            default:
                number = false;
                break;
        }
        monitor.m_sampleValues.push_back(number ? value : CUrlMonitorFault::kNoValue);
        if (number) sum += value;
        // The first counted sample sets both limits, so no made-up start value can end up as the
        // maximum or minimum.
        if (counted == 0) {
            monitor.m_dMaximum = value;
            monitor.m_dMinimum = value;
        } else {
            if (value > monitor.m_dMaximum) monitor.m_dMaximum = value;
            if (value < monitor.m_dMinimum) monitor.m_dMinimum = value;
        }
        ++counted;
    }
    if (counted > 0) monitor.m_dAverage = sum / counted;
}

double CUrlCalData::AverageSamples(const std::vector<double>& values, int first, int last) {
    // An empty range is normal here: BucketAverages asks for first = last + 1 when the oldest
    // sample already lies past the first bucket.
    if (first > last || first < 0 || last >= static_cast<int>(values.size())) return 0.0;
    double sum = 0.0;
    bool any = false;
    for (int i = first; i <= last; ++i) {
        // The exact comparison works because TakeSamples stores the marker unchanged.
        if (values[i] == CUrlMonitorFault::kNoValue) continue;
        sum += values[i];
        any = true;
    }
    return any ? sum / (last - first + 1) : 0.0;
}

// Walks the samples from oldest to newest while b, the start of the next bucket, moves up; a is
// the oldest sample not yet averaged. Starts 0, 300, 600, 900 with times 650, 400, 100 and values
// 30, 20, 10 give 10, 20, 0, 0.
std::vector<double> CUrlCalData::BucketAverages(const std::vector<double>& times,
                                                const std::vector<double>& values,
                                                const std::vector<std::int64_t>& starts) {
    const int count = static_cast<int>(starts.size());
    std::vector<double> averages(starts.size(), 0.0);
    const int n = static_cast<int>(std::min(times.size(), values.size()));
    if (n == 0 || count == 0) return averages;
    // The comparison is strict, so a sample exactly on a bucket start belongs to the bucket before
    // it.
    auto before = [&](int b, int j) { return static_cast<double>(starts[b]) < times[j]; };
    int b = 1;
    int a = n - 1;
    if (count > 1) {
        for (int j = n - 1; j >= 0; --j) {
            if (before(b, j)) {
                averages[b - 1] = AverageSamples(values, j + 1, a);
                ++b;
                // Passes over buckets without samples, which keep 0, until b - 1 is the bucket
                // that holds sample j.
                if (b < count && before(b, j)) {
                    ++b;
                    while (b < count - 1 && before(b, j)) ++b;
                }
                a = j;
            }
            // No later boundary is left to look for; the samples not yet averaged all go to the
            // bucket b - 1 below.
            if (b >= count - 1) break;
        }
    }
    // The newest sample alone (a = 0) is not averaged: its bucket keeps 0.
    if (a > 0 && b - 1 < count) averages[b - 1] = AverageSamples(values, 0, a);
    return averages;
}

void CUrlCalData::ComputeBucketAverages() {
    for (auto& [id, monitor] : m_monitors)
        monitor->m_bucketAverages =
            BucketAverages(monitor->m_sampleTimes, monitor->m_sampleValues, m_bucketStarts);
}

void CUrlCalData::LoadAlertInfo() {
    RecordRows rows;
    ReadRows("AlertReport", m_start, m_end, rows);
    for (const RecordRow& row : rows) {
        CUrlMonitorFault* monitor = Monitor(UrlFieldText(row, "MonitorId"));
        if (monitor == nullptr) continue;
        CAlertInfo info;
        info.m_strSendTime = UrlFieldText(row, "SendTime");
        info.m_strRemark = UrlFieldText(row, "Remark");
        // Alerts keep the newest-first order of the rows, and the page lists them in that order.
        monitor->m_alerts.push_back(std::move(info));
    }
}
