// CComboBox: the framework's window object over the combo box control (see
// platform/control_classes.h for what all the control classes share).
#pragma once

#include "platform/list_controls.h"
#include "platform/wnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Items, with the list box's conventions (CB_ERR, CB_ERRSPACE).
    int AddString(LPCSTR lpszString);
    int InsertString(int nIndex, LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetLBText(int nIndex, LPSTR lpszText) const;
    // The item's text; empty for a bad index.
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    // Selects the first item matching the prefix after nStartAfter and shows it.
    int SelectString(int nStartAfter, LPCSTR lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetCurSel() const;
    int SetCurSel(int nSelect);

    // The edit field (simple and drop-down combos).
    // Start in the low word and end in the high word; CB_ERR for a drop-down list.
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    BOOL LimitText(int nMaxChars);

    // The drop-down list.
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    // The rectangle of the opened list, in screen coordinates.
    void GetDroppedControlRect(LPRECT lprect) const;
    int SetDroppedWidth(UINT nWidth);
    int GetDroppedWidth() const;
    // CB_OKAY or CB_ERR.
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;
    // nIndex -1 is the selection field.
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    int GetTopIndex() const;
    // CB_OKAY or CB_ERR.
    int SetTopIndex(int nIndex);
    UINT GetHorizontalExtent() const;
    void SetHorizontalExtent(UINT nExtent);
    int InitStorage(int nItems, UINT nBytes);
    int Dir(UINT attr, LPCSTR lpszWildCard);
    // The parts of the combo box (cbSize is filled in); FALSE for a null record.
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;

    // Owner draw (CBS_OWNERDRAWFIXED / CBS_OWNERDRAWVARIABLE).
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
