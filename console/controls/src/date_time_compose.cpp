#include "console/controls/date_time_compose.h"

#include "platform/date_time_ctrl.h"

bool ComposeDateAndTime(const SYSTEMTIME& date, const SYSTEMTIME& time, CTime& out) {
    if (date.wYear < 1900 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1 ||
        date.wDay > 31 || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59)
        return false;
    const CTime composed(date.wYear, date.wMonth, date.wDay, time.wHour, time.wMinute,
                         time.wSecond);
    if (composed.GetTime() == -1) return false;
    out = composed;
    return true;
}

bool ReadPickerFields(const CDateTimeCtrl& picker, SYSTEMTIME& out) {
    return picker.GetSafeHwnd() != nullptr && picker.GetTime(&out) == GDT_VALID;
}

bool ComposePickers(const CDateTimeCtrl& date, const CDateTimeCtrl& time, CTime& out) {
    SYSTEMTIME day{};
    SYSTEMTIME clock{};
    return ReadPickerFields(date, day) && ReadPickerFields(time, clock) &&
           ComposeDateAndTime(day, clock, out);
}
