// The Qt 5 widgets side of the topology tree's section of console_navigation_objects_bench, kept
// apart so that neither Qt's headers nor the platform's meet in one translation unit: a QTreeView
// over a QStandardItemModel holding a root and the maps' labels, on the offscreen platform.
// Times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace maps_peer {

// Starts Qt on the offscreen platform (once per process); false when it cannot start. Stop ends
// it before the program's own exit.
bool Start();
void Stop();

// The labels turned into Qt's strings before any timing.
class Labels;
const Labels* MakeLabels(const std::string& root, const std::vector<std::string>& maps);
void FreeLabels(const Labels* labels);

// One fill in a fresh view of width x height: the root and one row per map (appended in one
// call), the root opened, a frame.
double MeasureFill(const Labels& labels, int width, int height);

}  // namespace maps_peer
