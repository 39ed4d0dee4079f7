// CDateTimeCtrl: the framework's window object over the date and time picker (see
// platform/date_time_picker.h for the control and platform/control_classes.h for what all the
// control classes share).
#pragma once

#include "platform/calendar.h"
#include "platform/date_time_picker.h"
#include "platform/wnd.h"

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // GDT_VALID with the time, GDT_NONE when the picker shows none.
    DWORD GetTime(SYSTEMTIME* pTimeDest) const;
    // The local time of the picker's fields; GDT_ERROR when they name no time CTime can hold.
    DWORD GetTime(CTime& timeDest) const;
    // Null shows no time (DTS_SHOWNONE only). FALSE for a time the picker refuses.
    BOOL SetTime(const SYSTEMTIME* pTimeNew);
    BOOL SetTime(const CTime& timeNew);
    BOOL SetFormat(const char* pstrFormat);
    // The drop-down calendar while it is open, else null.
    HWND GetMonthCalCtrl() const;
};
