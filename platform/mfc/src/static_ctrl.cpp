// CStatic.
#include "platform/static_ctrl.h"

#include <algorithm>
#include <vector>

#include "control_classes_internal.h"
#include "platform/controls.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, WC_STATIC, lpszText, dwStyle, rect,
                                                pParentWnd, nID);
}

// The icon shown before is returned, so a caller that owns it can destroy it once it is no longer
// in use.
HICON CStatic::SetIcon(HICON hIcon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
}

// The default paints nothing. A derived class for an SS_OWNERDRAW control overrides this, and
// OnChildNotify calls it.
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Everything but a draw request with a structure goes to the base class; a zero lParam must
    // not reach DrawItem, which would get a null pointer.
    if (message != WM_DRAWITEM || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // The result is optional for the caller. The TRUE returned below marks the message as handled.
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
}
