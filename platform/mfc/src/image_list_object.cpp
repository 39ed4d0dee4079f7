// CImageList: ownership of an image list handle, the permanent map of attached objects and the
// temporary objects of FromHandle.
#include "platform/image_list_object.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/resource_images.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

std::mutex& ImageListMapLock() {
    static std::mutex m;
    return m;
}
// Handle -> the object that owns it.
std::unordered_map<HIMAGELIST, CImageList*>& PermanentImageLists() {
    static auto* m = new std::unordered_map<HIMAGELIST, CImageList*>();
    return *m;
}
thread_local std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> t_temporaryImageLists;

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (m_hImageList) return FALSE;
    HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
    if (!list) return FALSE;
    return Attach(list);
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask) {
    if (m_hImageList) return FALSE;
    HBITMAP bitmap = LoadBitmap(AfxFindResourceHandle(bitmapName, RT_BITMAP), bitmapName);
    if (!bitmap) return FALSE;
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    int width = cx > 0 ? cx : bm.bmHeight;
    BOOL ok = FALSE;
    HIMAGELIST list =
        ImageList_Create(width, bm.bmHeight, ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0),
                         bm.bmWidth / std::max(width, 1), grow);
    if (list) {
        int first = mask != CLR_NONE ? ImageList_AddMasked(list, bitmap, mask)
                                     : ImageList_Add(list, bitmap, nullptr);
        if (first >= 0 && Attach(list))
            ok = TRUE;
        else
            ImageList_Destroy(list);
    }
    DeleteObject(bitmap);
    return ok;
}

BOOL CImageList::Create(CImageList* other) {
    if (m_hImageList || !other) return FALSE;
    HIMAGELIST copy = ImageList_Duplicate(other->m_hImageList);
    return copy ? Attach(copy) : FALSE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
    if (!list || m_hImageList) return FALSE;
    std::lock_guard<std::mutex> g(ImageListMapLock());
    if (PermanentImageLists().count(list)) return FALSE;  // another object owns it
    PermanentImageLists()[list] = this;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    if (!list) return nullptr;
    std::lock_guard<std::mutex> g(ImageListMapLock());
    auto it = PermanentImageLists().find(list);
    if (it != PermanentImageLists().end() && it->second == this) PermanentImageLists().erase(it);
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // A temporary object shows a list it does not own: it lets go without destroying it.
    bool owned;
    {
        std::lock_guard<std::mutex> g(ImageListMapLock());
        auto it = PermanentImageLists().find(m_hImageList);
        owned = it != PermanentImageLists().end() && it->second == this;
    }
    if (!owned) return FALSE;
    return ImageList_Destroy(Detach());
}

CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (!list) return nullptr;
    {
        std::lock_guard<std::mutex> g(ImageListMapLock());
        auto it = PermanentImageLists().find(list);
        if (it != PermanentImageLists().end()) return it->second;
    }
    auto& slot = t_temporaryImageLists[list];
    if (!slot) {
        slot = std::make_unique<CImageList>();
        slot->m_hImageList = list;  // not in the permanent map: never destroys the list
    }
    return slot.get();
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }
BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
    return ImageList_GetImageInfo(m_hImageList, index, info);
}
COLORREF CImageList::SetBkColor(COLORREF colour) {
    return ImageList_SetBkColor(m_hImageList, colour);
}
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

int CImageList::Add(CBitmap* bitmap, CBitmap* mask) {
    if (!bitmap) return -1;
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(bitmap->m_hObject),
                         mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    if (!bitmap) return -1;
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(bitmap->m_hObject), mask);
}

int CImageList::Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }

BOOL CImageList::Replace(int index, CBitmap* bitmap, CBitmap* mask) {
    if (!bitmap) return FALSE;
    return ImageList_Replace(m_hImageList, index, static_cast<HBITMAP>(bitmap->m_hObject),
                             mask ? static_cast<HBITMAP>(mask->m_hObject) : nullptr);
}

int CImageList::Replace(int index, HICON icon) {
    return ImageList_ReplaceIcon(m_hImageList, index, icon);
}
BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }
BOOL CImageList::Copy(int dst, int src, UINT flags) {
    return ImageList_Copy(m_hImageList, dst, m_hImageList, src, flags);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT pt, UINT style) {
    if (!dc) return FALSE;
    return ImageList_Draw(m_hImageList, index, dc->m_hDC, pt.x, pt.y, style);
}

BOOL CImageList::DrawEx(CDC* dc, int index, POINT pt, SIZE size, COLORREF bk, COLORREF fg,
                        UINT style) {
    if (!dc) return FALSE;
    return ImageList_DrawEx(m_hImageList, index, dc->m_hDC, pt.x, pt.y, size.cx, size.cy, bk, fg,
                            style);
}

HICON CImageList::ExtractIcon(int index) {
    return ImageList_GetIcon(m_hImageList, index, ILD_NORMAL);
}
