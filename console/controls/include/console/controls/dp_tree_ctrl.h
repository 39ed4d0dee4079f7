// CDPTreeCtrl: the check-box tree ("DP_TREECTRL"): rows with a radio button, a tri-state check
// box, a skin image and a one-line text, and multi-line text blocks (the batch command dialog
// shows each server's output in one). It keeps its own item chain, layout, scroll bars and
// drawing; a dialog template or another area can make it by class name alone.
//
// Model. The layout places every visible item from the first top-level one: rows are the row
// height apart, children indented, text blocks sized 7 pixels per measuring character by 12 per
// line under their parent's row (drawn, never hit). Styles (the window style's low 16 bits): the
// low nibble is the tree kind (1: steps 42, gaps 3; 2: 23 and 1; 3: 20 and 1 and a white
// background), 0x80 lays leaf children out in a grid, 0x100 makes rows as wide as the view and
// hit across it. The vertical offset is at most 5 (the content's top margin), the horizontal at
// most 0; neither lets the content's far end come inside the view.
//
// Checks: a click on a check box (not on a locked one, state 0x10) flips it; descendants follow
// unless they are radio items, ancestors become checked, unchecked or indeterminate from their
// children, except above a radio item. Notifications go as WM_NOTIFY (NMDSTREE, the last clicked
// item and the cursor in screen coordinates) to the notify owner, else the parent: 1 hover moved
// to another item, 4 expand button clicked, 5 double click, 6 check box toggled.
//
// Outside the grid and full-row styles a row is as wide as what it draws (at least the column
// width), so its check box and text lie inside its hit rectangle. Texts are measured once per
// font: the tree keeps each text's width for the font it was measured in, so that a layout of a
// large tree measures only texts it has not met. Collapsing or expanding one branch of a fresh
// layout lays out that branch alone: its records are replaced and those below move by the
// difference in height (they depend on nothing above them but their top); the extents are read
// from the records again. Edits, style changes and whole-tree expands lay everything out.
//
// References: the hover, hover-expander, last clicked and selected items never point at a
// deleted item. The tree owns its items. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/controls/dp_tree_item.h"
#include "platform/edit_ctrl.h"
#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CDPTreeCtrl : public CWnd {
public:
    static constexpr const char* kClassName = "DP_TREECTRL";
    static constexpr UINT kVerticalBarId = 100;
    static constexpr UINT kHorizontalBarId = 101;
    static constexpr UINT kEditId = 15550;
    static constexpr int kBar = 17;
    static constexpr int kTopMargin = 5;
    // Hit parts.
    static constexpr int kHitBody = 0;
    static constexpr int kHitExpander = 1;
    static constexpr int kHitCheck = 2;

    struct DrawEntry {
        DPTreeItem* item;
        CRect rect;  // content coordinates
    };

    CDPTreeCtrl();
    ~CDPTreeCtrl() override;

    static bool RegisterWindowClass();
    static LRESULT ClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Replaces the low 16 style bits, sets steps and gaps by the tree kind, lays out and
    // repaints.
    void ApplyStyle(DWORD style);
    // Inserts an item (placement as DPTreeInsert says); texts and tips over 126 bytes keep their
    // first 120 (whole characters) and "....", image keys 63 bytes.
    DPTreeItem* CreateItemData(const char* text, const DPTreeInsert& insert);
    // `item` or DSTI_ROOTITEM (the first top-level item).
    void SetItemText(tag_DSTreeItem_Node* item, const char* text);
    // 1 collapse, 2 expand (and scroll the branch into view), 3 expand with every descendant
    // (no item: all of them).
    void Expand(DPTreeItem* item, int action);
    void RecalcLayout();
    void DeleteItem(DPTreeItem* item);
    void DeleteAllItems();
    // Checked or not: clears indeterminate; ancestors follow unless the item is a radio item,
    // descendants unless the first child is one. No repaint.
    void SetCheck(DPTreeItem* item, bool on);
    // The item under a client point and its part; null for none.
    DPTreeItem* HitTest(CPoint point, int* part);
    // Notifications go here when set, else to the parent.
    void SetNotifyOwner(CWnd* owner) { m_pNotifyOwner = owner; }

    DPTreeItem* GetFirstItem() const { return m_pFirst; }
    DPTreeItem* GetLastClicked() const { return m_pLastClicked; }
    DPTreeItem* GetHoverItem() const { return m_pHover; }
    DPTreeItem* GetHoverExpander() const { return m_pHoverExpander; }
    DPTreeItem* GetSelected() const { return m_pSelected; }
    const std::vector<DrawEntry>& DrawList() const { return m_drawList; }
    int GetContentWidth() const { return m_nContentWidth; }
    int GetContentHeight() const { return m_nContentHeight; }
    // How many times every shown item was laid out (a branch's collapse or expand lays out only
    // that branch while the layout is fresh).
    int FullLayoutCount() const { return m_nFullLayouts; }
    bool VerticalBarVisible() const { return m_bVVisible; }
    bool HorizontalBarVisible() const { return m_bHVisible; }
    CDSScrollBar& VerticalBar() { return m_vScroll; }
    void Draw(CDSBufferDC& buffer, int width, int height);
    void RepaintNow();

    // Metrics and offsets (set by the style; read by tests and owners).
    int m_nColumnWidth = 20;
    int m_nRowHeight = 20;
    int m_nIndent = 20;
    int m_nGridColumns = 1;
    int m_nHStep = 20;
    int m_nVStep = 20;
    int m_nHGap = 0;
    int m_nVGap = 0;
    int m_nBlockLineHeight = 12;
    int m_nOffsetX = 0;
    int m_nOffsetY = kTopMargin;
    bool m_bAutoDelete = false;

protected:
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    DWORD TreeKind() const { return m_dwStyle & 0xF; }
    bool GridStyle() const { return (m_dwStyle & DSTS_LEAFGRID) != 0; }
    bool FullRow() const { return (m_dwStyle & DSTS_FULLROW) != 0; }
    void LayoutItems();
    // Lays out `item` (its row at x, y) and its shown descendants into `out`; `y` ends at the
    // last row's top, where the next row's step starts.
    void LayoutItem(DPTreeItem* item, int x, int& y, std::vector<DrawEntry>& out);
    // After `item` was collapsed or expanded: replaces the records of its branch alone and moves
    // those below by the branch's change in height, when the layout is fresh and its texts are
    // measured in the current font. False (nothing changed) when the whole layout must be made.
    bool SpliceBranch(DPTreeItem* item);
    // Opens the measuring context of a layout (the tree's font on a window DC). Kept widths of
    // another font are dropped when `mayDrop`; with `mayDrop` false a changed font gives false
    // and nothing is opened.
    bool OpenMeasure(bool mayDrop, std::size_t rowsBefore);
    void CloseMeasure();
    // The content extents and the tallest record, from the records.
    void UpdateExtents();
    // Index of the first record that can reach below content y `y`.
    std::size_t FirstEntryReaching(int y) const;
    // The text's width on the layout's measuring context (0 outside a layout).
    int TextWidth(const DPTreeItem* item);
    // From the row's left edge to the end of its text, as DrawItem places the parts.
    int DrawnWidth(const DPTreeItem* item);
    CRect ViewRect() const;
    void ClampOffsets();
    void UpdateBars();
    void DrawItem(CDSBufferDC& buffer, DPTreeItem* item, const CRect& rect);
    void FreeSubtree(DPTreeItem* item);
    void Forget(DPTreeItem* item);
    void UpdateParentChecks(DPTreeItem* item);
    void ApplyCheckDown(DPTreeItem* item, bool on);
    void ExpandAll(DPTreeItem* first);
    void ClickSelect(DPTreeItem* item);
    // Sends a notification; false when the tree's window went meanwhile.
    bool NotifyParent(UINT code, CPoint client);
    void Redraw();

    DWORD m_dwStyle = 0;
    DPTreeItem* m_pFirst = nullptr;
    DPTreeItem* m_pLastClicked = nullptr;
    DPTreeItem* m_pHover = nullptr;
    DPTreeItem* m_pHoverExpander = nullptr;
    DPTreeItem* m_pSelected = nullptr;
    CWnd* m_pNotifyOwner = nullptr;
    // The records in layout order: tops never decrease (rows, grid rows and text blocks).
    std::vector<DrawEntry> m_drawList;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nTallest = 0;
    int m_nFullLayouts = 0;
    bool m_bDirty = true;
    bool m_bBuilt = false;
    bool m_bVVisible = false;
    bool m_bHVisible = false;
    bool m_bTracking = false;
    HDC m_hMeasureDC = nullptr;
    HGDIOBJ m_hMeasureOldFont = nullptr;
    // Widths of the texts measured in the font m_measuredFont describes.
    std::unordered_map<std::string, int> m_textWidths;
    LOGFONT m_measuredFont{};
    CDSScrollBar m_vScroll;
    CDSScrollBar m_hScroll;
    CEdit m_edit;
    CDSBackBuffer m_buffer;
};
