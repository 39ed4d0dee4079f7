// The two dialogs around one alert event that the event and log pages own: the processing dialog
// (confirm one event, its details) and the history of the event's monitor. The alert-event list
// opens them by these requests with RunDialog, so it never names their classes; until an area
// registers them, the list keeps their items disabled.
#pragma once

#include "console/alerts/alert_event_row.h"
#include "platform/win_types.h"

class CDSListCtrl;

namespace alerts {

struct AlertEventConfirmRequest {
    // In: the list showing the event, the row's index in it, the window owning the list and its
    // user-name table, and the mode (2: the list's row data is the AlertEventRow itself).
    CDSListCtrl* list = nullptr;
    int row = -1;
    HWND listOwner = nullptr;
    AlertUserNames* userNames = nullptr;
    int mode = 0;
    // Out: whether the event was confirmed and its record written.
    bool confirmed = false;
};

struct AlertEventHistoryRequest {
    // In: the event whose monitor's closed events are shown, and the owner's user-name table.
    const AlertEventRow* row = nullptr;
    AlertUserNames* userNames = nullptr;
};

}  // namespace alerts
