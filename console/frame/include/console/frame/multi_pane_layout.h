// The geometry of a multi-pane page: how many panes each of the fifteen layouts has and where
// each position of a layout lies in the page's layout area.
//
// Layouts 4 to 15 cut the area into an n x n grid (integer divisions that truncate); 1 to 3 split
// it by width; any other layout type has 8 positions that all cover the whole area. The layout
// area always starts at x 0. Pure functions, usable on any thread.
#pragma once

#include "platform/win_types.h"

constexpr int kMultiPaneMax = 25;
constexpr int kMultiPaneLayoutCount = 15;
// Positions of a layout type outside 1-15.
constexpr int kMultiPaneFallbackCount = 8;

// The number of positions of `layoutType`: 1, 2, 3, 4, 6, 8, 9, 10, 13, 14, 16, 17, 19, 22, 25
// for 1 to 15, 8 for any other value.
int MultiPaneCount(int layoutType);

// The rectangle of `position` in `area` for `layoutType` into `out` (also returned). `area`'s
// left edge is taken as 0 whatever it holds; its top, width and height are used. A position at
// or past the layout's count gets the whole area.
RECT* CalcPaneRect(RECT* out, const RECT* area, int layoutType, int position);
