// The sample's two saved charts, drawn on the flow-chart control's own model: the head office's
// main map "Topo.1" and the business view's first chart "Logic.SD.1.prop.TopoFile.1". Each box
// carries the tag and the object id the sample's ".topoobj" records give it, each arrow the id
// and tag its line is known by (an IP line's number, a sub-line's or a map line's key; in a logic
// chart the number its ".topoline" record gives), placed as an operator would have arranged
// them. `make-sample-charts` writes them into the fixture folders the sample's "fcs" values zip.
#pragma once

#include <string>
#include <vector>

#include "flowchart/flow_chart.h"

namespace standins {

struct SampleChart {
    std::string key;     // the chart record's key, the member's name in its "fcs" archive
    std::string folder;  // the fixture folder below the sample set holding the chart file
};

// The sample's charts, in the order they are written.
const std::vector<SampleChart>& SampleCharts();

// Draws the chart named by `key` into an empty `chart`; false for a key of no sample chart.
bool BuildSampleChart(const std::string& key, flowchart::FlowChart& chart);

// The chart file's text as the control saves it; empty for a key of no sample chart.
std::string SampleChartText(const std::string& key);

// Writes every sample chart to `<fixtures>/<folder>/<key>.fcs`; false (with `error`) on the
// first file that cannot be written.
bool WriteSampleCharts(const std::string& fixtures, std::string* error);

}  // namespace standins
