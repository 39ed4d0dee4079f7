#include "console/controls/page_bar_model.h"

#include <algorithm>

void CPageBarModel::SetPageCount(int count) {
    m_nPageCount = std::max(1, count);
    m_nCurPage = std::clamp(m_nCurPage, 1, m_nPageCount);
}

void CPageBarModel::SetCurrentPage(int page) { m_nCurPage = std::clamp(page, 1, m_nPageCount); }

void CPageBarModel::LayoutButtons(const CRect& client, bool force) {
    const int width = client.Width();
    const int step = std::max(1, m_nButtonWidth);
    int reserve = std::min(width - step - 128, m_nReserveLimit);
    int visible = 0;
    if (reserve < 6 || (width - reserve) / step == 0) {
        reserve = 6;
        visible = 1;
    } else {
        visible = (width - reserve) / step;
    }
    bool allFit = false;
    if (visible >= m_nPageCount) {
        visible = m_nPageCount;
        allFit = true;
    }
    if (!force && !allFit) {
        if (m_buttons.size() < 3) return;
        const int first = m_buttons[1].m_nValue;
        const int last = m_buttons[m_buttons.size() - 2].m_nValue;
        if (m_nCurPage != first && m_nCurPage != last) return;
    }

    const int top = (client.top + client.bottom) / 2 - m_nButtonHeight / 2 + 1;
    const int bottom = top + m_nButtonHeight;
    // The remainder of a negative width is negative; a bar that narrow still gets its one button.
    int startX = reserve / 2 + ((width - reserve) % step) / 2;
    if (allFit) startX = (client.left + client.right) / 2 - (visible * step) / 2;
    int firstPage = 1;
    if (!allFit) {
        if (m_nCurPage + visible / 2 < m_nPageCount)
            firstPage = std::max(1, m_nCurPage - visible / 2);
        else
            firstPage = m_nPageCount - visible + 1;
    }

    m_buttons.clear();
    m_buttons.reserve(static_cast<std::size_t>(visible) + 2);
    PageButton previous;
    previous.m_nValue = PageButton::kPrevious;
    previous.m_rect = CRect(startX - 64, top, startX - 4, bottom);
    m_buttons.push_back(previous);
    for (int k = 0; k < visible; ++k) {
        PageButton button;
        button.m_nValue = firstPage + k;
        const int x = startX + k * step;
        button.m_rect = CRect(x + 2, top, x + step - 2, bottom);
        button.m_nState =
            button.m_nValue == m_nCurPage ? PageButton::kCurrent : PageButton::kNormal;
        m_buttons.push_back(button);
    }
    const int endX = startX + visible * step;
    PageButton next;
    next.m_nValue = PageButton::kNext;
    next.m_rect = CRect(endX + 4, top, endX + 64, bottom);
    m_buttons.push_back(next);

    if (m_nCurPage == 1) SetButtonState(PageButton::kPrevious, PageButton::kDisabled);
    if (m_nCurPage == m_nPageCount) SetButtonState(PageButton::kNext, PageButton::kDisabled);
}

void CPageBarModel::SetButtonState(int value, int state) {
    for (PageButton& button : m_buttons) {
        if (button.m_nValue == value)
            button.m_nState = state;
        else if (state == PageButton::kCurrent && button.m_nState != PageButton::kDisabled)
            button.m_nState = PageButton::kNormal;
    }
}

PageButton* CPageBarModel::Walk(CPoint point, int under) {
    for (PageButton& button : m_buttons) {
        if (button.m_rect.PtInRect(point)) {
            if (button.m_nState == PageButton::kDisabled) return &button;
            if (under == PageButton::kPressed || button.m_nState != PageButton::kCurrent)
                button.m_nState = under;
        } else if (button.m_nState != PageButton::kCurrent &&
                   button.m_nState != PageButton::kDisabled) {
            button.m_nState = PageButton::kNormal;
        }
    }
    return nullptr;
}

void CPageBarModel::Press(CPoint point) {
    m_bPressed = true;
    Walk(point, PageButton::kPressed);
}

void CPageBarModel::Move(CPoint point) { Walk(point, PageButton::kHover); }

int CPageBarModel::Release(CPoint point, const CRect& client) {
    m_bPressed = false;
    const PageButton* chosen = nullptr;
    for (PageButton& button : m_buttons) {
        if (button.m_rect.PtInRect(point)) {
            if (button.m_nState == PageButton::kDisabled) break;
            if (chosen == nullptr) chosen = &button;
        } else if (button.m_nState != PageButton::kCurrent &&
                   button.m_nState != PageButton::kDisabled) {
            button.m_nState = PageButton::kNormal;
        }
    }
    if (chosen == nullptr) return 0;
    int page = m_nCurPage;
    if (chosen->m_nValue == PageButton::kNext)
        ++page;
    else if (chosen->m_nValue == PageButton::kPrevious)
        --page;
    else
        page = chosen->m_nValue;
    m_nCurPage = std::clamp(page, 1, m_nPageCount);
    SetButtonState(m_nCurPage, PageButton::kCurrent);
    SetButtonState(PageButton::kPrevious,
                   m_nCurPage > 1 ? PageButton::kNormal : PageButton::kDisabled);
    SetButtonState(PageButton::kNext,
                   m_nCurPage < m_nPageCount ? PageButton::kNormal : PageButton::kDisabled);
    LayoutButtons(client, false);
    return m_nCurPage;
}
