// CHeaderCtrl, CTabCtrl, CSliderCtrl, CSpinButtonCtrl and CProgressCtrl.
#include "control_classes_internal.h"
#include "platform/control_classes.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::CreateControl;
using tarvex::mfc::controls::HandleOf;
namespace ctl = tarvex::mfc::controls;

namespace {

// Packs two values into one LPARAM at 16 bits each. Negatives survive as two's complement, so
// (100, -5) gives a low word of 0x0064 and a high word of 0xFFFB; anything wider loses its upper
// bits.
LPARAM PackPair(int low, int high) {
    return MAKELPARAM(static_cast<WORD>(low), static_cast<WORD>(high));
}

}  // namespace

// ---- CHeaderCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // CreateControl first makes sure the control classes are registered and returns FALSE if that
    // fails. The other Create methods below take the same path.
    return CreateControl(*this, WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return AsInt(SendMessage(HDM_GETITEMCOUNT)); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) {
    // Gives -1 for a null item, the same answer the control gives when an insertion fails.
    if (phdi == nullptr) return -1;
    return AsInt(
        SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(nPos), reinterpret_cast<LPARAM>(phdi)));
}
BOOL CHeaderCtrl::DeleteItem(int nPos) {
    return SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(nPos)) != 0;
}
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const {
    // The caller sets the mask to choose the fields to fetch, and supplies a buffer with its size
    // when it asks for text.
    if (pHeaderItem == nullptr) return FALSE;
    return SendMessage(HDM_GETITEM, static_cast<WPARAM>(nPos),
                       reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) {
    if (pHeaderItem == nullptr) return FALSE;
    return SendMessage(HDM_SETITEM, static_cast<WPARAM>(nPos),
                       reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (lpRect == nullptr) return FALSE;
    return SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(nIndex),
                       reinterpret_cast<LPARAM>(lpRect)) != 0;
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) {
    // The control works through both inner pointers: it reads the available area from prc and
    // writes the header's placement to pwpos, so each one must be valid.
    if (pHeaderLayout == nullptr || pHeaderLayout->prc == nullptr ||
        pHeaderLayout->pwpos == nullptr)
        return FALSE;
    return SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)) != 0;
}
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
    // The caller fills in the point; the control writes the hit flags and item back to the same
    // structure. -1 also means that no item was hit.
    if (pHeaderHitTestInfo == nullptr) return -1;
    return AsInt(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) const {
    if (piArray == nullptr) return FALSE;
    // -1 asks for all items. The array must then have room for GetItemCount() entries, and a count
    // that itself fails is caught by the next test.
    if (iCount == -1) iCount = GetItemCount();
    if (iCount < 0) return FALSE;
    return SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount),
                       reinterpret_cast<LPARAM>(piArray)) != 0;
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
    // Unlike the getter, this doesn't accept -1 for all items: the caller must state the count.
    if (piArray == nullptr || iCount < 0) return FALSE;
    return SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount),
                       reinterpret_cast<LPARAM>(piArray)) != 0;
}
int CHeaderCtrl::OrderToIndex(int nOrder) const {
    // Turns a position from the left into an item index. If the items are shown in the order 2, 0,
    // 1, position 0 gives index 2.
    return AsInt(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
}

HIMAGELIST CHeaderCtrl::SetImageList(HIMAGELIST hImageList) {
    // The result is the list that was set before, or null if there was none.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(hImageList)));
}
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
    // A null object clears the list. The returned wrapper for the previous list may be a temporary
    // one, as usual with FromHandle, so it shouldn't be stored.
    return CImageList::FromHandle(
        SetImageList(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CHeaderCtrl::GetImageList() const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST, HDSIL_NORMAL)));
}

// Does nothing by default; a header with owner-drawn items needs a derived class that overrides
// it.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Handles only the draw request, the one message DrawItem can serve. A request without a
    // structure goes to the base class, so DrawItem is not handed null from here.
    if (message != WM_DRAWITEM || lParam == 0)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr) *pResult = TRUE;
    return TRUE;
}

// ---- CTabCtrl -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CTabCtrl::GetItemCount() const { return AsInt(SendMessage(TCM_GETITEMCOUNT)); }
LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) {
    if (pTabCtrlItem == nullptr) return -1;
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem),
                                         reinterpret_cast<LPARAM>(pTabCtrlItem)));
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    // The mask names only the text, so the zeros for image and data are placeholders the control
    // doesn't read.
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam) {
    TCITEM item{};
    // The mask decides which of the fields below count; all of them are filled in regardless, so
    // each overload only has to choose its flags.
    item.mask = nMask;
    // The control copies the caption; it never writes through the pointer on insertion.
    item.pszText = const_cast<LPSTR>(lpszItem != nullptr ? lpszItem : "");
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) {
    return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)) != 0;
}
BOOL CTabCtrl::DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) != 0; }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const {
    // As with the header, the caller's mask picks the fields, and a text request needs a buffer
    // and its size in the structure.
    if (pTabCtrlItem == nullptr) return FALSE;
    return SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(pTabCtrlItem)) != 0;
}
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) {
    if (pTabCtrlItem == nullptr) return FALSE;
    return SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(pTabCtrlItem)) != 0;
}
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
    if (lpRect == nullptr) return FALSE;
    return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem),
                       reinterpret_cast<LPARAM>(lpRect)) != 0;
}
int CTabCtrl::GetCurSel() const { return AsInt(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) {
    // Returns the previously selected tab, or -1. The control doesn't send TCN_SELCHANGE for this
    // message, so the caller must switch the page itself.
    return AsInt(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
}
int CTabCtrl::GetCurFocus() const { return AsInt(SendMessage(TCM_GETCURFOCUS)); }
// Focus and selection can differ only in a tab control with the button style; otherwise moving the
// focus selects the tab as well.
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(nItem)); }
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) {
    // Changes the rectangle in place: TRUE turns a display area into the window size it needs,
    // FALSE turns a window rectangle into the display area inside it.
    if (lpRect != nullptr)
        SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const {
    if (pHitTestInfo == nullptr) return -1;
    return AsInt(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}
CSize CTabCtrl::SetItemSize(CSize size) {
    // The old size comes back packed, width in the low word and height in the high word:
    // 0x00140060 is 96 by 20.
    auto old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, PackPair(size.cx, size.cy)));
    return CSize(LOWORD(old), HIWORD(old));
}
void CTabCtrl::SetPadding(CSize size) {
    SendMessage(TCM_SETPADDING, 0, PackPair(size.cx, size.cy));
}
int CTabCtrl::GetRowCount() const { return AsInt(SendMessage(TCM_GETROWCOUNT)); }
int CTabCtrl::SetMinTabWidth(int cx) {
    // Returns the former minimum; a width of -1 goes back to the default.
    return AsInt(SendMessage(TCM_SETMINTABWIDTH, 0, static_cast<LPARAM>(cx)));
}
HIMAGELIST CTabCtrl::SetImageList(HIMAGELIST hImageList) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(hImageList)));
}
CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
    // Works like the header's overload: null clears the list, and the wrapper returned for the old
    // one shouldn't be kept.
    return CImageList::FromHandle(
        SetImageList(pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr));
}
CImageList* CTabCtrl::GetImageList() const {
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

// ---- CSliderCtrl --------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetRangeMin() const { return AsInt(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return AsInt(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMin));
}
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), static_cast<LPARAM>(nMax));
}
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // The first step passes FALSE so that the slider isn't drawn with half of the new range; the
    // second one repaints if the caller wants it.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}
int CSliderCtrl::GetPos() const { return AsInt(SendMessage(TBM_GETPOS)); }
// The TRUE makes the slider repaint at its new position.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(nPos)); }
int CSliderCtrl::GetLineSize() const { return AsInt(SendMessage(TBM_GETLINESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) {
    // Returns the previous line size, so a caller can restore it; SetPageSize does the same for
    // the page.
    return AsInt(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(nSize)));
}
int CSliderCtrl::GetPageSize() const { return AsInt(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) {
    return AsInt(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(nSize)));
}

UINT CSliderCtrl::GetNumTics() const { return static_cast<UINT>(SendMessage(TBM_GETNUMTICS)); }
DWORD* CSliderCtrl::GetTicArray() const {
    // The array belongs to the control: don't free it, and fetch it again after the tics change.
    // It leaves out the first and last tic, so it holds two entries fewer than GetNumTics()
    // reports.
    return reinterpret_cast<DWORD*>(SendMessage(TBM_GETPTICS));
}
int CSliderCtrl::GetTic(int nTic) const {
    // Gives the tic's value within the range, whereas GetTicPos gives its place in client
    // coordinates.
    return AsInt(SendMessage(TBM_GETTIC, static_cast<WPARAM>(nTic)));
}
int CSliderCtrl::GetTicPos(int nTic) const {
    return AsInt(SendMessage(TBM_GETTICPOS, static_cast<WPARAM>(nTic)));
}
BOOL CSliderCtrl::SetTic(int nTic) {
    return SendMessage(TBM_SETTIC, 0, static_cast<LPARAM>(nTic)) != 0;
}
// Takes effect only on a slider created with the automatic tics style.
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) {
    SendMessage(TBM_CLEARTICS, static_cast<WPARAM>(bRedraw));
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
    nMin = AsInt(SendMessage(TBM_GETSELSTART));
    nMax = AsInt(SendMessage(TBM_GETSELEND));
}
void CSliderCtrl::SetSelection(int nMin, int nMax) {
    // The start is set without a repaint and the end with one, so the selection is drawn once. The
    // slider needs the selection range style for this.
    SendMessage(TBM_SETSELSTART, FALSE, static_cast<LPARAM>(nMin));
    SendMessage(TBM_SETSELEND, TRUE, static_cast<LPARAM>(nMax));
}
void CSliderCtrl::ClearSel(BOOL bRedraw) {
    SendMessage(TBM_CLEARSEL, static_cast<WPARAM>(bRedraw));
}

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation) {
    // fLocation picks the side: TRUE is left of or above the slider, FALSE right of or below it.
    // The result is the window that was on that side before.
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(TBM_SETBUDDY, static_cast<WPARAM>(fLocation),
                                           reinterpret_cast<LPARAM>(HandleOf(pWndBuddy)))));
}
CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const {
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(TBM_GETBUDDY, static_cast<WPARAM>(fLocation))));
}

void CSliderCtrl::GetChannelRect(LPRECT lprc) const {
    if (lprc != nullptr) SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
void CSliderCtrl::GetThumbRect(LPRECT lprc) const {
    if (lprc != nullptr) SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
}
int CSliderCtrl::GetThumbLength() const { return AsInt(SendMessage(TBM_GETTHUMBLENGTH)); }
void CSliderCtrl::SetThumbLength(int nLength) {
    // The length only holds for a slider created with the fixed length style.
    SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(nLength));
}

// ---- CSpinButtonCtrl ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    // This message wants the upper limit in the low word and the lower one in the high word, so
    // the arguments are swapped: SetRange(0, 100) packs 100 low and 0 high.
    SendMessage(UDM_SETRANGE, 0, PackPair(nUpper, nLower));
}
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    DWORD packed = GetRange();
    // Undoes the swapped packing. The cast to SHORT restores the sign: 0xFFF6 becomes -10 rather
    // than 65526.
    lower = static_cast<SHORT>(HIWORD(packed));
    upper = static_cast<SHORT>(LOWORD(packed));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    // Limits beyond 16 bits need this call; here the lower one goes first, in wParam.
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    // The control writes through both pointers, so the references are filled without unpacking any
    // words.
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int nPos) {
    // The position travels in 16 bits, so 40000 would arrive as -25536; larger values need
    // SetPos32. The result is the former position, sign-extended from the low word.
    return static_cast<SHORT>(LOWORD(SendMessage(UDM_SETPOS, 0, PackPair(nPos, 0))));
}
int CSpinButtonCtrl::GetPos() const { return AsInt(SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int nPos) {
    return AsInt(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(nPos)));
}
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
    // The control reports through lpbError whether reading the value failed; a caller that doesn't
    // care may pass null.
    return AsInt(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    // Returns the previous buddy, the window whose text the spin button kept in step.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(HandleOf(pWndBuddy)))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}
int CSpinButtonCtrl::SetBase(int nBase) {
    // Accepts 10 or 16 and returns the former base; 0 means the new one was refused.
    return AsInt(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
}
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
    // At least one entry is required; the control reads nAccel entries from the array.
    if (nAccel <= 0 || pAccel == nullptr) return FALSE;
    return SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel),
                       reinterpret_cast<LPARAM>(pAccel)) != 0;
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
    // A count of 0 with a null array is allowed on purpose: the message then answers how many
    // entries are set, which tells the caller how large an array to bring.
    if (nAccel < 0 || (nAccel > 0 && pAccel == nullptr)) return 0;
    return static_cast<UINT>(
        SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}

// ---- CProgressCtrl ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(*this, PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
    // Lower limit in the low word, upper in the high word: the opposite of the spin button's
    // message.
    SendMessage(PBM_SETRANGE, 0, PackPair(nLower, nUpper));
}
void CProgressCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    // Both limits come back through the structure at full 32-bit width, so the message's own
    // result is ignored. Starting from zeros gives a defined 0 to 0 if nothing is written.
    PBRANGE range{0, 0};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return AsInt(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) {
    // Returns the position before the change, as do OffsetPos and StepIt.
    return AsInt(SendMessage(PBM_SETPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::OffsetPos(int nPos) {
    return AsInt(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(nPos)));
}
int CProgressCtrl::SetStep(int nStep) {
    return AsInt(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(nStep)));
}
// Advances by the step last set with SetStep, 10 by default. A step past the upper limit starts
// the bar over from the beginning.
int CProgressCtrl::StepIt() { return AsInt(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
    // Returns the former colour. CLR_DEFAULT stands for the system's own colour, both as an
    // argument and as a result; SetBkColor follows the same rule.
    return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar)));
}
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
    return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew)));
}
BOOL CProgressCtrl::SetMarquee(BOOL fMarqueeMode, int nInterval) {
    // Works only with the marquee style. The interval is the time between animation steps in
    // milliseconds, and 0 selects the default.
    return SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(fMarqueeMode),
                       static_cast<LPARAM>(nInterval)) != 0;
}
int CProgressCtrl::SetState(int iState) {
    // Takes one of the PBST_ values (normal, error or paused) and returns the previous state.
    return AsInt(SendMessage(PBM_SETSTATE, static_cast<WPARAM>(iState)));
}
int CProgressCtrl::GetState() const { return AsInt(SendMessage(PBM_GETSTATE)); }
int CProgressCtrl::GetStep() const { return AsInt(SendMessage(PBM_GETSTEP)); }
COLORREF CProgressCtrl::GetBarColor() const {
    // CLR_DEFAULT here means that no colour of its own has been set; the same holds for
    // GetBkColor.
    return static_cast<COLORREF>(SendMessage(PBM_GETBARCOLOR));
}
COLORREF CProgressCtrl::GetBkColor() const {
    return static_cast<COLORREF>(SendMessage(PBM_GETBKCOLOR));
}
