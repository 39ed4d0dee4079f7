// CHqToolBarView: the vertical command list on the right side of the main window (view code 16),
// inside the right pane. It shows one command bar of the registry, chosen by key: pages and panes
// announce their bar with view event 9 (message 2043), and the view lists the bar's items one row
// each (tool_bar_rows.h), opens and closes group rows in place, marks the selected item of a radio
// group, and sends a clicked row's command to the windows that own the bar (tool_bar_routes.h).
// An empty key collapses the right side to its mini bar; the title button does the same.
//
// The bar is looked up by key on every paint, hit test and measurement, never cached: the
// registry owns the items, and their open, hidden, disabled and selected flags are shared with the
// pop-up menus on the same bar. The hovered, pressed and last clicked items are kept only to be
// compared with rows of the bar; the pressed item is looked up again in the shown bar after its
// command was sent, before it is toggled, since the page that took the command may have changed
// the bar or the key.
//
// Drawing: one pass over the rows into a back buffer of the client size (CDSBackBuffer), rows
// outside the client skipped, then one copy to the window.
//
// User-interface thread only.
#pragma once

#include "platform/wnd.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

struct DSMenuItem;
class CDSBufferDC;

class CHqToolBarView : public CWnd {
public:
    // The message of view event 9: lParam points to a ToolBarData (view_event_bus.h).
    static constexpr UINT kShowCommandBarMessage = 2043;  // 0x7FB
    static constexpr UINT kScrollBarId = 310;
    static constexpr int kKeyCapacity = 64;  // 63 bytes and the terminator
    static constexpr const char* kInitialKey = "TOOL_MONITOR_GROUP";
    // The title strip's text, and the window text the right pane gives the view.
    static constexpr int kTextTitle = 34457;
    static constexpr int kTextWindow = 33699;

    CHqToolBarView();
    ~CHqToolBarView() override;

    // The key of the bar shown.
    const char* GetShownKey() const { return m_szKey; }
    // 0 or negative: added to the vertical place of every row.
    int GetScrollOffset() const { return m_nScrollOffset; }
    BOOL IsScrollBarShown() const { return m_bScrollShown; }
    CDSScrollBar& GetScrollBar() { return m_wndScroll; }
    CDSButton& GetTitleButton() { return m_btnTitle; }
    const DSMenuItem* GetHoveredItem() const { return m_pHovered; }
    const DSMenuItem* GetPressedItem() const { return m_pPressed; }
    // The height of the rows with the space above the first: the extent the scroll bar covers.
    int MeasureContent() const;

    // Composes the whole client area into `buffer` (width x height pixels).
    void Draw(CDSBufferDC& buffer, int width, int height);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnMouseHover(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnShowCommandBar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The bar of the shown key, or null.
    DSMenuItem* ShownBar() const;
    DSMenuItem* HitTest(CPoint point) const;
    void DrawItem(CDSBufferDC& buffer, const DSMenuItem* item, const RECT& row);
    // Places the scroll bar, sets its range from the content and shows it when the content is
    // taller than the client. Keeps the offset within the range.
    void UpdateScrollBar();
    // Moves the offset down by the rows a closing group takes away, never past the top.
    void AdjustScrollForCollapse(const DSMenuItem* group);
    // Paints at once.
    void Repaint();

    CDSBackBuffer m_buffer;
    CDSButton m_btnTitle;
    char m_szKey[kKeyCapacity] = {};
    CDSScrollBar m_wndScroll;
    int m_nScrollOffset = 0;
    BOOL m_bScrollShown = FALSE;
    const DSMenuItem* m_pLastClicked = nullptr;
    const DSMenuItem* m_pHovered = nullptr;
    const DSMenuItem* m_pPressed = nullptr;
    BOOL m_bPressed = FALSE;
    BOOL m_bTracking = FALSE;
};
