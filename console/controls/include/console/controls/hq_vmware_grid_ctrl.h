// HqVMwareGridCtrl: the tile grid ("HqVMwareGrid") of the vCenter report: virtual machines as
// 122 x 92 tiles in rows of 125 x 95 slots. A click on a tile expands it: its detail lines open
// as a full-width panel under the tile's row (drawn as bar rows, grid_bar_row.h) and the tiles
// after it start on the next row; another click collapses it. Tiles whose group key differs
// from the one before start a new row unless the previous tile was expanded. No notifications.
//
// Model. LayoutTiles places every tile from the client width and the scroll offsets and gives
// the laid-out height (the content height that scrolling uses); a paint lays out and draws the
// tiles that reach into the client. A paint that lays out no tile (no tiles, or a client
// narrower than one slot) sets the laid-out height to 0. Scrolling as HqGridCtrl's
// (CGridScrollBars, 20-pixel lines). The grid owns its tiles and their lines. User-interface
// thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/grid_scroll_bars.h"
#include "console/controls/vmware_tile.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class HqVMwareGridCtrl : public CWnd {
public:
    static constexpr const char* kClassName = "HqVMwareGrid";
    static constexpr int kLineStep = 20;
    static constexpr int kSlotWidth = 125;
    static constexpr int kSlotHeight = 95;
    static constexpr int kTileWidth = 122;
    static constexpr int kTileHeight = 92;

    HqVMwareGridCtrl();
    ~HqVMwareGridCtrl() override;

    static bool RegisterWindowClass();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Takes `tile` (appended).
    void AddTile(VMwareTile* tile);
    // A detail line (`colour` only when not 0): the title line (kind 3) goes first, any other
    // kind last. A value text longer than the tile's widest becomes its widest.
    GridCellData* AddTileCell(VMwareTile* tile, const char* label, const char* value, int kind,
                              const char* imageKey, int low, int high, int extra,
                              std::uint32_t colour);
    // Frees every tile; 1.
    int DeleteAllTiles();
    const std::vector<std::unique_ptr<VMwareTile>>& Tiles() const { return m_tiles; }
    std::string m_strWidestText;  // empty unless the page sets it

    // The columns of a client `clientWidth` wide: (width + 6) / 125.
    static int ColumnCount(int clientWidth);
    // Places the tiles (their tile and detail rectangles) for `client` and the offsets, and
    // answers the laid-out height.
    struct Layout {
        int columns = 0;
        int height = 0;
    };
    static Layout LayoutTiles(const std::vector<std::unique_ptr<VMwareTile>>& tiles,
                              const CRect& client, int offsetX, int offsetY);

    // Paints at once through a window context (and works out the columns and the laid-out
    // height); a page that changed the tiles calls DrawGrid and then RecalcLayout.
    void DrawGrid();
    void RecalcLayout();
    void Draw(CDSBufferDC& buffer, int width, int height);
    int GetColumnCount() const { return m_nColumns; }
    int GetLaidOutHeight() const { return m_nLaidOutHeight; }

    // The tile under a client point (an expanded tile also by its panel), with whether the
    // point is on the tile itself; null for none.
    VMwareTile* HitTest(CPoint point, bool* onTile) const;

    CGridScrollBars& ScrollBars() { return m_bars; }

    static LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool m_bAutoDelete = false;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Lays the tiles out for `client` and keeps the columns and the laid-out height.
    void LayOut(const CRect& client);
    // Shows, places and ranges the bars for the laid-out height; no repaint.
    void PlaceBars();
    void DrawTile(CDSBufferDC& buffer, const VMwareTile& tile, int bandLeft, int bandRight);

    std::vector<std::unique_ptr<VMwareTile>> m_tiles;
    int m_nColumns = 0;
    int m_nLaidOutHeight = 0;
    CGridScrollBars m_bars;
    CDSBackBuffer m_buffer;
};
