// GridGroup: one group of the grouped bar grid (HqGridCtrl): a header over a body of icon tiles
// (left) and bar rows (right). The grid owns the group once added; the group owns its header
// and cells. Measure() gives its size; its place is written by each paint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/grid_cell_data.h"
#include "console/controls/grid_group_header.h"

struct GridGroup {
    GridGroupHeader m_header;
    std::vector<std::unique_ptr<GridCellData>> m_cells;  // in the order added
    int m_nIconCount = 0;                                // set by Measure
    int m_nBarRowCount = 0;                              // set by Measure
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nRowHeight = 0;
    std::string m_strWidestValue;  // the longest value text of its cells (kept by AddCell)

    // Counts the icon tiles and bar rows and sets the height: the header's height plus five rows
    // when there are icon tiles and fewer than five bar rows, else one row per bar row. Cells of
    // other kinds count for nothing.
    void Measure();
};
