#include "console/controls/list_row_colors.h"

#include "skin/resources/skin_colour.h"

void ListRowColors::Reset() {
    m_clrRow1 = 0xFFFFFFFF;
    m_clrRow2 = 0xFFEEF4F8;
    m_clrText = skin::SkinColour(skin::kMenuTextColour);
    m_clrDimText = 0xFFA0A0A0;
    m_clrSelection = 0xFFCBDFEF;
}
