// The build of a history traffic report as logic apart from its page: the range from the page's
// fields, aligned; every listed interface's records read and counted; the time axis and each
// interface's slot averages; then the page's view and rows, with the progress the main frame
// shows. The page runs it on the user-interface thread under the wait cursor.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/reportpages/traffic/traffic_record_source.h"
#include "console/reportpages/traffic/traffic_time_axis.h"
#include "console/reports/traffic/traffic_monitor.h"

// Texts of the build.
inline constexpr int kTrafficBeginAfterEndText = 152;
inline constexpr int kTrafficEmptyRangeText = 33207;
inline constexpr int kTrafficLoadingText = 34313;
inline constexpr int kTrafficAxisText = 33976;
inline constexpr int kTrafficDrawingText = 32825;
inline constexpr int kTrafficDoneText = 33568;

// What the page does for the build.
class TrafficBuildHooks {
public:
    virtual ~TrafficBuildHooks() = default;
    // A message box with text `textId` (the build stops after it).
    virtual void Notice(int textId) = 0;
    // Progress `percent` with text `textId` (each formatted with the thread id); textId 0 is an
    // intermediate step, shown as the thread id alone.
    virtual void Progress(int textId, int percent) = 0;
    // The chart or the data table from the build's data.
    virtual void BuildView() = 0;
    // Interface row `row`'s cells from its interface's counts.
    virtual void FillRow(int row) = 0;
};

// The page's time fields and granularity.
struct TrafficBuildFields {
    int granularity = 2;
    vorn::TimeFace startDate, startTime, endDate, endTime;
};

// What a build leaves for the views.
struct TrafficBuildState {
    vorn::TimeFace begin, end;
    vorn::TimeSegment step;
    TrafficTimeAxis axis;
    int interfacesAtBuild = 0;
    bool built = false;
};

enum class TrafficBuildOutcome { Built, BeginAfterEnd, EmptyRange };

// Reads each row's records (rows without an interface are null and passed over). An interface
// the document no longer holds, or whose log database server gives no handle on the Datalane
// road, is skipped and keeps its data; the others are still read. Over HTTP no database handle
// is asked for. The number of interfaces read.
int LoadTrafficInterfaceRecords(const std::vector<CTrafficMonitor*>& rows,
                                TrafficRecordSource& source, vorn::TimeFace begin,
                                vorn::TimeFace end);

// The intermediate progress of filling `rows` interface rows: (row index, percent) pairs, the
// percent 35 to 95 in steps of 5, so at most 13 whatever the number of rows.
std::vector<std::pair<int, int>> TrafficRowProgress(int rows);

// The whole build. begin after end: text 152, nothing changes. An empty range after the
// alignment: text 33207, the state keeps its range but nothing else changes. Otherwise the
// records, the axis (labels formatted with `labelPattern`), every interface's averages, the
// view, the rows, and the state built.
TrafficBuildOutcome RunTrafficBuild(const TrafficBuildFields& fields,
                                    const std::vector<CTrafficMonitor*>& rows,
                                    TrafficRecordSource& source, TrafficBuildHooks& hooks,
                                    const std::string& labelPattern, TrafficBuildState& state);
