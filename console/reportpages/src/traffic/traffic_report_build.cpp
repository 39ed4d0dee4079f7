/*
 * Runs a traffic report from the entered dates to the filled view. The time range is checked and
 * aligned first, then records are loaded, the axis is built, averages are computed for its slots,
 * and only then is the view built and filled row by row. Hooks receive the notices and progress,
 * while state carries the range, step and axis and is marked built only at the end.
 */
#include "console/reportpages/traffic/traffic_report_build.h"

#include "console/reportpages/traffic/traffic_records.h"
#include "console/reportpages/traffic/traffic_slot_averages.h"
#include "console/reportpages/traffic/traffic_time_range.h"

// Returns how many monitors were read. Null rows, and monitors without a log server or a usable
// handle, are skipped without ending the loop. The log server is looked up in HTTP mode too, where
// a failed lookup also skips the monitor.
int LoadTrafficInterfaceRecords(const std::vector<CTrafficMonitor*>& rows,
                                TrafficRecordSource& source, vorn::TimeFace begin,
                                vorn::TimeFace end) {
    int read = 0;
    const bool overHttp = source.ReadsOverHttp();
    for (CTrafficMonitor* monitor : rows) {
        if (monitor == nullptr) continue;
        std::string server;
        if (!source.FindLogServer(monitor->m_strKey, server)) continue;
        RecordRows records;
        if (overHttp) {
            source.ReadOverHttp(monitor->m_strKey, begin, end, records);
        } else {
            void** handle = source.DatabaseHandle(server);
            if (handle == nullptr) continue;
            source.ReadOnHandle(monitor->m_strKey, server, *handle, begin, end, records);
        }
        TakeTrafficRecords(records, *monitor);
        ++read;
    }
    return read;
}

// Spreads progress over the rows in steps of 5 percent above 30, and leaves out steps that would
// reach 100. With 45 rows d is 3, so the first step is row 2 at 35 and the last is row 38 at 95;
// row 41 would give 100 and is dropped.
std::vector<std::pair<int, int>> TrafficRowProgress(int rows) {
    std::vector<std::pair<int, int>> steps;
    const int d = rows / 20 + 1;
    for (int i = 0; i < rows; ++i) {
        const int c = i + 1;
        if (c % d != 0) continue;
        const int percent = (c / d) * 5 + 30;
        if (percent < 100) steps.emplace_back(i, percent);
    }
    return steps;
}

TrafficBuildOutcome RunTrafficBuild(const TrafficBuildFields& fields,
                                    const std::vector<CTrafficMonitor*>& rows,
                                    TrafficRecordSource& source, TrafficBuildHooks& hooks,
                                    const std::string& labelPattern, TrafficBuildState& state) {
    vorn::TimeFace begin = TrafficFieldTime(fields.startDate, fields.startTime);
    vorn::TimeFace end = TrafficFieldTime(fields.endDate, fields.endTime);
    // Checked before alignment, because rounding outwards can hide a reversed range: by the hour,
    // 10:40 to 10:20 would become 10:00 to 11:00. Equal times pass here, since alignment may still
    // widen them.
    if (begin > end) {
        hooks.Notice(kTrafficBeginAfterEndText);
        return TrafficBuildOutcome::BeginAfterEnd;
    }
    state.interfacesAtBuild = static_cast<int>(rows.size());
    hooks.Progress(kTrafficLoadingText, 1);
    const vorn::TimeSegment step =
        AlignTrafficTimeRange(fields.granularity, fields.startDate, fields.endDate,
                              fields.startTime, fields.endTime, begin, end);
    // The aligned range is stored before the empty check, so state holds it even when the outcome
    // is EmptyRange.
    state.begin = begin;
    state.end = end;
    state.step = step;
    if (end <= begin) {
        hooks.Notice(kTrafficEmptyRangeText);
        return TrafficBuildOutcome::EmptyRange;
    }
    hooks.Progress(kTrafficLoadingText, 10);
    LoadTrafficInterfaceRecords(rows, source, begin, end);
    hooks.Progress(kTrafficAxisText, 20);
    state.axis = BuildTrafficTimeAxis(fields.granularity, begin, end, step, labelPattern);
    // The averages need both the loaded records and the finished axis, and have to be in place
    // before the view is built.
    for (CTrafficMonitor* monitor : rows)
        if (monitor != nullptr) ComputeTrafficSlotAverages(state.axis.slotTimes, *monitor);
    hooks.Progress(kTrafficDrawingText, 30);
    hooks.BuildView();
    const std::vector<std::pair<int, int>> steps =
        TrafficRowProgress(static_cast<int>(rows.size()));
    std::size_t next = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // The steps are in ascending row order, so one running index is enough to match them to
        // the rows.
        if (next < steps.size() && steps[next].first == i) hooks.Progress(0, steps[next++].second);
        if (rows[i] != nullptr) hooks.FillRow(i);
    }
    state.built = true;
    hooks.Progress(kTrafficDoneText, 100);
    return TrafficBuildOutcome::Built;
}
