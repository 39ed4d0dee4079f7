// CTabCtrl: the framework's window object over the tab control control (see
// platform/control_classes.h for what all the control classes share).
#pragma once

#include "platform/common_controls.h"
#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/wnd.h"

class CImageList;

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
