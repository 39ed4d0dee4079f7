// DSListItemData: the full attribute record of a cell of the report list and the statistic list:
// enabled flag, check box, colours, bar, image, tip, in-place editing options and typed values.
// Row-level attributes (state word, item data, enabled flag) live in a row's first cell. A cell
// (DSListCell) makes its record only when something needs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

struct DSListItemData {
    // The system colours as opaque pixel values (0xAARRGGBB), so that text set by SetItemText
    // alone draws in the window-text colour.
    DSListItemData();
    DSListItemData(std::uint32_t textColour, std::uint32_t backColour);

    int m_bEnabled = 1;
    int m_bImageShown = 0;
    int m_bChanged = 0;
    int m_bEditAsText = 0;
    int m_bReadOnly = 0;
    // -1 no check box; 1 checked; anything else unchecked.
    int m_nCheck = -1;
    // -1: the list's normal text colour.
    std::uint32_t m_clrText;
    std::uint32_t m_clrBack;
    int m_bBar = 0;
    int m_bBarText = 0;
    float m_fBarPercent = 0.0f;
    std::uint32_t m_clrBar = 0xFF3FD1BB;
    std::string m_strBarText;
    int m_nImage = 0;
    std::string m_strImageKey;
    std::string m_strTipText;
    int m_bEditAsCombo = 0;
    std::vector<std::string> m_options;
    int m_nDropWidth = 10;
    int m_nPreselected = -1;
    LPARAM m_pItemData = 0;
    // The first value is the cell's sort value.
    std::vector<vorn::VariableData> m_values;
    int m_nSortIndicator = 0;
};

// A skin colour value (0xAARRGGBB pixel) made from a GDI colour reference, alpha 0xFF.
std::uint32_t OpaquePixelFromColorRef(DWORD colorRef);

// Copies every number, colour and text of `source` into `destination`; the options become copies
// and the value list is rebuilt when the two records differ.
void CopyCellStyleRecord(DSListItemData& destination, const DSListItemData& source);
