// The cluster diagram's geometry and captions, apart from the window: the chart and lane-table
// heights of a client height, where the boxes of the HqU, the task servers and the DB servers go
// in a table of a given width, the caption of a box, and the refresh timer's period.
//
// Lanes are 140 units high, three of them (HqU, task servers, DB servers); boxes are 99 x 110 at
// tops 14, 154 and 294. The HqU box's left is W / 2 - 110; the n task servers' lefts step by
// W / (2 n) from W / (2 n), in the map's order, a server without a record getting no box and
// taking no step; the DB servers the same in their lane.
#pragma once

#include <string>
#include <vector>

#include "console/administration/nimbus_node_tag.h"

class CNimbusData;

namespace nimbus_diagram {

constexpr int kLaneHeight = 140;
constexpr int kLanes = 3;
constexpr int kMinTableHeight = kLanes * kLaneHeight;  // 420
constexpr int kBoxWidth = 99;
constexpr int kBoxHeight = 110;
constexpr int kHqUTop = 14;
constexpr int kTaskServerTop = 154;
constexpr int kDBServerTop = 294;
constexpr int kHqULeftOffset = 110;

struct BoxPlace {
    NimbusNodeTag tag;
    int left = 0;
    int top = 0;
};

// The chart's share of the child's client height: 6 h / 10.
int ChartHeight(int clientHeight);
// The lane table's height for a chart height: the chart's when a third of it exceeds 140, else
// 420.
int TableHeight(int chartHeight);
// The boxes of `data` in a table `tableWidth` wide: the HqU, then the task servers, then the DB
// servers.
std::vector<BoxPlace> PlanBoxes(const CNimbusData& data, int tableWidth);
// A box's caption: the console's server address for the HqU, else the record's name (the tag's
// key when the record is gone).
std::string BoxCaption(const CNimbusData* data, const NimbusNodeTag& tag,
                       const std::string& serverAddress);
// Timer 1's period in milliseconds for a page refresh interval in seconds; 0 (no timer) for -1
// or any interval that is not positive.
unsigned TimerPeriod(int refreshSeconds);

}  // namespace nimbus_diagram
