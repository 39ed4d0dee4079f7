// CDateTimeCtrl.
#include "platform/date_time_ctrl.h"

#include "control_classes_internal.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return tarvex::mfc::controls::CreateControl(*this, DATETIMEPICK_CLASS, nullptr, dwStyle, rect,
                                                pParentWnd, nID);
}

// GDT_VALID is 0, so compare the result with the GDT_ constants instead of testing it for truth.
DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTimeDest) const {
    return static_cast<DWORD>(
        SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

// Leaves timeDest unchanged unless the result is GDT_VALID.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
    SYSTEMTIME st{};
    const DWORD result = GetTime(&st);
    if (result != GDT_VALID) return result;
    const CTime time(st);
    // A date the control accepts may lie outside what CTime can hold; -1 marks that and is
    // reported as an error.
    if (time.GetTime() == -1) return static_cast<DWORD>(GDT_ERROR);
    timeDest = time;
    return result;
}

// Null sends GDT_NONE, which sets the control to "no date".
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew) {
    return SendMessage(DTM_SETSYSTEMTIME, pTimeNew != nullptr ? GDT_VALID : GDT_NONE,
                       reinterpret_cast<LPARAM>(pTimeNew)) != 0;
}

BOOL CDateTimeCtrl::SetTime(const CTime& timeNew) {
    SYSTEMTIME st{};
    if (!timeNew.GetAsSystemTime(st)) return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetFormat(const char* pstrFormat) {
    return SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(pstrFormat)) != 0;
}

// The calendar exists only while it is dropped down; otherwise the handle is null.
HWND CDateTimeCtrl::GetMonthCalCtrl() const {
    return reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
}
