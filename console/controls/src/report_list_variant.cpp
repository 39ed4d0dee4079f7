/*
 * Paints the list through a back buffer that covers just the part of the client area the device
 * context may draw on. Paint reads the columns, fills the background, then sets m_pBuffer,
 * m_hPaintDC, m_paintBox and m_bPainting for the length of PaintRows and clears them after. While
 * m_bPainting is set, FirstShownRow, EndShownRow and DrawRow use m_paintBox to pass over hidden
 * rows. Row rectangles stay in client coordinates, while the clip rectangle is relative to the
 * box.
 */
#include "console/controls/report_list_variant.h"

#include <algorithm>

#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(CReportListVariant, CDSListCtrl)
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CReportListVariant::CReportListVariant() = default;

CReportListVariant::~CReportListVariant() = default;

void CReportListVariant::OnSysColorChange() {
    CDSListCtrl::OnSysColorChange();
    m_colours.Reset();
}

namespace {

// Fills what of a width x height client lies outside `inner`.
void FillAround(CDSBufferDC& buffer, int width, int height, const RECT& inner,
                std::uint32_t colour) {
    const RECT in{std::clamp<LONG>(inner.left, 0, width), std::clamp<LONG>(inner.top, 0, height),
                  std::clamp<LONG>(inner.right, 0, width),
                  std::clamp<LONG>(inner.bottom, 0, height)};
    // With no part of inner inside the client, the four bands below could miss or overlap, so the
    // whole area is filled.
    if (in.left >= in.right || in.top >= in.bottom) {
        buffer.FillRect(RECT{0, 0, width, height}, colour);
        return;
    }
    // Above and below run the full width, left and right only between them, so no pixel is filled
    // twice.
    buffer.FillRect(RECT{0, 0, width, in.top}, colour);
    buffer.FillRect(RECT{0, in.bottom, width, height}, colour);
    buffer.FillRect(RECT{0, in.top, in.left, in.bottom}, colour);
    buffer.FillRect(RECT{in.right, in.top, width, in.bottom}, colour);
}

}  // namespace

int CReportListVariant::FirstShownRow() {
    int first = std::max(0, GetTopIndex());
    // During a paint the rows above the composed part are passed over by arithmetic (one row of
    // margin; DrawRow checks each row drawn), so a tall list costs what it shows.
    if (m_bPainting && m_nRowHeight > 0) {
        RECT body;
        GetListRect(body);
        // With body top 20, row height 20 and box top 220 this gives 200 / 20 - 1 = 9: the row 9
        // below the top one ends where the box starts and is the margin.
        const int above = (m_paintBox.top - body.top) / m_nRowHeight - 1;
        if (above > 0) first = std::min(first + above, GetItemCount());
    }
    return first;
}

int CReportListVariant::EndShownRow() {
    const int top = std::max(0, GetTopIndex());
    int end = std::min(top + std::max(0, GetCountPerPage()), GetItemCount());
    if (m_bPainting && m_nRowHeight > 0) {
        RECT body;
        GetListRect(body);
        // For the same rows and a box bottom of 320 this gives 300 / 20 + 2 = 17, two more than
        // the 15 that fit, which covers a row cut by the edge when the division rounds down.
        const int reached = (m_paintBox.bottom - body.top) / m_nRowHeight + 2;
        end = std::min(end, top + std::max(0, reached));
    }
    return end;
}

// Stripes go by position from the body's top and not by item, so they do not move when the list
// scrolls. The last may reach below the body, where the buffer's clip has to cut it.
void CReportListVariant::FillStripes(CDSBufferDC& buffer, const RECT& body) const {
    if (m_nRowHeight <= 0) return;
    for (int y = body.top, slot = 0; y < body.bottom; y += m_nRowHeight, ++slot)
        buffer.FillRect(RECT{body.left, y, body.right, y + m_nRowHeight},
                        slot % 2 == 0 ? m_colours.m_clrRow1 : m_colours.m_clrRow2);
}

void CReportListVariant::DrawRow(int row, HDC dc) {
    DRAWITEMSTRUCT item{};
    GetItemRect(row, item.rcItem);
    RECT shown{};
    if (m_bPainting && !::IntersectRect(&shown, &item.rcItem, &m_paintBox)) return;
    item.CtlType = ODT_LISTVIEW;
    item.itemID = static_cast<UINT>(row);
    item.itemState = GetItemState(row, ~0u);
    item.hDC = dc;
    DrawItem(&item);
}

// A disabled cell is dimmed whatever colour it has; a cell colour of -1 means it has none of its
// own.
std::uint32_t CReportListVariant::CellTextColour(const DSListCell& cell, bool ownColours) const {
    if (!cell.Enabled()) return m_colours.m_clrDimText;
    const std::uint32_t own = cell.TextColour();
    return ownColours && own != static_cast<std::uint32_t>(-1) ? own : m_colours.m_clrText;
}

// Without focus and without LVS_SHOWSELALWAYS both arguments stay as the caller set them, so it
// must fill them first.
void CReportListVariant::SelectionColours(std::uint32_t& back, std::uint32_t& text) {
    if (::GetFocus() == m_hWnd) {
        back = m_clrSelBack;
        text = m_clrSelText;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        back = m_clrSelBack;
        text = m_clrNormalText;
    }
}

void CReportListVariant::DrawContent(CDSBufferDC& buffer, const DSListCell& cell, RECT rect,
                                     int format, std::uint32_t textColour) {
    DrawCellContent(buffer, cell, rect, format, textColour);
}

void CReportListVariant::Paint(CDC* dc) {
    if (dc == nullptr || m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    dc->IntersectClipRect(&client);
    // Only what the context may draw on is composed and copied: a list taller than the part of
    // it that shows (the overview page scrolls its lists whole) paints no hidden rows. The
    // drawing keeps client coordinates; the buffer's origin places them in the box.
    RECT box{};
    const int clip = dc->GetClipBox(&box);
    if (clip == NULLREGION) return;
    // An unknown clip, or one that misses the client, falls back to composing the whole client.
    if (clip == ERROR || !::IntersectRect(&box, &box, &client)) box = client;
    RECT body;
    GetListRect(body);
    RECT bodyInBox = body;
    ::OffsetRect(&bodyInBox, -box.left, -box.top);
    const bool painted = m_backBuffer.Paint(
        dc->GetSafeHdc(), box.right - box.left, box.bottom - box.top,
        [&](CDSBufferDC& buffer, int, int) {
            buffer.SetOrigin(static_cast<float>(-box.left), static_cast<float>(-box.top));
            m_paintColumns = ReadColumns();
            if (StripesBody() && m_nRowHeight > 0)
                FillAround(buffer, w, h, body, m_colours.m_clrRow1);
            else
                buffer.FillRect(RECT{0, 0, w, h}, m_colours.m_clrRow1);
            buffer.m_clrText = m_colours.m_clrText;
            buffer.m_nBkMode = 1;
            const HFONT font = frame_skin::Font("FONT_LIST");
            const HFONT oldFont = font != nullptr ? buffer.SelectFont(font) : nullptr;
            buffer.SetClipRect(&bodyInBox);
            m_pBuffer = &buffer;
            m_hPaintDC = dc->GetSafeHdc();
            m_paintBox = box;
            m_bPainting = true;
            PaintRows(buffer, body);
            m_bPainting = false;
            m_paintBox = RECT{};
            m_pBuffer = nullptr;
            m_hPaintDC = nullptr;
            buffer.SetClipRect(nullptr);
            m_paintColumns.clear();
            // Filled once the clip is off, since the corner may lie outside the body.
            if (IsHorzBarShown() || IsVertBarShown())
                buffer.FillRect(RECT{w - kBarThickness, h - kBarThickness, w, h}, 0xFFFFFFFF);
            if (oldFont != nullptr) buffer.SelectFont(oldFont);
        },
        box.left, box.top);
    if (!painted) return;
    // Drawn on the target after the copy, since the frame inverts what is there and the buffer
    // does not contain it.
    if (m_bDragging) {
        RECT focus{
            std::min(m_ptDragStart.x, m_ptDragEnd.x), std::min(m_ptDragStart.y, m_ptDragEnd.y),
            std::max(m_ptDragStart.x, m_ptDragEnd.x), std::max(m_ptDragStart.y, m_ptDragEnd.y)};
        dc->DrawFocusRect(&focus);
    }
    if (CDSHeaderCtrl* header = GetHeaderCtrl()) {
        header->Invalidate(TRUE);
        header->UpdateWindow();
    }
}
