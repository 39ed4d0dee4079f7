// CHqTextPanel: the owner-drawn panel of labelled text lines that the information panel and the
// monitor description panel share: a label column on the left, word-wrapped values on the right,
// a line highlighted under the mouse, select-all, and a pop-up menu that copies one line or all
// lines to the clipboard as plain text.
//
// Geometry: the first label sits in (left, top + 10)-(left + 180, top + 30), the first value in
// (left + 183, top + 10)-(right - 20, top + 30) of the client area; both move down by the height
// each value line takes (22 pixels, 12 more per further line). Every painted value line rewrites
// its entry of the table of line rectangles, which the mouse hit-tests; an empty value keeps the
// entry it had.
//
// Hover and select-all are transient: select-all ends on a left click outside its rectangle and
// when the pointer leaves the client area without changing the hovered line. The derived panel
// fills the texts, paints its lines (PaintLines) and says what copy gives (BuildCopyText).
//
// Window class: the frame's shared class (double clicks, redraw on resize, arrow cursor, window
// colour), with WS_EX_CLIENTEDGE added and WS_BORDER removed. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CCustomMenu;
class CDSBufferDC;

class CHqTextPanel : public CWnd {
    DECLARE_DYNAMIC(CHqTextPanel)
public:
    static constexpr UINT kCopyCommand = 769;
    static constexpr UINT kSelectAllCommand = 2073;
    static constexpr int kSelectAllTextId = 34041;
    static constexpr int kTopMargin = 10;
    static constexpr int kLabelWidth = 180;
    static constexpr int kValueLeft = 183;
    static constexpr int kValueRightMargin = 20;
    static constexpr int kRowHeight = 20;
    // Labels: right-aligned, centred, wrapped; values the same, left-aligned.
    static constexpr UINT kLabelFormat = DT_RIGHT | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;
    static constexpr UINT kValueFormat = DT_LEFT | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL;

    ~CHqTextPanel() override;

    int GetHoverLine() const { return m_nHoverLine; }
    bool IsSelectAll() const { return m_bSelectAll; }
    CRect GetSelectAllRect() const { return m_rcSelectAll; }
    // The hit rectangle of line `index` (empty before its first paint or out of range).
    CRect GetLineRect(int index) const;
    int GetLineCount() const { return static_cast<int>(m_lineRects.size()); }

    // The pop-up menu's items at a client point, in order, as {command, text id}: copy when the
    // point lies on a line, or in the select-all rectangle while select-all is on; then select all
    // while it is off.
    std::vector<std::pair<UINT, int>> PopupItemsAt(CPoint point) const;
    // What copy puts on the clipboard now.
    virtual std::string BuildCopyText() const = 0;
    // The menu of the last right click (null before one).
    CCustomMenu* GetPopupMenu() const { return m_pMenu.get(); }

protected:
    // `lines` hit rectangles; `copyTextId` is the copy item's text.
    CHqTextPanel(int lines, int copyTextId);

    // Paints every line into `buffer` below `label` and `value` (the first rows), moving them down
    // as it goes; returns the bottom of the last value line.
    virtual int PaintLines(CDSBufferDC& buffer, CRect& label, CRect& value) = 0;
    // The further lines a value takes beyond the first: the wrapped estimate of its width.
    virtual int ExtraLines(const std::string& text, int textWidth, int roomWidth) const;

    // The copy item's caption (its text id is the one given at construction).
    virtual std::string CopyItemText() const = 0;
    // Draws one value line and records its hit rectangle; returns the height it takes.
    int DrawValueLine(CDSBufferDC& buffer, const std::string& text, const CRect& rect, int index,
                      UINT format = kValueFormat);
    // Draws a label right-aligned into `rect`.
    static void DrawLabel(CDSBufferDC& buffer, const std::string& text, const CRect& rect);
    // Moves both rectangles down by `height`.
    static void MoveDown(CRect& label, CRect& value, int height);
    // The whole panel, into the back buffer and onto the window.
    void PaintPanel(CDC& dc);
    // Starts afresh: no hovered line, select-all off; the line rectangles stay.
    void EndSelectAll() { m_bSelectAll = false; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnCopy();
    void OnSelectAll();
    DECLARE_MESSAGE_MAP()

    std::vector<CRect> m_lineRects;
    int m_nHoverLine = -1;
    bool m_bSelectAll = false;
    CRect m_rcSelectAll;

private:
    int m_nCopyTextId;
    CDSBackBuffer m_buffer;
    std::unique_ptr<CCustomMenu> m_pMenu;
};
