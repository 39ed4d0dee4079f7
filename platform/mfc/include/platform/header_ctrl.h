// CHeaderCtrl: the framework's window object over the header control (see
// platform/control_classes.h for what all the control classes share).
#pragma once

#include "platform/header_controls.h"
#include "platform/image_list.h"
#include "platform/wnd.h"

class CImageList;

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
