// The monitor overview's information cells and threshold rows for one monitor, built on the
// user-interface thread from the console's objects (its node, its CCommObj, the alert rules).
//
// The records are the data area's RecordCell and RecordColumn, used as the overview needs them:
//   RecordCell:   label, valueText (the cell of place 1: a skin image key), state = 1 for a link
//                 cell, value1 = the cell's id (1..13: which page of the edit dialog a link
//                 opens), index and rect = its place in the grid and its label's hot rectangle,
//                 written at each paint;
//   RecordColumn: label = the output's name, valueText = its value, condition1 = the first
//                 (error) set's conditions, condition2 = the second (warning) set's, value1 = 1
//                 for a yellow row, value2 = 1 for a red row.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/data/record_cell.h"
#include "console/data/record_column.h"
#include "foundation/values/time_face.h"

class CCommObj;
struct TreeData;

// What the cells read beyond the node and its object.
struct OverviewCellSources {
    vorn::TimeFace serverTime;     // the state's duration runs to it
    bool documentLoading = false;  // the monitor loader still runs: the type shows text 33764
    std::function<std::string(int seconds)> intervalText;  // a polling interval's text
    std::function<std::string(CCommObj&)> scheduleLabel;   // the monitor's schedule's label
    std::function<std::string(TreeData*)> alertSummary;    // BuildAlertSummary
    std::function<std::string(TreeData*)> iconKey;         // the node's state picture
    std::function<std::string(CCommObj&)> pluginLabel;     // the type cell's text
};

// The monitor types that report by themselves instead of being polled.
bool IsPassivePlugin(const std::string& pluginName);

// The cells in display order: name, state, duration, alerts, type, frequency (polled only),
// device, last check, then the check-error state (passive) or the schedule, the check-error
// state and its frequency (polled), and the id.
std::vector<RecordCell> BuildOverviewCells(TreeData& node, CCommObj& object, bool passive,
                                           const OverviewCellSources& sources);

// The check-error frequency: text 226 unless zq_errfreqsave is "1"; then zq_errfreq with its
// unit (zq_errfrequint: "5second" counts fives of seconds, "minute", "hour"), a Latin unit set
// off by a space ("3 minutes").
std::string CheckErrorFrequencyText(CCommObj& object);

// The edit dialog's page a link cell opens (0 or 1); -1 for a cell that is not a link.
int LinkPageOfCell(const RecordCell& cell);

// One row per value line of the object (the caller brings them up to date first), in order,
// with the conditions of both threshold sets on that output and the row's colour by the node's
// state. While the document still loads, one row of text 33764 and nothing else.
std::vector<RecordColumn> BuildThresholdRows(TreeData& node, CCommObj& object, bool passive,
                                             bool documentLoading);
