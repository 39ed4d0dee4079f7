// The chart file: our own versioned XML (root <FlowChart format="tarvex-flowchart" version="1">)
// holding the items with their ids, keys, tags, texts, bounds, points, colours, fonts and
// numbered settings, the groups, the document area, the view and the looks. Texts are UTF-8 in
// the file and the process code page in the model. User data (pointers) and pictures from files
// are never stored; a picture from a module resource is stored by the module's file name and
// taken again only from a module that is already loaded.
#pragma once

#include <string>
#include <string_view>

#include "flowchart/flow_chart.h"

namespace flowchart {

// Limits a file from elsewhere is held to before anything is built from it.
constexpr size_t kMaxChartFileBytes = 64u << 20;
constexpr size_t kMaxChartItems = 200000;
constexpr size_t kMaxArrowPoints = 10000;
constexpr size_t kMaxSettingsPerItem = 1000;
constexpr int kMaxChartNesting = 32;

std::string ChartToXml(const FlowChart& chart);
// Reads a chart file's text into `chart`: on any fault (malformed XML, another format or
// version, a dangling reference, a limit passed) false and `chart` unchanged; on success the
// chart holds exactly the file's items, selection cleared.
bool ChartFromXml(std::string_view xml, FlowChart& chart);

// The same with a file; the save writes a temporary file beside the path and renames it.
bool SaveChartFile(const FlowChart& chart, const std::string& path);
bool LoadChartFile(FlowChart& chart, const std::string& path);

}  // namespace flowchart
