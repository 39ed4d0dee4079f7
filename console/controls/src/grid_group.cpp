#include "console/controls/grid_group.h"

void GridGroup::Measure() {
    m_nIconCount = 0;
    m_nBarRowCount = 0;
    for (const auto& cell : m_cells) {
        if (cell->m_nKind == GridCellData::kIconTile) ++m_nIconCount;
        if (cell->m_nKind == GridCellData::kBarRow) ++m_nBarRowCount;
    }
    const int body =
        (m_nIconCount > 0 && m_nBarRowCount < 5) ? 5 * m_nRowHeight : m_nBarRowCount * m_nRowHeight;
    m_nHeight = m_header.m_nHeight + body;
}
