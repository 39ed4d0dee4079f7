// GridCellData: one cell of the grouped bar grid (HqGridCtrl) and one detail line of a tile of
// the tile grid (HqVMwareGridCtrl): an icon tile, a bar row (label, gauge, value text) or a
// tile's title line. Colours are 0xAARRGGBB pixel words.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GridCellData {
    // Kinds (0 is never stored: AddCell uses it to address the group header).
    static constexpr int kIconTile = 1;
    static constexpr int kBarRow = 2;
    static constexpr int kTitleLine = 3;
    static constexpr std::uint32_t kDefaultTextColour = 0xFF2F2F2F;

    int m_nKind = 0;
    std::string m_strImageKey;
    std::string m_strLabel;
    std::string m_strValue;    // "45.5%", "word 45.5%", or any text drawn as it is
    int m_nLowThreshold = 0;   // percent: yellow from here
    int m_nHighThreshold = 0;  // percent: red from here
    int m_nExtra = 0;          // kept for the page, never read by the grids
    std::uint32_t m_clrText = kDefaultTextColour;
    // Draw the gauge even when the value text holds no "%": from the segments and their total.
    bool m_bBar = false;
    std::vector<std::pair<int, std::uint32_t>> m_segments;  // (amount, colour) in order
    int m_nTotal = 0;                                       // the amount that fills the gauge
};
