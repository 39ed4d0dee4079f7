#include "console/controls/register.h"

#include <memory>

#include "console/common/request_dialogs.h"
#include "console/common/requests/device_export_request.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/float_win.h"
#include "console/controls/scroll_bar_ex.h"
#include "console/controls/tip_event_list.h"
#include "console/core/core_data_host.h"
#include "console/frame/frame_float_window.h"
#include "console/frame/tip_event_window.h"

void RegisterControls() {
    // The strip that stands in for the caption in full-screen mode.
    SetFrameFloatWindowMaker([] { return std::make_unique<CFloatWin>(); });
    // The skinned bars the multi-line skinned edits lay over their own.
    SetScrollMirrorFactory([]() -> skin::ScrollMirror* { return new CScrollBarEx; });
    // The monitor tree's export of a group's devices to a workbook.
    RegisterDialog<DeviceExportRequest>(&RunDeviceExport);
    // The main frame's window of new notices.
    SetTipEventWindowMaker([] { return std::make_unique<CTipEventList>(); });
}
