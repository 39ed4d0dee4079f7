// The bar row that the grouped bar grid (HqGridCtrl) draws beside its icon tiles and the tile
// grid (HqVMwareGridCtrl) draws as a tile's detail lines: a label box, a gauge and a value text.
//
// Geometry, for a row from `left` to `right` at `top`, H rows high: the label box fills
// (left + 1, top + 1) to (left + 119, top + H - 1) (or to the row's right end when it is wide),
// the label is drawn in the box moved right by H; the gauge track runs from GL = left + H + 119
// to GR = GL + 120, trunc(H x 0.618) high and centred; the value text starts at GR + 10.
//
// The gauge reads the value text: when it holds a "%", the number between the last blank before
// the first "%" and that "%" (the whole text before it without a blank) is the percentage,
// green below the low threshold, yellow from it, red from the high one; the fill is not clamped
// to the track (values past 100 run on, the buffer clips). Without a "%", a cell with its bar
// flag shows its segments, each amount's share of the total. Server texts only ever become a
// number here; a text that does not read as one counts as 0.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

class CDSBufferDC;
struct GridCellData;

namespace grid_bar_row {

inline constexpr std::uint32_t kGreen = 0xFF53C41B;
inline constexpr std::uint32_t kYellow = 0xFFFFE833;
inline constexpr std::uint32_t kRed = 0xFFD94B4B;
inline constexpr std::uint32_t kLight = 0xFFEEF4F8;
inline constexpr int kLabelBoxWidth = 118;
inline constexpr int kTrackWidth = 120;

struct Places {
    CRect labelBox;
    CRect label;
    CRect track;  // the gauge's track (GL .. GR)
    CRect value;
};

// The places of a row; `wideLabelBox`: the label box runs to the row's right end.
Places RowPlaces(int left, int top, int right, int rowHeight, bool wideLabelBox);

// The percentage of a value text: true with the number when the text holds a "%", false (and 0)
// otherwise. NaN and numbers past the int range read as 0 and as the range's ends.
bool ReadPercent(std::string_view text, double* value);
std::uint32_t PercentColour(double value, int low, int high);
// The right end of a percentage's fill on a track from `gl` to `gr`.
int FillRight(int gl, int gr, double value);

struct Segment {
    int left;
    int width;
    std::uint32_t colour;
};
// The segments of a bar-flag cell on a track from `gl` to `gr`; none without a total.
std::vector<Segment> Segments(const GridCellData& cell, int gl, int gr);

// Draws `cell` as a bar row (its image is not drawn: the label box covers its place). The
// surface's text colour is the label's and is left as it was.
void Draw(CDSBufferDC& buffer, const GridCellData& cell, int left, int top, int right,
          int rowHeight, bool wideLabelBox);

}  // namespace grid_bar_row
