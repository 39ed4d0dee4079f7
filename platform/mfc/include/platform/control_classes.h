// Window objects over the standard controls: CEdit, CButton, CStatic, CListBox, CComboBox,
// CHeaderCtrl, CTabCtrl, CSliderCtrl, CSpinButtonCtrl and CProgressCtrl.
//
// Each class is a thin CWnd over one control window class of platform/controls: Create makes a
// child window of that class (WS_CHILD is added), and the members send the control's messages
// and hand back its answers unchanged, so error results (LB_ERR, CB_ERR, FALSE) pass through to
// the caller. An object can equally be bound to an existing control with SubclassWindow,
// SubclassDlgItem or DDX_Control; a class derived from one of these then sees the control's
// messages in its message map first, and what it does not handle goes to the control.
//
// Owner drawing: a parent that reflects WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM or
// WM_DELETEITEM to the control's object (CWnd::ReflectLastMsg; a framework window's default
// handling does) reaches the virtual DrawItem, MeasureItem, CompareItem and DeleteItem members
// through OnChildNotify; the base versions draw nothing, leave the measured size as the control
// proposed it, compare equal and free nothing.
#pragma once

#include "platform/common_controls.h"
#include "platform/edit.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/list_controls.h"
#include "platform/wnd.h"

class CImageList;

// ---- Edit ---------------------------------------------------------------------------------------
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection: the packed form holds the start in the low word and the end in the high word
    // (each capped at 0xFFFF); the two-int form gives the full positions.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Selects [start, end) (-1 as start removes the selection, -1 as end means the end of the
    // text) and scrolls the caret into view unless bNoScroll.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);

    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    // 0 chars lifts the limit to the largest text the control takes.
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;

    int GetLineCount() const;
    // Copies line nIndex (without terminator) into the buffer, at most nMaxLength bytes; the
    // number of bytes copied. 0 for a null buffer, a non-positive length or a missing line.
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    // The buffer's first WORD holds its size, as the control reads it.
    int GetLine(int nIndex, LPSTR lpszBuffer) const;
    // -1 means the line of the caret (LineIndex, LineLength) or the selection (LineFromChar).
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;

    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void SetPasswordChar(char ch);
    char GetPasswordChar() const;
    void SetMargins(UINT nLeft, UINT nRight);
    // Left margin in the low word, right margin in the high word.
    DWORD GetMargins() const;
    void GetRect(LPRECT lpRect) const;
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    // The client point of the character's top left; (-1, -1) for a position past the text.
    CPoint PosFromChar(UINT nChar) const;
    // The character nearest to the point in the low word and its line in the high word.
    int CharFromPos(CPoint pt) const;
    void SetModify(BOOL bModified = TRUE);
    BOOL GetModify() const;
    // Tab stops in dialog units (the control expands tabs with them).
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
};

// ---- Button -------------------------------------------------------------------------------------
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    virtual BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int nCheck);
    // The check state with BST_PUSHED and BST_FOCUS.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    // The low 16 bits of the window style.
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    void Click();

    // The image shown by BS_ICON / BS_BITMAP buttons; each setter returns the previous one.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;

    // Draws a BS_OWNERDRAW button; called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// ---- Static -------------------------------------------------------------------------------------
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    virtual BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                        UINT nID = 0xFFFF);

    // The image of SS_ICON / SS_BITMAP statics; each setter returns the previous one.
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;

    // Draws an SS_OWNERDRAW static; called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// ---- List box -----------------------------------------------------------------------------------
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

// ---- Combo box ----------------------------------------------------------------------------------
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

// ---- Header -------------------------------------------------------------------------------------
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    // The new item's index, or -1.
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    // Fills the layout's window position with the header's place in its rectangle and takes
    // the header's height off the rectangle.
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    // The item under pHeaderHitTestInfo->pt (its flags say where), or -1.
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
    // Item indices from left to right; iCount -1 means every item.
    BOOL GetOrderArray(LPINT piArray, int iCount = -1) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);
    int OrderToIndex(int nOrder) const;
    // The images of HDF_IMAGE items; each setter returns the previous list. The object forms
    // give CImageList::FromHandle (a temporary object for a list no CImageList holds).
    HIMAGELIST SetImageList(HIMAGELIST hImageList);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;

    // Draws an HDF_OWNERDRAW item; called for the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// ---- Tab control --------------------------------------------------------------------------------
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    // The new item's index, or -1.
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCSTR lpszItem);
    LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    LONG InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    // The previous selection, or -1.
    int SetCurSel(int nItem);
    int GetCurFocus() const;
    void SetCurFocus(int nItem);
    // bLarger FALSE: the display area of a window rectangle; TRUE: the window rectangle of a
    // display area.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    // The tab under pHitTestInfo->pt, or -1.
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    // The previous size (TCS_FIXEDWIDTH and owner-drawn tabs).
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const;
    // The previous minimum; -1 restores the default.
    int SetMinTabWidth(int cx);
    // The images of TCIF_IMAGE tabs; each setter returns the previous list.
    HIMAGELIST SetImageList(HIMAGELIST hImageList);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
};

// ---- Slider (trackbar) --------------------------------------------------------------------------
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& nMin, int& nMax) const;
    // 32-bit ranges (the packed TBM_SETRANGE form holds 16 bits per end).
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    int GetPos() const;
    // The position is brought into the range.
    void SetPos(int nPos);
    // Each setter returns the previous size.
    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);

    // Tick marks (TBS_AUTOTICKS, TBS_NOTICKS).
    UINT GetNumTics() const;
    DWORD* GetTicArray() const;
    int GetTic(int nTic) const;
    int GetTicPos(int nTic) const;
    BOOL SetTic(int nTic);
    void SetTicFreq(int nFreq);
    void ClearTics(BOOL bRedraw = FALSE);

    // Selection range (TBS_ENABLESELRANGE).
    void GetSelection(int& nMin, int& nMax) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(BOOL bRedraw = FALSE);

    // Buddy windows at the ends: fLocation TRUE is the left (top) end.
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;

    void GetChannelRect(LPRECT lprc) const;
    void GetThumbRect(LPRECT lprc) const;
    int GetThumbLength() const;
    void SetThumbLength(int nLength);
};

// ---- Spin button (up-down) ----------------------------------------------------------------------
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 16-bit range, packed: lower in the high word, upper in the low word.
    void SetRange(short nLower, short nUpper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& lower, int& upper) const;
    // The previous position.
    int SetPos(int nPos);
    // The position in the low word; the high word is non-zero when the buddy's text is not a
    // valid position.
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    // The previous buddy.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // 10 or 16; the previous base, or 0 for any other value.
    int SetBase(int nBase);
    UINT GetBase() const;
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    // Copies at most nAccel steps; the number of steps the control has.
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
};

// ---- Progress bar -------------------------------------------------------------------------------
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    // Each returns the previous position.
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    // The previous step.
    int SetStep(int nStep);
    int StepIt();
    // Each returns the previous colour (CLR_DEFAULT when none was set).
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
    COLORREF GetBarColor() const;
    COLORREF GetBkColor() const;
    int GetStep() const;
    // Runs or stops the travelling block of a PBS_MARQUEE bar (nInterval milliseconds per step).
    BOOL SetMarquee(BOOL fMarqueeMode, int nInterval);
    // PBST_NORMAL, PBST_ERROR or PBST_PAUSED; the previous state (0 for anything else, refused).
    int SetState(int iState);
    int GetState() const;
};
