/*
 * Builds the attribute record of a list cell from system or given colours, and copies one such
 * record onto another. Colours are kept as 0xAARRGGBB pixels, so system colours pass through
 * OpaquePixelFromColorRef first.
 */
#include "skin/controls/ds_list_item_data.h"

#include "platform/gdi.h"

// A COLORREF has red in its lowest byte where a pixel has blue, so the two change places and alpha
// is set to full: 0x00FF8000 (blue FF, green 80, red 00) becomes 0xFF0080FF.
std::uint32_t OpaquePixelFromColorRef(DWORD colorRef) {
    const std::uint32_t red = colorRef & 0xFF, green = (colorRef >> 8) & 0xFF,
                        blue = (colorRef >> 16) & 0xFF;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

DSListItemData::DSListItemData()
    : m_clrText(OpaquePixelFromColorRef(GetSysColor(COLOR_WINDOWTEXT))),
      m_clrBack(OpaquePixelFromColorRef(GetSysColor(COLOR_WINDOW))) {}

DSListItemData::DSListItemData(std::uint32_t textColour, std::uint32_t backColour)
    : m_clrText(textColour), m_clrBack(backColour) {}

// Copies field by field, so a field added to the record has to be added here too, or the
// destination keeps its old value.
void CopyCellStyleRecord(DSListItemData& destination, const DSListItemData& source) {
    if (&destination == &source) return;
    destination.m_bEnabled = source.m_bEnabled;
    destination.m_bImageShown = source.m_bImageShown;
    destination.m_bChanged = source.m_bChanged;
    destination.m_bEditAsText = source.m_bEditAsText;
    destination.m_bReadOnly = source.m_bReadOnly;
    destination.m_nCheck = source.m_nCheck;
    destination.m_clrText = source.m_clrText;
    destination.m_clrBack = source.m_clrBack;
    destination.m_bBar = source.m_bBar;
    destination.m_bBarText = source.m_bBarText;
    destination.m_fBarPercent = source.m_fBarPercent;
    destination.m_clrBar = source.m_clrBar;
    destination.m_strBarText = source.m_strBarText;
    destination.m_nImage = source.m_nImage;
    destination.m_strImageKey = source.m_strImageKey;
    destination.m_strTipText = source.m_strTipText;
    destination.m_bEditAsCombo = source.m_bEditAsCombo;
    destination.m_options = source.m_options;
    destination.m_nDropWidth = source.m_nDropWidth;
    destination.m_nPreselected = source.m_nPreselected;
    destination.m_pItemData = source.m_pItemData;
    destination.m_values = source.m_values;
    destination.m_nSortIndicator = source.m_nSortIndicator;
}
