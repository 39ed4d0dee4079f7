// GridGroupHeader: the header line of a group of the grouped bar grid (HqGridCtrl): a status
// image and a title on a light band.
#pragma once

#include <cstdint>
#include <string>

struct GridGroupHeader {
    int m_nHeight = 0;  // set to the row height by each paint
    std::string m_strImageKey;
    std::string m_strTitle;
    std::uint32_t m_clrBack = 0xFFDEEBF7;
};
