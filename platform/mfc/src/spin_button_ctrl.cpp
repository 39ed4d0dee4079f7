// CSpinButtonCtrl.
#include "platform/spin_button_ctrl.h"

#include "control_classes_internal.h"
#include "platform/image_list_object.h"

using tarvex::mfc::controls::AsInt;
using tarvex::mfc::controls::HandleOf;
using tarvex::mfc::controls::PackPair;

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, UPDOWN_CLASS, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    // UDM_SETRANGE wants the upper limit in the low word and the lower limit in the high word,
    // hence the swapped order of the arguments.
    SendMessage(UDM_SETRANGE, 0, PackPair(nUpper, nLower));
}
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    DWORD packed = GetRange();
    // The casts to SHORT restore the sign of each limit: 0xFFFB000A yields lower -5 and upper 10.
    // Without them the lower limit would read as 65531.
    lower = static_cast<SHORT>(HIWORD(packed));
    upper = static_cast<SHORT>(LOWORD(packed));
}
// Passes each limit in a full message parameter, so it can hold ranges that do not fit the 16-bit
// halves used by SetRange.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), static_cast<LPARAM>(nUpper));
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}
int CSpinButtonCtrl::SetPos(int nPos) {
    // The previous position comes back in the low word, and the cast keeps its sign, so 0xFFFF is
    // returned as -1.
    return static_cast<SHORT>(LOWORD(SendMessage(UDM_SETPOS, 0, PackPair(nPos, 0))));
}
int CSpinButtonCtrl::GetPos() const { return AsInt(SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int nPos) {
    return AsInt(SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(nPos)));
}
// lpbError may be null when the caller does not care about errors. Otherwise it receives zero on
// success and a nonzero value when the position could not be read.
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
    return AsInt(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(HandleOf(pWndBuddy)))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}
// The control accepts 10 or 16 and returns the previous base, or 0 if the new one is refused.
int CSpinButtonCtrl::SetBase(int nBase) {
    return AsInt(SendMessage(UDM_SETBASE, static_cast<WPARAM>(nBase)));
}
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
    if (nAccel <= 0 || pAccel == nullptr) return FALSE;
    return SendMessage(UDM_SETACCEL, static_cast<WPARAM>(nAccel),
                       reinterpret_cast<LPARAM>(pAccel)) != 0;
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
    // A count of 0 with a null array is let through on purpose of the message's own query form: it
    // returns how many accelerators are set, which tells the caller how large an array to pass
    // next.
    if (nAccel < 0 || (nAccel > 0 && pAccel == nullptr)) return 0;
    return static_cast<UINT>(
        SendMessage(UDM_GETACCEL, static_cast<WPARAM>(nAccel), reinterpret_cast<LPARAM>(pAccel)));
}
