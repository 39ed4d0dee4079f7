// PageButton: one button of the page bar (CPageBarView): the page it stands for (0 previous,
// -1 next, else the page number), its look and its place in the bar's client area.
#pragma once

#include "platform/geometry.h"

struct PageButton {
    static constexpr int kPrevious = 0;
    static constexpr int kNext = -1;
    // States.
    static constexpr int kNormal = 0;
    static constexpr int kPressed = 1;
    static constexpr int kHover = 2;
    static constexpr int kCurrent = 3;
    static constexpr int kDisabled = 4;

    int m_nValue = 0;
    int m_nState = kNormal;
    CRect m_rect;
};
