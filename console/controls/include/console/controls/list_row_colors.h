// ListRowColors: the colour set of the report list variants (CAppListCtrl, CFlowListCtrl,
// CHistoryListCtrl): two row colours, the text colour (the skin's "COLOR_MENU_TEXT"), the dim
// text of disabled cells and the selection colour. 0xAARRGGBB pixel words.
#pragma once

#include <cstdint>

struct ListRowColors {
    std::uint32_t m_clrRow1 = 0xFFFFFFFF;
    std::uint32_t m_clrRow2 = 0xFFEEF4F8;
    std::uint32_t m_clrText = 0xFF000000;
    std::uint32_t m_clrDimText = 0xFFA0A0A0;
    std::uint32_t m_clrSelection = 0xFFCBDFEF;

    ListRowColors() { Reset(); }
    // The defaults, the text colour from the skin (again after a system colour change).
    void Reset();
    // Row colour 1 for even rows, 2 for odd ones.
    std::uint32_t ForRow(int row) const { return row % 2 == 0 ? m_clrRow1 : m_clrRow2; }
};
