// The geometry both map editors use to bend parallel arrows apart: the direction and length of
// an arrow, and the two control points of the i-th of the arrows that join the same two boxes.
// Coordinates are the chart's document units, y growing downwards.
#pragma once

#include "platform/win_types.h"

// The direction from (x0, y0) to (x1, y1) in degrees (0 to the right, 90 straight up, -90
// straight down, 180 to the left; from -90 to 270) and the distance; both 0 for one point.
void ArrowAngleAndLength(int x0, int y0, int x1, int y1, double& angle, double& length);

// The control points of the arrow at `index` (from 0) among those spread between `first` and
// `last` (the first and last points of the arrow the operator drew): the one-third and the
// two-thirds points (integer division) moved aside by (index / 2) x 5 + 5 units, to the right of
// the drawn direction for even indices and to its left for odd ones. `one` is the moved
// one-third point, `two` the moved two-thirds point.
struct SpreadPoints {
    POINT one;
    POINT two;
};
constexpr int kArrowSpreadStep = 5;
SpreadPoints SpreadControlPoints(POINT first, POINT last, int index);
