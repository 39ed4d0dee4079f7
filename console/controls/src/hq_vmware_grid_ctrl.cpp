/*
 * Draws a grid of tiles that open on a click into a panel of detail lines below them. LayoutTiles
 * computes the rectangles, and LayOut keeps the column count and total height that go with them;
 * painting and hit testing read the rectangles. Draw lays out afresh on every paint with the
 * current bar offsets, whereas PlaceBars uses the height of the latest layout, so a change in
 * height needs a layout before the bars are placed. The grid owns its tiles, and a tile owns its
 * lines.
 */
#include "console/controls/hq_vmware_grid_ctrl.h"

#include <algorithm>

#include "console/controls/adopting_window_class.h"
#include "console/controls/grid_bar_row.h"
#include "console/controls/grid_frame.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr std::uint32_t kTileWhite = 0xFFFFFFFF;
constexpr std::uint32_t kTilePen = 0xFF7B9EBD;

void Outline(CDSBufferDC& buffer, const CRect& rect) {
    buffer.m_clrPen = kTilePen;
    buffer.m_nFillStyle = 1;
    buffer.DrawRectTransformed(rect);
}

}  // namespace

BEGIN_MESSAGE_MAP(HqVMwareGridCtrl, CWnd)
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

HqVMwareGridCtrl::HqVMwareGridCtrl() = default;

HqVMwareGridCtrl::~HqVMwareGridCtrl() {
    // The window goes while this object's members still exist, because teardown messages can still
    // reach the handlers.
    if (m_hWnd != nullptr) DestroyWindow();
}

bool HqVMwareGridCtrl::RegisterWindowClass() {
    return controls::RegisterAdoptingClass(kClassName, &HqVMwareGridCtrl::ClassProc);
}

LRESULT HqVMwareGridCtrl::ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::AdoptWindow<HqVMwareGridCtrl>(hwnd, message, wParam, lParam);
}

BOOL HqVMwareGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterWindowClass()) return FALSE;
    return CWnd::Create(kClassName, "", style, rect, parent, id);
}

void HqVMwareGridCtrl::PostNcDestroy() {
    CWnd::PostNcDestroy();
    // An object with m_bAutoDelete set must come from new, and no member may be touched after this
    // line.
    if (m_bAutoDelete) delete this;
}

// Takes ownership: the tile must come from new and be added once, since the list deletes it. Null
// is ignored. Neither this method nor AddTileCell repaints; owners call RecalcLayout when the grid
// is filled.
void HqVMwareGridCtrl::AddTile(VMwareTile* tile) {
    if (tile != nullptr) m_tiles.emplace_back(tile);
}

// Builds a line, hands it to the tile and returns a borrowed pointer that is valid until the line
// is deleted, for instance by DeleteAllTiles. Null strings are stored as empty ones, and a null
// tile gives null.
GridCellData* HqVMwareGridCtrl::AddTileCell(VMwareTile* tile, const char* label, const char* value,
                                            int kind, const char* imageKey, int low, int high,
                                            int extra, std::uint32_t colour) {
    if (tile == nullptr) return nullptr;
    auto line = std::make_unique<GridCellData>();
    line->m_nKind = kind;
    line->m_strLabel = label != nullptr ? label : "";
    line->m_strValue = value != nullptr ? value : "";
    line->m_strImageKey = imageKey != nullptr ? imageKey : "";
    line->m_nLowThreshold = low;
    line->m_nHighThreshold = high;
    line->m_nExtra = extra;
    // Zero means that the line keeps its default text colour, so a colour value of 0 cannot be
    // requested here.
    if (colour != 0) line->m_clrText = colour;
    // Widest is judged by the number of characters stored, not by drawn width; on a tie the
    // earlier value stays.
    if (line->m_strValue.size() > tile->m_strWidestValue.size())
        tile->m_strWidestValue = line->m_strValue;
    GridCellData* added = line.get();
    // A title line goes to the front whenever it is added, so callers need not add it first. A
    // second title would land above the first.
    if (kind == GridCellData::kTitleLine)
        tile->m_lines.insert(tile->m_lines.begin(), std::move(line));
    else
        tile->m_lines.push_back(std::move(line));
    return added;
}

int HqVMwareGridCtrl::DeleteAllTiles() {
    // Deletes the tiles and their lines, so pointers from AddTileCell or HitTest are dead
    // afterwards. The stored height stays as it was until the next layout.
    m_tiles.clear();
    return 1;
}

int HqVMwareGridCtrl::ColumnCount(int clientWidth) {
    // The 6 added pixels let a client that is up to 6 pixels short of a whole number of slots keep
    // its last column. A client too narrow for one slot gives 0, which stops both layout and tile
    // drawing.
    return std::max(0, (clientWidth + 6) / kSlotWidth);
}

// Places the tiles row by row and gives an expanded tile a panel under its row. The slot number
// encodes the position: slot % columns is the column and slot / columns the row. With no columns
// or no tiles it returns early, and the rectangles keep their earlier values.
HqVMwareGridCtrl::Layout HqVMwareGridCtrl::LayoutTiles(
    const std::vector<std::unique_ptr<VMwareTile>>& tiles, const CRect& client, int offsetX,
    int offsetY) {
    Layout layout;
    layout.columns = ColumnCount(client.Width());
    if (layout.columns == 0 || tiles.empty()) return layout;
    const int columns = layout.columns;
    long long slot = 0;
    int extra = 0;  // the heights of the panels above
    int key = tiles.front()->m_nGroupKey;
    bool previousExpanded = false;
    const int originY = client.top + offsetY;
    for (const auto& tile : tiles) {
        if (tile->m_nGroupKey != key) {
            key = tile->m_nGroupKey;
            // A new group starts on a new row: with 3 columns, slot 4 becomes (4 + 2) / 3 * 3 = 6,
            // while slot 3 would stay 3. After an expanded tile the slot already begins a row.
            if (!previousExpanded) slot = (slot + columns - 1) / columns * columns;
        }
        const int left = client.left + offsetX + static_cast<int>(slot % columns) * kSlotWidth;
        const int top = originY + extra + static_cast<int>(slot / columns) * kSlotHeight;
        tile->m_rcTile = CRect(left, top, left + kTileWidth, top + kTileHeight);
        int detail = 0;
        if (tile->m_nState == VMwareTile::kExpanded) {
            detail = tile->m_nLineHeight * static_cast<int>(tile->m_lines.size());
            const int bandTop = top + kTileHeight;
            // The panel starts at the scrolled left edge but ends at the client's right edge,
            // whichever column the tile is in.
            tile->m_rcDetail =
                CRect(client.left + offsetX, bandTop, client.right, bandTop + detail);
        } else {
            // Clears the panel of an earlier expansion; Draw takes the larger of the tile and
            // panel bottoms and would otherwise count the old one.
            tile->m_rcDetail = CRect();
        }
        // Added after this tile is placed, so its panel pushes down the following rows but not the
        // tile itself.
        extra += detail;
        if (tile->m_nState == VMwareTile::kExpanded) {
            // An expanded tile ends its row. With 3 columns, slot 3 moves to 3 / 3 * 3 + 2 = 5,
            // and the increment below makes it 6, the start of the next row.
            slot = slot / columns * columns + columns - 1;
            previousExpanded = true;
        } else {
            previousExpanded = false;
        }
        ++slot;
        // Overwritten for every tile, so the last one decides; it stands in the lowest row.
        // Subtracting originY takes the scroll offset out, which keeps the height the same
        // wherever the grid is scrolled.
        layout.height = top + kTileHeight + detail - originY;
    }
    return layout;
}

void HqVMwareGridCtrl::Draw(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, kTileWhite);
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_LIST"));
    // Detail labels use the surface's text colour; it starts as the collapsed captions' colour.
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    buffer.m_nBkMode = 1;
    const CRect client(0, 0, width, height);
    // Laying out on each paint lets the scroll handlers get by with a new bar offset and a redraw.
    LayOut(client);
    if (m_nColumns > 0) {
        for (const auto& tile : m_tiles) {
            // The extra pixel covers the rule that a collapsed tile draws at its bottom edge, just
            // outside its rectangle.
            const int bottom = std::max(tile->m_rcTile.bottom + 1, tile->m_rcDetail.bottom);
            // Tiles (with their panels) wholly outside the client are not drawn.
            if (bottom <= 0 || tile->m_rcTile.top >= height) continue;
            DrawTile(buffer, *tile, client.left + m_bars.m_nOffsetX, client.right);
        }
    }
    // Drawn after the tiles so that they cannot cover the corner.
    grid_frame::FillCorner(buffer, m_bars, width, height);
    buffer.SelectFont(oldFont);
}

void HqVMwareGridCtrl::LayOut(const CRect& client) {
    const Layout layout = LayoutTiles(m_tiles, client, m_bars.m_nOffsetX, m_bars.m_nOffsetY);
    m_nColumns = layout.columns;
    m_nLaidOutHeight = layout.height;
}

void HqVMwareGridCtrl::DrawTile(CDSBufferDC& buffer, const VMwareTile& tile, int bandLeft,
                                int bandRight) {
    const CRect& rect = tile.m_rcTile;
    CRect frame = rect;
    frame.DeflateRect(1, 1);
    frame_skin::DrawImage(buffer,
                          (tile.m_nFrameState == 5 || tile.m_nFrameState == 6) ? "IMGLISTCTRL_DOWN"
                                                                               : "IMGLISTCTRL_OVER",
                          frame);
    // Bottom of the centred image, where the caption begins. In a tile from 0 to 100, an image 40
    // high sits at 30 to 70, which leaves 70 to 100 for the caption.
    int imageBottom = rect.bottom;
    if (!tile.m_strImageKey.empty()) {
        const SIZE image = frame_skin::ImageSize(tile.m_strImageKey.c_str());
        const int x = rect.left + (rect.Width() - image.cx) / 2;
        const int y = rect.top + (rect.Height() - image.cy) / 2;
        frame_skin::DrawImageAt(buffer, tile.m_strImageKey.c_str(), x, y);
        imageBottom = y + image.cy;
    }
    if (tile.m_nState == VMwareTile::kCollapsed) {
        buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
        const CRect caption(rect.left, imageBottom, rect.right, rect.bottom);
        if (!tile.m_strCaption.empty())
            buffer.DrawText(tile.m_strCaption.c_str(), static_cast<int>(tile.m_strCaption.size()),
                            &caption, DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, FALSE);
        buffer.m_clrPen = kTilePen;
        // The rule runs across the whole band, not just under this tile, so collapsed neighbours
        // in a row draw the same line.
        buffer.MoveToDevice(bandLeft, rect.bottom);
        buffer.LineTo(bandRight, rect.bottom);
    } else if (tile.m_nState == VMwareTile::kExpanded) {
        const CRect& detail = tile.m_rcDetail;
        int n = 0;
        for (const auto& line : tile.m_lines) {
            grid_bar_row::Draw(buffer, *line, bandLeft + 3, detail.top + n * tile.m_nLineHeight,
                               bandRight, tile.m_nLineHeight,
                               line->m_nKind != GridCellData::kBarRow);
            ++n;
        }
        Outline(buffer, rect);
        // A panel without lines has no height; the maximum keeps its outline at least one pixel
        // high.
        Outline(buffer, CRect(detail.left, detail.top, detail.right,
                              std::max(detail.bottom, detail.top + 1)));
        // Wipes the shared edge after both outlines are drawn, which makes the tile look open
        // towards its panel. The side pixels are left out so that the vertical borders stay
        // joined.
        buffer.FillRect(rect.left + 1, rect.bottom - 1, rect.right - 1, rect.bottom + 1,
                        kTileWhite);
    }
}

void HqVMwareGridCtrl::DrawGrid() {
    if (m_hWnd == nullptr) return;
    m_buffer.RepaintNow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void HqVMwareGridCtrl::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    PlaceBars();
    // Owners fill the grid, lay it out and count on a paint with the clamped offsets.
    Invalidate(FALSE);
}

void HqVMwareGridCtrl::PlaceBars() {
    CRect client;
    GetClientRect(&client);
    m_bars.RecalcLayout(client, grid_frame::ContentWidth(m_hWnd, m_strWidestText),
                        m_nLaidOutHeight);
}

// Tests the rectangles of the latest layout in client coordinates and returns a borrowed tile. A
// hit in an open panel also returns its tile, with onTile set to false; onTile may be null.
VMwareTile* HqVMwareGridCtrl::HitTest(CPoint point, bool* onTile) const {
    for (const auto& tile : m_tiles) {
        const bool tileHit = tile->m_rcTile.PtInRect(point) != FALSE;
        const bool panelHit =
            tile->m_nState == VMwareTile::kExpanded && tile->m_rcDetail.PtInRect(point);
        if (tileHit || panelHit) {
            if (onTile != nullptr) *onTile = tileHit;
            return tile.get();
        }
    }
    if (onTile != nullptr) *onTile = false;
    return nullptr;
}

int HqVMwareGridCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // Keeps the grid's own painting from drawing over its child windows.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_bars.Create(this);
    return 0;
}

void HqVMwareGridCtrl::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

// Reports the background as erased, since Draw fills the whole client; a separate erase would
// flicker.
BOOL HqVMwareGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void HqVMwareGridCtrl::OnNcPaint() { grid_frame::PaintBorder(m_hWnd); }

void HqVMwareGridCtrl::OnSize(UINT, int, int) {
    Default();
    // The bars are placed with the height of the last layout, as the tiles are not laid out for
    // the new width until the paint.
    RecalcLayout();
}

void HqVMwareGridCtrl::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    m_bars.Scroll(true, code, kLineStep, client, m_nLaidOutHeight);
    DrawGrid();
    Default();
}

void HqVMwareGridCtrl::OnHScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    m_bars.Scroll(false, code, kLineStep, client,
                  grid_frame::ContentWidth(m_hWnd, m_strWidestText));
    DrawGrid();
    Default();
}

BOOL HqVMwareGridCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    CRect client;
    GetClientRect(&client);
    m_bars.Wheel(delta, kLineStep, client, m_nLaidOutHeight);
    DrawGrid();
    return static_cast<BOOL>(Default());
}

void HqVMwareGridCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    bool onTile = false;
    VMwareTile* tile = HitTest(point, &onTile);
    // A click inside the open panel takes the focus but does not close the tile.
    if (tile != nullptr && onTile) {
        if (tile->m_nState == VMwareTile::kExpanded) {
            tile->m_nState = VMwareTile::kCollapsed;
            tile->m_nFrameState = 4;
        } else if (tile->m_nState == VMwareTile::kCollapsed) {
            tile->m_nState = VMwareTile::kExpanded;
            // The frame state changes along with the tile state because DrawTile picks the frame
            // image from it: 5 gives the pressed look, 4 the other one.
            tile->m_nFrameState = 5;
        }
        // The bars need the new laid-out height: the client is laid out as a paint lays it out
        // (a paint of an empty client draws nothing and keeps the last height), then painted
        // once, whole: what a bar that went uncovered is painted with it.
        CRect client;
        GetClientRect(&client);
        if (client.Width() > 0 && client.Height() > 0)
            LayOut(CRect(0, 0, client.Width(), client.Height()));
        PlaceBars();
        DrawGrid();
        ::ValidateRect(m_hWnd, nullptr);
    }
    Default();
}
