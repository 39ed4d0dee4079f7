// Writes docking layout files for the tests: the records as given, field by field, little-endian,
// so a test states a layout in its own terms and gets the bytes the reader sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/frame/container_layout.h"

namespace layout_test {

// A view record of `code` at `rect`.
LayoutViewRecord View(int code, RECT rect = {10, 20, 210, 420}, int active = 0);

// A container record: M = views.size() unless `viewCount` is given (views are written as given
// whatever M says); docked at `rect` unless `floating`.
LayoutContainerRecord Container(std::vector<LayoutViewRecord> views, RECT rect = {0, 0, 250, 600},
                                int floating = 0);
LayoutContainerRecord ContainerWithCount(int viewCount, std::vector<LayoutViewRecord> views);

// The file: header byte, N (the number of records unless `declaredCount` is set), the records,
// `padding` bytes of filler, then `marker` (none when `withMarker` is false).
struct LayoutFile {
    std::vector<LayoutContainerRecord> containers;
    int declaredCount = -1;  // -1: the number of records
    bool countGiven = false;
    std::uint8_t header = 0x01;
    std::size_t padding = 0;
    bool withMarker = true;
    std::uint8_t marker = kLayoutMarker;
};

std::string WriteLayout(const LayoutFile& file);
// The same bytes as WriteLayout for what the reader produced (its N and M as stored).
std::string WriteLayout(const ContainerLayout& layout);

}  // namespace layout_test
