#include "console/controls/hq_grid_ctrl.h"

#include <algorithm>

#include "console/controls/adopting_window_class.h"
#include "console/controls/grid_bar_row.h"
#include "console/controls/grid_frame.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kGridWhite = 0xFFFFFFFF;

}  // namespace

BEGIN_MESSAGE_MAP(HqGridCtrl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCPAINT()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

HqGridCtrl::HqGridCtrl() = default;

HqGridCtrl::~HqGridCtrl() {
    if (m_hWnd != nullptr) DestroyWindow();
}

bool HqGridCtrl::RegisterWindowClass() {
    return controls::RegisterAdoptingClass(kClassName, &HqGridCtrl::ClassProc);
}

LRESULT HqGridCtrl::ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::AdoptWindow<HqGridCtrl>(hwnd, message, wParam, lParam);
}

BOOL HqGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterWindowClass()) return FALSE;
    return CWnd::Create(kClassName, "", style, rect, parent, id);
}

void HqGridCtrl::PostNcDestroy() {
    CWnd::PostNcDestroy();
    if (m_bAutoDelete) delete this;
}

GridCellData* HqGridCtrl::AddCell(GridGroup* group, int kind, const char* label, const char* value,
                                  std::uint32_t colour, const char* imageKey, int low, int high,
                                  int extra) {
    if (group == nullptr) return nullptr;
    if (kind == 0) {
        group->m_header.m_strImageKey = imageKey != nullptr ? imageKey : "";
        group->m_header.m_strTitle = label != nullptr ? label : "";
        return nullptr;
    }
    auto cell = std::make_unique<GridCellData>();
    cell->m_nKind = kind;
    cell->m_strLabel = label != nullptr ? label : "";
    cell->m_strValue = value != nullptr ? value : "";
    if (colour != 0) cell->m_clrText = colour;
    cell->m_strImageKey = imageKey != nullptr ? imageKey : "";
    cell->m_nLowThreshold = low;
    cell->m_nHighThreshold = high;
    cell->m_nExtra = extra;
    if (cell->m_strValue.size() > group->m_strWidestValue.size())
        group->m_strWidestValue = cell->m_strValue;
    group->m_cells.push_back(std::move(cell));
    return group->m_cells.back().get();
}

void HqGridCtrl::AddGroup(GridGroup* group, bool atFront) {
    if (group == nullptr) return;
    std::unique_ptr<GridGroup> owned(group);
    if (atFront)
        m_groups.insert(m_groups.begin(), std::move(owned));
    else
        m_groups.push_back(std::move(owned));
    if (group->m_strWidestValue.size() > m_strWidestText.size())
        m_strWidestText = group->m_strWidestValue;
}

void HqGridCtrl::DeleteAllGroups() { m_groups.clear(); }

int HqGridCtrl::GetContentHeight() {
    int height = 0;
    for (const auto& group : m_groups) {
        group->m_nRowHeight = kLineStep;
        group->m_header.m_nHeight = kLineStep;
        group->Measure();
        height += group->m_nHeight;
    }
    return height;
}

int HqGridCtrl::GetContentWidth() { return grid_frame::ContentWidth(m_hWnd, m_strWidestText); }

void HqGridCtrl::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_bars.RecalcLayout(client, GetContentWidth(), GetContentHeight());
    // Owners fill the grid, lay it out and count on a paint with the clamped offsets.
    Invalidate(FALSE);
}

void HqGridCtrl::Draw(CDSBufferDC& buffer, int width, int height) {
    const RECT client{0, 0, width, height};
    buffer.FillRect(client, kGridWhite);
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_LIST"));
    const int groupWidth = std::max(GetContentWidth(), width);
    int y = m_bars.m_nOffsetY;
    for (const auto& group : m_groups) {
        group->m_nRowHeight = kLineStep;
        group->m_header.m_nHeight = kLineStep;
        group->m_nWidth = groupWidth;
        group->m_nX = m_bars.m_nOffsetX;
        group->m_nY = y;
        group->Measure();
        y += group->m_nHeight;
        // Groups wholly above or below the client are not drawn.
        if (group->m_nY + group->m_nHeight <= 0 || group->m_nY >= height) continue;
        DrawGroup(buffer, *group);
    }
    grid_frame::FillCorner(buffer, m_bars, width, height);
    buffer.SelectFont(oldFont);
}

void HqGridCtrl::DrawGroup(CDSBufferDC& buffer, const GridGroup& group) {
    const int rowHeight = group.m_nRowHeight;
    const CRect outer(group.m_nX, group.m_nY, group.m_nX + group.m_nWidth,
                      group.m_nY + group.m_nHeight);
    CRect inner = outer;
    inner.DeflateRect(1, 1);
    buffer.FillRect(outer, grid_bar_row::kLight);
    buffer.FillRect(inner, kGridWhite);
    const HFONT listFont = buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    buffer.m_clrText = frame_skin::Colour(skin::kMenuTextColour);
    buffer.m_nBkMode = 1;

    const GridGroupHeader& header = group.m_header;
    buffer.FillRect(CRect(inner.left, inner.top, inner.right, inner.top + rowHeight),
                    header.m_clrBack);
    if (!header.m_strImageKey.empty())
        frame_skin::DrawImage(
            buffer, header.m_strImageKey.c_str(),
            CRect(inner.left + 3, inner.top, inner.left + 3 + rowHeight, inner.top + rowHeight));
    const CRect title(inner.left + rowHeight + 10, inner.top, inner.right,
                      inner.top + header.m_nHeight);
    if (!header.m_strTitle.empty())
        buffer.DrawText(header.m_strTitle.c_str(), static_cast<int>(header.m_strTitle.size()),
                        &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE, FALSE);

    const int side = inner.bottom - rowHeight - inner.top;
    int tile = 0;
    int row = 1;
    for (const auto& cell : group.m_cells) {
        if (cell->m_nKind == GridCellData::kIconTile) {
            const CRect square(inner.left + tile * side, inner.top + rowHeight,
                               inner.left + tile * side + side, inner.bottom);
            ++tile;
            buffer.FillRect(square, kGridWhite);
            int labelTop = square.bottom;
            if (!cell->m_strImageKey.empty()) {
                const SIZE image = frame_skin::ImageSize(cell->m_strImageKey.c_str());
                const int x = square.left + (side - image.cx) / 2;
                const int y = square.top + (side - image.cy) / 2;
                frame_skin::DrawImageAt(buffer, cell->m_strImageKey.c_str(), x, y);
                labelTop = y + image.cy;
            }
            const CRect label(square.left, labelTop, square.right, inner.bottom);
            if (!cell->m_strLabel.empty())
                buffer.DrawText(cell->m_strLabel.c_str(), static_cast<int>(cell->m_strLabel.size()),
                                &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
        } else if (cell->m_nKind == GridCellData::kBarRow) {
            const int left = inner.left + group.m_nIconCount * side;
            grid_bar_row::Draw(buffer, *cell, left, inner.top + row * rowHeight, inner.right,
                               rowHeight, false);
            ++row;
        }
    }
    buffer.SelectFont(listFont);
}

void HqGridCtrl::Redraw() {
    if (m_hWnd == nullptr) return;
    m_buffer.RepaintNow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

int HqGridCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_bars.Create(this);
    return 0;
}

void HqGridCtrl::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

BOOL HqGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void HqGridCtrl::OnNcPaint() { grid_frame::PaintBorder(m_hWnd); }

void HqGridCtrl::OnSize(UINT, int, int) {
    Default();
    RecalcLayout();
}

void HqGridCtrl::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    m_bars.Scroll(true, code, kLineStep, client, GetContentHeight());
    Redraw();
    Default();
}

void HqGridCtrl::OnHScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    m_bars.Scroll(false, code, kLineStep, client, GetContentWidth());
    Redraw();
    Default();
}

BOOL HqGridCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    CRect client;
    GetClientRect(&client);
    m_bars.Wheel(delta, kLineStep, client, GetContentHeight());
    Redraw();
    return static_cast<BOOL>(Default());
}

void HqGridCtrl::OnLButtonDown(UINT, CPoint) {
    SetFocus();
    Default();
}
