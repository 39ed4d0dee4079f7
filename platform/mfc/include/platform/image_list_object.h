// CImageList: the framework's owner of an image list handle (platform/image_list.h).
//
// An object owns the list it created or attached and destroys it with itself (or with
// DeleteImageList); Detach hands the handle back without destroying it. FromHandle gives the
// attached object of a handle or, for a handle no object holds, a temporary object of the
// calling thread that never destroys the list.
#pragma once

#include "platform/dc.h"
#include "platform/image_list.h"
#include "platform/object.h"

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    HIMAGELIST m_hImageList = nullptr;

    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // FALSE when the object already holds a list or the list cannot be made.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // The images of a bitmap resource, `cx` wide each and as high as the bitmap; pixels of
    // `mask` are transparent (CLR_NONE: no mask).
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask);
    // A copy of another list.
    BOOL Create(CImageList* other);

    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    static CImageList* FromHandle(HIMAGELIST list);

    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }  // NOLINT: implicit as in the original

    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    BOOL GetImageInfo(int index, IMAGEINFO* info) const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;

    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HICON icon);
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask);
    int Replace(int index, HICON icon);
    BOOL Remove(int index);
    BOOL Copy(int dst, int src, UINT flags = ILCF_MOVE);

    BOOL Draw(CDC* dc, int index, POINT pt, UINT style);
    BOOL DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg, UINT style);
    // A new icon of the image; the caller destroys it.
    HICON ExtractIcon(int index);
};
