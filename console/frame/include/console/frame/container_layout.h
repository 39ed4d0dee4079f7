// The docking layout file (Container.par, its backup Container.bak): the arrangement of the
// frame's docking containers and their tool windows, read once at start-up. Little-endian:
//
//   header byte (any value), int32 N, N container records, ..., marker byte 0xFC (last byte)
//   container: int32 M, placement (RECT, two unused int32, int32 floating), then the first view
//              record whatever M says, then M - 1 further view records (none for M <= 1)
//   view:      int32 view id (a tool window code), unused int32, int32 active, RECT
//
// Everything between the last record and the marker is ignored. The reader never trusts the
// counts: N and M are bounded by the bytes that are left, so a forged count costs nothing, and
// reading stops at the marker. Rectangles are kept within 0..32767.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/win_types.h"

constexpr std::uint8_t kLayoutMarker = 0xFC;
constexpr std::size_t kLayoutHeadSize = 5;        // header byte and N
constexpr std::size_t kLayoutPlacementSize = 28;  // RECT, two unused int32, floating
constexpr std::size_t kLayoutViewSize = 28;       // id, unused, active, RECT
// M, the placement and the first view record: the least a container record takes.
constexpr std::size_t kLayoutContainerMinSize = 4 + kLayoutPlacementSize + kLayoutViewSize;
constexpr int kLayoutCoordinateMax = 32767;

struct LayoutViewRecord {
    int viewId = 0;
    int unused = 0;
    int active = 0;
    RECT rect{0, 0, 0, 0};
};

struct LayoutContainerRecord {
    int viewCount = 0;  // M as stored
    RECT rect{0, 0, 0, 0};
    int unused[2] = {1, 1};
    int floating = 1;
    // The first view record and the further ones that were read, in tab order (never empty).
    std::vector<LayoutViewRecord> views;
};

struct ContainerLayout {
    std::uint8_t header = 0;
    int declaredCount = 0;  // N as stored
    std::vector<LayoutContainerRecord> containers;
    // The file ended before the records it announced: only whole records were kept.
    bool truncated = false;
};

// Whether the bytes end with the marker (an empty file does not).
bool HasLayoutMarker(std::span<const std::uint8_t> bytes);

// Reads a layout whose marker has been checked. The records are those that lie whole before
// the marker: a container record that does not fit ends the reading, further view records that
// do not fit are left out. `truncated` tells either happened (or the head itself is short).
// A negative N or M reads as none.
ContainerLayout ReadContainerLayout(std::span<const std::uint8_t> bytes);

// `value` kept within 0..32767.
int ClampLayoutCoordinate(int value);
