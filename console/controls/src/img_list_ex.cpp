/*
 * Arranges image items in a scrollable grid and draws it to the window or into a picture. Relayout
 * derives the column and row counts, the left margin and the scroll bar from the client and cell
 * sizes; ItemRectAt turns those results into item rectangles. Paint and DrawList share DrawItems
 * but pass different offsets, so the window shows the scrolled part while the picture holds the
 * whole list. Changes of size or item count need a Relayout before the rectangles are right.
 */
#include "console/controls/img_list_ex.h"

#include <algorithm>

#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

BEGIN_MESSAGE_MAP(CImgListEx, CDSImgListCtrl)
ON_MESSAGE(CImgListEx::kMsgFirstPage, OnFirstPage)
ON_MESSAGE(CImgListEx::kMsgShowPage, OnShowPage)
END_MESSAGE_MAP()

CImgListEx::CImgListEx() = default;

CImgListEx::~CImgListEx() = default;

void CImgListEx::Relayout() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    int barWidth = 0;
    // The bar takes up width only while it is visible.
    if (m_vertBar.m_hWnd != nullptr && m_vertBar.IsWindowVisible()) {
        CRect bar;
        m_vertBar.GetWindowRect(&bar);
        barWidth = bar.Width();
    }
    const int step = m_nCellWidth + kGap;
    const int usable = client.Width() - barWidth - 10;
    // With a step of 100 and a client 470 wide without a bar, 460 pixels are usable: 4 columns and
    // a remainder of 60. Nine items then take (9 - 1) / 4 + 1 = 3 rows.
    m_nColumns = std::max(1, usable / step);
    // A list narrower than one item keeps its one column at the left edge.
    m_nRemainder = usable >= step ? usable % step : 0;
    m_nRows = (GetItemCount() - 1) / m_nColumns + 1;
    if (m_vertBar.m_hWnd == nullptr) return;
    const int total = TotalHeight();
    if (client.Height() < total) {
        // m_nOffset is zero or negative, as it is added to the item tops; the bar position is its
        // negated value.
        if (m_nOffset > 0) m_nOffset = 0;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = total;
        info.nPage = static_cast<UINT>(client.Height());
        info.nPos = -m_nOffset;
        m_vertBar.SetScrollInfo(info, TRUE);
        m_vertBar.ShowWindow(SW_SHOW);
    } else {
        m_vertBar.ShowWindow(SW_HIDE);
        // When everything fits there is no bar to scroll back with, so the list returns to the
        // top.
        m_nOffset = 0;
    }
}

// Half of the remainder goes to the left of the first column, which centres the grid. With 4
// columns, item 5 lands in row 1, column 1. The minimum of 1 prevents a division by zero before
// the first Relayout.
RECT CImgListEx::ItemRectAt(int n, int offset) const {
    const int c = std::max(1, m_nColumns);
    RECT r;
    r.left = m_nRemainder / 2 + kGap + (n % c) * (m_nCellWidth + kGap);
    r.right = r.left + m_nCellWidth;
    r.top = kGap + (n / c) * (m_nCellHeight + kGap) + offset;
    r.bottom = r.top + m_nCellHeight;
    return r;
}

void CImgListEx::SetItemSize(int width, int height) {
    // At least 1, so that a zero or negative size cannot upset the divisions by the cell step.
    m_nCellWidth = std::max(1, width);
    m_nCellHeight = std::max(1, height);
    Relayout();
}

RECT CImgListEx::ImageArea(const RECT& r, int bottomInset) const {
    if (!m_bImageInset) return r;
    // The bottom inset keeps room under the image for the caption.
    return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - bottomInset};
}

// Gives the rectangle at the current scroll position; for a bad index, rect stays untouched.
BOOL CImgListEx::GetItemRect(int n, RECT& rect) const {
    if (BadIndex(n)) return FALSE;
    rect = ItemRectAt(n, m_nOffset);
    return TRUE;
}

void CImgListEx::DrawItems(CDSBufferDC& buffer, int width, int height, int offset, bool captions,
                           int imageBottomInset) const {
    buffer.FillRect(RECT{0, 0, width, height}, m_clrBack);
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    buffer.m_clrText = frame_skin::Colour(skin::kMenuTextColour);
    buffer.m_clrBk = m_clrBack;
    buffer.m_nBkMode = 1;
    const int rowStep = m_nCellHeight + kGap;
    const int columns = std::max(1, m_nColumns);
    // Rows wholly above the area are skipped without a look.
    const int firstRow = std::max(0, (-offset - kGap - m_nCellHeight) / rowStep);
    // With a cell height of 100 and a gap of 10, an offset of -330 gives (330 - 10 - 100) / 110 =
    // 2, so drawing starts at row 2. Items run in row order, so the first one below the area ends
    // the loop.
    for (int n = firstRow * columns; n < GetItemCount(); ++n) {
        const RECT r = ItemRectAt(n, offset);
        if (r.top > height) break;
        if (r.bottom < 0) continue;
        const DSImgListItem& item = *m_items[static_cast<std::size_t>(n)];
        // Selection wins over hover, and an item with neither gets no background image.
        const char* look = item.bSelected  ? m_pszSelectedKey
                           : n == m_nHover ? m_pszHoverKey
                                           : nullptr;
        if (look != nullptr) frame_skin::DrawImage(buffer, look, r);
        const RECT area = ImageArea(r, imageBottomInset);
        if (!item.strImageKey.empty()) {
            const SIZE image = frame_skin::ImageSize(item.strImageKey.c_str());
            const int x = area.left + (area.right - area.left - image.cx) / 2;
            const int y = area.top + (area.bottom - area.top - image.cy) / 2;
            frame_skin::DrawImageAt(buffer, item.strImageKey.c_str(), x, y);
        }
        if (captions && !item.strCaption.empty()) {
            const RECT text{r.left + 2, area.bottom + 3, r.right - 2, r.bottom - 2};
            buffer.DrawText(item.strCaption.c_str(), static_cast<int>(item.strCaption.size()),
                            &text, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, FALSE);
        }
    }
    buffer.SelectFont(oldFont);
}

void CImgListEx::Paint(CDC* dc) {
    if (dc == nullptr || m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // Two fifths of the cell height are reserved for the caption: 40 pixels of a cell 100 high.
    const int inset = 2 * m_nCellHeight / 5;
    m_buffer.Paint(dc->GetSafeHdc(), client.Width(), client.Height(),
                   [&](CDSBufferDC& buffer, int w, int h) {
                       DrawItems(buffer, w, h, m_nOffset, true, inset);
                   });
    if (m_bDragging) {
        // A drag can run up or to the left, so the corners are sorted to give a proper rectangle.
        // It is drawn after the buffer has been copied, or the copy would cover it.
        RECT band{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        ::DrawFocusRect(dc->GetSafeHdc(), &band);
    }
}

// Renders the list without captions into a new 32-bit picture, using the row count of the last
// Relayout. Returns false if there is no window, no area or no picture.
bool CImgListEx::DrawList(CImage& picture) {
    if (m_hWnd == nullptr) return false;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = std::max(client.Height(), m_nRows * (m_nCellHeight + kGap));
    if (width <= 0 || height <= 0) return false;
    if (!picture.Create(width, height, 32)) return false;
    HDC dc = picture.GetDC();
    // Drawn from the top: the picture holds every row, whatever the list shows now.
    CDSBackBuffer buffer;
    const bool drawn = buffer.Paint(dc, width, height, [&](CDSBufferDC& surface, int w, int h) {
        DrawItems(surface, w, h, 0, false, 35);
    });
    // Released before returning, as the caller cannot use the picture properly while its device
    // context is held.
    picture.ReleaseDC();
    return drawn;
}

LRESULT CImgListEx::OnFirstPage(WPARAM, LPARAM) {
    m_nCurPage = 1;
    m_bPaged = false;
    Relayout();
    Redraw();
    return 0;
}

LRESULT CImgListEx::OnShowPage(WPARAM wParam, LPARAM) {
    m_nCurPage = static_cast<int>(wParam);
    // Invalidate and UpdateWindow together paint at once, so the new page is on screen when the
    // sender's call returns.
    Invalidate();
    UpdateWindow();
    return 0;
}
