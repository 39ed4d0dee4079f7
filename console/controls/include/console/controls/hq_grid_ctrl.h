// HqGridCtrl: the grouped bar grid ("HqGridControl"): a vertical stack of groups, each a header
// line (status image, title) over a body holding a row of square icon tiles on the left and a
// column of bar rows (label, gauge, value text; grid_bar_row.h) to their right. The ESX host
// report fills it with one group per host; the control has no selection, no hit testing and
// sends no notifications.
//
// Model. Groups are drawn top to bottom in list order at the line step (20 pixels) per row; a
// group is its header row plus five rows when it has icon tiles and fewer than five bar rows,
// else one row per bar row; its icon tiles are as wide as its body is high. The content is as
// high as its groups and, once the page names a widest value text, as wide as that text plus
// 360 pixels. The grid scrolls by its two skinned bars (CGridScrollBars) and the wheel; groups
// wholly outside the client are measured but not drawn. Every paint composes the whole client
// in the back buffer and copies it out once.
//
// The grid owns its groups, their headers and cells. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/controls/grid_group.h"
#include "console/controls/grid_scroll_bars.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class HqGridCtrl : public CWnd {
public:
    static constexpr const char* kClassName = "HqGridControl";
    static constexpr int kLineStep = 20;

    HqGridCtrl();
    ~HqGridCtrl() override;

    // Registers "HqGridControl" once for the program; when it exists, whether it is this
    // control's class.
    static bool RegisterWindowClass();
    // Registers the class and creates the grid as a child (WS_CHILD | WS_VISIBLE | WS_BORDER
    // for the pages).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Kind 0 sets the group header's image key and title (from `label`) and answers null; any
    // other kind appends a cell (`colour` only when not 0) and answers it. A value text longer
    // than the group's widest becomes its widest.
    GridCellData* AddCell(GridGroup* group, int kind, const char* label, const char* value,
                          std::uint32_t colour, const char* imageKey, int low, int high, int extra);
    // Takes `group` (appended, or first when `atFront`); its widest value text becomes the
    // grid's when it is longer.
    void AddGroup(GridGroup* group, bool atFront);
    void DeleteAllGroups();
    const std::vector<std::unique_ptr<GridGroup>>& Groups() const { return m_groups; }
    std::string m_strWidestText;

    // Places the bars and sets their ranges for the present content.
    void RecalcLayout();
    // The content's size: every group measured now; the widest text measured on the window's
    // own context plus 360 (0 without a widest text).
    int GetContentHeight();
    int GetContentWidth();
    // Composes the whole client area (width x height) into `buffer`.
    void Draw(CDSBufferDC& buffer, int width, int height);
    // Paints at once through a window context.
    void Redraw();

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
    void DrawGroup(CDSBufferDC& buffer, const GridGroup& group);

    std::vector<std::unique_ptr<GridGroup>> m_groups;
    CGridScrollBars m_bars;
    CDSBackBuffer m_buffer;
};
