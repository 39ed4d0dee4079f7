// The Qt 5 widgets side of console_netconfig_files_bench, kept apart so that neither Qt's headers
// nor the platform's meet in one translation unit: a QTreeView over a QStandardItemModel holding
// the items the configuration file tree makes (the device's root, day folders, their download
// and import folders, files and versions), on the offscreen platform. A frame is the view painted
// whole into an image of its size; times are milliseconds of wall clock.
#pragma once

#include <string>
#include <vector>

namespace netconfig_files_peer {

bool Start();
void Stop();

// One item: its text and the index of an earlier item it goes under (-1: under the root).
struct Item {
    std::string text;
    int parent = -1;
};

// The items turned into Qt's strings before any timing.
class Items;
const Items* MakeItems(const std::string& root, const std::vector<Item>& items);
void FreeItems(const Items* items);

// Every item made and filed under its parent in a fresh model, the model shown in a fresh view
// of width x height with the root opened, and a frame.
double Fill(const Items& items, int width, int height);

}  // namespace netconfig_files_peer
