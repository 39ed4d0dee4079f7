// CDSImgListCtrl: the icon view of the device and object pages: a grid of equal cells (74 x 87
// pixels, 5-pixel gaps), each a skin image with a caption under it, with hover and selected looks
// from the skin, selection by clicks, keys and a drag rectangle, a tool tip per cell and a
// vertical skinned scroll bar (id 333).
//
// User actions reach the notify window (the owner window when one is set, else the parent) as
// WM_NOTIFY with an NMDSIMGLIST record and the grid's own codes. An owner may delete items or the
// grid inside any handler: the grid looks its items up anew after every send and stops when its
// window is gone. The vertical offset is read from the bar's own position, never from the 16-bit
// word of the scroll message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/tool_tip_ctrl.h"
#include "skin/controls/ds_control.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

// One cell of the grid, owned by the grid. Texts longer than 1023 bytes are cut to 1023 at a
// whole character.
struct DSImgListItem {
    int nValue = 0;  // the caller's, not interpreted
    std::string strCaption;
    std::string strTip;
    std::string strImageKey;
    int bSelected = 0;
    void* pData = nullptr;
};

// The record of the grid's notifications.
struct NMDSIMGLIST {
    NMHDR hdr;
    int nCurrent;  // the current item
    int nHover;    // the hover item
    POINT pt;      // the mouse point, screen coordinates
};

class CDSImgListCtrl : public CDSControl {
    DECLARE_DYNAMIC(CDSImgListCtrl)
public:
    // Notification codes.
    static constexpr UINT kNotifyHover = 1;       // the hover item changed (or the mouse left)
    static constexpr UINT kNotifyClick = 2;       // a click ended, a right press, a drag left
    static constexpr UINT kNotifyOpen = 5;        // a double click, Enter on a current item
    static constexpr UINT kNotifyRightUp = 10;    // a right button release
    static constexpr UINT kNotifyTip = 16;        // a tip is about to show for the hover item
    static constexpr UINT kNotifyNoTipItem = 17;  // the mouse rests on no item
    static constexpr UINT kBarId = 333;
    // Style bit of the window that enables tool tips.
    static constexpr DWORD kToolTipStyle = 0x1;
    static constexpr int kGap = 5;
    static constexpr int kWheelStep = 30;  // pixels a wheel notch scrolls
    static constexpr std::size_t kMaxText = 1023;

    CDSImgListCtrl() = default;
    ~CDSImgListCtrl() override;

    // Registers "ClassDSImgListCtrl" once for the toolkit's module (pages call it before they
    // make a grid); when it exists already, whether its procedure is the grid's.
    static BOOL RegisterDSImgListCtrlClass();
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL PreTranslateMessage(MSG* message) override;
    int InitControl() override;

    // 0 when n is not below the item count. -1 clears every selection; otherwise the current
    // item's selection moves to n (0 when either is missing). n becomes the current item. 1.
    virtual BOOL SelectItem(int n);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void Relayout();
    virtual void Paint(CDC* dc);
    // Paints at once into the window's device context.
    virtual void Redraw();
    virtual BOOL GetItemRect(int n, RECT& rect) const;
    virtual void ClickSelect(int n);

    // Appends an item (1); with the layout-on-add flag lays out and, with the redraw-on-add flag
    // too, repaints.
    int AddItem(int value, const char* caption, const char* tip, const char* imageKey, void* data);
    BOOL SetItem(int n, int value, const char* caption, const char* tip, const char* imageKey,
                 void* data);
    void SetItemFromRecord(int n, const DSImgListItem& item);
    BOOL SetItemImageKey(int n, const char* key);
    std::string GetItemImageKey(int n) const;
    DSImgListItem* GetItem(int n);
    void* GetItemData(int n) const;
    BOOL DeleteItem(int n);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    // The tool tip's text; a text of 1024 bytes or more shows its first 1020 and "...".
    void SetToolTipText(const char* text);
    const std::string& GetToolTipText() const { return m_strToolTip; }
    // Stable sort by item data: compare(a, b) < 0 puts a before b.
    void SortItems(int (*compare)(LPARAM, LPARAM));
    // The same by the places of the items' ids in the host's order record.
    void SortItemsWithParams(const void* order);

    int GetCurrentItem() const { return m_nCurrent; }
    int GetHoverItem() const { return m_nHover; }
    int GetOffset() const { return m_nOffset; }
    int GetColumnCount() const { return m_nColumns; }
    int GetRowCount() const { return m_nRows; }
    CDSScrollBar& VertBar() { return m_vertBar; }
    CToolTipCtrl* GetToolTip() { return m_pToolTip.get(); }

    int m_bRedrawOnAdd = 1;
    // While 0, AddItem only appends (no layout, no repaint): a caller adding many items lays the
    // grid out once after them (Relayout).
    int m_bLayoutOnAdd = 1;
    int m_bImageInset = 1;
    std::uint32_t m_clrBack = 0xFFFFFFFF;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool BadIndex(int n) const { return n < 0 || n >= GetItemCount(); }
    bool Alive(HWND self) const;
    // Sends a notification; false when the grid is gone after it.
    bool Notify(UINT code, CPoint clientPoint);
    int ItemAt(CPoint point) const;
    void ClampOffset();
    void InitToolTips();
    int TotalHeight() const { return m_nRows * (m_nCellHeight + kGap); }

    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<DSImgListItem>> m_items;
    int m_nCurrent = -1;
    int m_nHover = -1;
    int m_nPressed = -1;
    int m_nCellWidth = 74;
    int m_nCellHeight = 87;
    int m_bPressed = 0;
    int m_bTracking = 0;
    CDSBackBuffer m_buffer;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    int m_bToolTipsInit = 0;
    std::string m_strToolTip;
    CDSScrollBar m_vertBar;
    int m_nOffset = 0;
    int m_nColumns = 1;
    int m_nRows = 0;
    const char* m_pszHoverKey = "IMGLISTCTRL_OVER";
    const char* m_pszSelectedKey = "IMGLISTCTRL_DOWN";
    POINT m_ptDragStart{0, 0};
    POINT m_ptDragEnd{0, 0};
    int m_bDragging = 0;
    int m_bMouseDown = 0;
};
