#include "console/controls/register.h"

#include <memory>

#include "console/common/request_dialogs.h"
#include "console/common/requests/device_export_request.h"
#include "console/common/requests/excel_import_request.h"
#include "console/common/requests/help_window_request.h"
#include "console/common/requests/monitor_state_export_request.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/controls/float_win.h"
#include "console/controls/hq_help_dlg.h"
#include "console/controls/input_excel_dlg.h"
#include "console/controls/moni_stat_to_excel_dlg.h"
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
    // The monitor tree's workbook import and export of the objects below a group.
    RegisterDialog<ExcelImportRequest>(&RunExcelImport);
    // The monitor tree's export of the monitor states below a device or a group.
    RegisterDialog<MonitorStateExportRequest>(&RunMonitorStateExport);
    // The main frame's window of new notices.
    SetTipEventWindowMaker([] { return std::make_unique<CTipEventList>(); });
    // The help list of message variables, one window at a time beside the dialog that opened it.
    RegisterWindow<HelpWindowRequest>(
        [](HWND owner, HelpWindowRequest& request) -> HWND {
            auto* help = new HqHelpDlg(CWnd::FromHandle(owner));
            help->m_bDeleteOnClose = true;
            if (!help->Create(HqHelpDlg::kTemplate, CWnd::FromHandle(owner))) {
                delete help;
                return nullptr;
            }
            const RECT& place = request.placement;
            if (place.right > place.left && place.bottom > place.top)
                help->SetWindowPos(nullptr, place.left, place.top, place.right - place.left,
                                   place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
            if (request.show) help->ShowWindow(SW_SHOW);
            return help->m_hWnd;
        },
        RequestWindowCount::kSingle);
}
