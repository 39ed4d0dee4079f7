// The flow-chart control's windows: "FlowChart" (class id {F025BF4E-4081-4C02-86E6-6602AEE846F6})
// draws and edits a chart; "Overview" (class id {21E12ADF-C657-40DD-8DC9-493F5196739E}) shows a
// chart's document scaled into its window with the visible area framed. Both are driven by
// dispatch id (AfxGetControlDispatch of the window); the chart raises its events to the sink a
// host gives with AfxConnectControlSink. Members and events are listed in the README.
#pragma once

#include "flowchart/flow_chart.h"
#include "platform/win_types.h"

namespace flowchart {

constexpr const char* kFlowChartClassName = "FlowChart";
constexpr const char* kFlowChartClassId = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
constexpr const char* kOverviewClassName = "Overview";
constexpr const char* kOverviewClassId = "{21E12ADF-C657-40DD-8DC9-493F5196739E}";

// Registers both window classes (global, once per process), their class ids and the layouts'
// ProgIDs; true when all are.
bool RegisterFlowChartClasses();

// Takes both classes, their class ids and the ProgIDs back (a module being unloaded); windows
// of the classes must be gone. RegisterFlowChartClasses works again afterwards.
void UnregisterFlowChartClasses();

// The chart a chart window edits (null for any other window), for readers on its thread.
FlowChart* FlowChartOf(HWND window);

}  // namespace flowchart
