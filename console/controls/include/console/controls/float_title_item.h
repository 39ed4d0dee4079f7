// FloatTitleItem: one button of the floating title strip (CFloatWin): its place, its looks for
// the normal, hover and pressed states, an optional icon and text, its state and the system
// command it sends (0 for the separator, which sends nothing).
#pragma once

#include <string>

#include "platform/geometry.h"

struct FloatTitleItem {
    static constexpr int kNormal = 0;
    static constexpr int kHover = 1;
    static constexpr int kPressed = 2;

    CRect m_rect;  // client coordinates
    std::string m_strText;
    std::string m_strImages[3];  // normal, hover, pressed
    std::string m_strIcon;
    int m_nState = kNormal;
    UINT m_nCommand = 0;
};
