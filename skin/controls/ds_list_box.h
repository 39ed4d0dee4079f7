// CDSListBox: the skinned list box: items 23 pixels high, painted from skin images and colours,
// scrolled by two CDSScrollBar children it lays out itself, reported to the parent as
// LBN_SELCHANGE and LBN_DBLCLK. One selection (keys and clicks), or a selected flag per item in
// multiple-selection mode (clicks toggle). Items titled "最近使用字体" and "所有字体" are the
// section bands of the font pickers: painted as bands, never hot, never selected by a click.
//
// Indexes of the selection, the caret and the hot item follow their items when items are
// inserted or deleted (a deleted one becomes -1).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_control.h"
#include "skin/controls/ds_scroll_bar.h"

class CDSListBox : public CDSControl {
    DECLARE_DYNAMIC(CDSListBox)
public:
    static constexpr int kItemHeight = 23;
    static constexpr UINT kVertBarId = 333;
    static constexpr UINT kHorzBarId = 334;

    struct Item {
        int flags = 1;
        std::string text;
        std::string secondText;
        int height = kItemHeight;
        DWORD_PTR data = 0;
        bool selected = false;
    };

    CDSListBox() = default;
    ~CDSListBox() override;

    // A window of class "ClassDSListBox" without WS_BORDER, with WS_CLIPCHILDREN.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    // Lays the two scroll bars out for the items, the extent and the client size.
    void OnImagesChanged() override;

    // Appends; the new index. No repaint.
    int AddString(const char* text);
    // -1 appends (the new index); 0 .. count inserts there and repaints (0); else -1.
    int InsertString(int index, const char* text);
    // The new count, or -1 for a bad index.
    int DeleteString(int index);
    void FreeItems();
    int FindStringExact(const char* text) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetSelCount() const;
    int GetSelItems(int max, int* indexes) const;
    // The item's rectangle while it is visible, else an empty one; -1 for a bad index, else 0.
    int GetItemRect(int index, RECT* rect) const;
    int SetTopIndex(int index);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_nCurSel; }
    // Selects `index` (-1 for none) without notifying; -1 for a bad index.
    int SetCurSel(int index);
    int GetCaretIndex() const { return m_nCaret; }
    int GetHotItem() const { return m_nHotItem; }
    int GetTopIndex() const { return m_nTopIndex; }
    int GetHorizontalExtent() const { return m_nHorzExtent; }
    const char* GetText(int index) const;
    bool IsSelected(int index) const;
    CDSScrollBar& VertBar() { return m_vertBar; }
    CDSScrollBar& HorzBar() { return m_horzBar; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Set directly by owners before use.
    int m_bMultiSel = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    bool BadIndex(int index) const { return index < 0 || index >= GetCount(); }
    static bool IsCaption(const Item& item);
    void Measure(const std::string& text);
    // Whole items that fit from the top index.
    int PageCount() const;
    // Rows painted and hit-tested: client height / 23, never more than the items.
    int VisibleCount() const;
    int RowAt(CPoint point, bool forClick) const;
    void PlaceVertBar(int cx, int cy);
    void NotifyParent(WORD code);
    bool DrawClient(CDSBufferDC& buffer, int w, int h) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<Item>> m_items;
    int m_nHorzExtent = 0;
    int m_nTopIndex = 0;
    int m_nCurSel = -1;
    int m_nCaret = -1;
    int m_nHotItem = -1;
    int m_bPressed = 0;
    int m_bTracking = 0;
    CDSScrollBar m_vertBar;
    CDSScrollBar m_horzBar;
    int m_nHorzPos = 0;
};
