// StatisParamRequest: the parameter (curve) dialog of a report (CStatisParamAddDlg, owned by the
// reports area): a monitor, one of its return values, a scale and a colour.
// Bound to a page (`page` set, the default use): each OK fills the outputs and sends
// kStatisParamChosenMessage to the page (lParam this request) and the dialog stays open for the
// next choice; Cancel closes it. Not bound: OK closes it with IDOK. OK without a chosen field is
// refused with text 33845.
#pragma once

#include <string>

#include "platform/win_types.h"

// Sent by the bound dialog to its page on each OK: wParam 0, lParam the StatisParamRequest.
inline constexpr unsigned kStatisParamChosenMessage = 2133;

struct StatisParamRequest {
    enum Mode { kAdd = 0, kEdit = 1, kNetworkInterface = 2 };
    // In: the mode (edit chooses the colour too; network interface offers only monitors of the
    // kind "networkinterface" and chooses the monitor and the colour), and the page bound.
    int mode = kAdd;
    HWND page = nullptr;
    // In and out: the monitor (id and the text its chooser shows), the field, the scale
    // (0.0000001 to 10000000) and the colour.
    std::string monitorId;
    std::string monitorName;
    std::string field;
    double scale = 1.0;
    int color = 0xFFFFFF;
};
