// CListBox: the framework's window object over the list box control (see platform/control_classes.h
// for what all the control classes share).
#pragma once

#include "platform/list_controls.h"
#include "platform/wnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Items. Indices are 0-based; LB_ERR (-1) for a bad index, LB_ERRSPACE (-2) when out of room.
    int AddString(LPCSTR lpszItem);
    int InsertString(int nIndex, LPCSTR lpszItem);
    // The number of items left, or LB_ERR.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    // Copies the item's text with its terminator; its length, or LB_ERR.
    int GetText(int nIndex, LPSTR lpszBuffer) const;
    // The item's text; empty for a bad index.
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    // Searches after nStartAfter (-1: from the top), wrapping; prefix or whole-text match,
    // ignoring case. The index found, or LB_ERR.
    int FindString(int nStartAfter, LPCSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    // FindString, then selects the item found.
    int SelectString(int nStartAfter, LPCSTR lpszItem);

    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);

    // Single selection.
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // Multiple selection (nIndex -1: every item).
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    // Writes at most nMaxItems selected indices, in order; how many were written.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
    int GetAnchorIndex() const;
    void SetAnchorIndex(int nIndex);
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);

    // Geometry.
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    // The nearest item; bOutside is set when the point lies outside that item.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    void SetColumnWidth(int cxWidth);
    // Tab stops in dialog units; the no-argument form resets them to every 32 units.
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
    // Width the list scrolls over horizontally (WS_HSCROLL).
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int cxExtent);
    // Reserves room for nItems more items; the items the room now holds, or LB_ERRSPACE.
    int InitStorage(int nItems, UINT nBytes);
    // Adds the entries of a folder matching the pattern (DDL_* attributes); the index of the
    // last one added, or LB_ERR.
    int Dir(UINT attr, LPCSTR lpszWildCard);

    // Owner draw (LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // The order of a sorted owner-drawn list without strings: negative when item 1 comes
    // first, 0 when equal, positive when item 2 comes first.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    // An owner-drawn item leaves the list (deleted, reset or the list destroyed).
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
