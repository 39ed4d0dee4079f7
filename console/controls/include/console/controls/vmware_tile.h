// VMwareTile: one virtual machine of the tile grid (HqVMwareGridCtrl): a state image and a
// caption, and detail lines (GridCellData, drawn as bar rows) that open in a full-width panel
// under the tile's row when the tile is expanded. The page creates it; the grid owns it once
// added. Its two rectangles are written by the grid's layout and read by its hit testing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/grid_cell_data.h"
#include "platform/geometry.h"

struct VMwareTile {
    static constexpr int kExpanded = 1;
    static constexpr int kCollapsed = 2;

    std::string m_strImageKey;
    std::string m_strCaption;
    std::string m_strWidestValue;  // kept by AddTileCell
    int m_nState = kCollapsed;
    int m_nFrameState = 4;  // 5 and 6 draw the pressed frame
    int m_nGroupKey = 7;    // a tile whose key differs from the one before starts a new row
    int m_nLineHeight = 20;
    std::vector<std::unique_ptr<GridCellData>> m_lines;  // the title line (kind 3) first
    CRect m_rcTile;
    CRect m_rcDetail;
};
