#include "console/administration/register.h"

#include <string>
#include <utility>

#include "console/administration/dw_task_visa_view.h"
#include "console/administration/hq_manage_view_set_dlg.h"
#include "console/administration/hq_monitor_view_set_dlg.h"
#include "console/administration/hq_my_view_win_dlg.h"
#include "console/administration/hq_ping_dlg.h"
#include "console/administration/hq_sys_check_dlg.h"
#include "console/administration/hq_trace_rrout_dlg.h"
#include "console/administration/hq_user_group_view.h"
#include "console/administration/hq_user_view.h"
#include "console/administration/ip_mac_binding_view.h"
#include "console/administration/ipmi_remote_mng_dlg.h"
#include "console/administration/nimbus_center_view.h"
#include "console/administration/operate_log_view.h"
#include "console/administration/remote_tool_menu_state.h"
#include "console/administration/ts_info_dlg.h"
#include "console/administration/user_group_dlg.h"
#include "console/administration/wd_absolut_task_view.h"
#include "console/administration/wd_sysset_view.h"
#include "console/administration/wd_task_plan_view.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/manage_view_set_request.h"
#include "console/common/requests/monitor_view_set_request.h"
#include "console/common/requests/my_view_window_request.h"
#include "console/common/requests/ping_request.h"
#include "console/common/requests/trace_route_request.h"
#include "console/common/requests/user_group_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_dialogs.h"
#include "console/navigation/monitor_tree_menus.h"
#include "platform/process.h"
#include "platform/window.h"

namespace {

CCommObj* FindDevice(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, device) != 0) return nullptr;
    return device;
}

constexpr UINT kPingCommand = 527;
constexpr UINT kTraceRouteCommand = 528;
constexpr UINT kTaskServersCommand = 532;
constexpr UINT kSelfCheckCommand = 545;

template <class Dialog, class Request>
INT_PTR RunToolDialog(HWND owner, Request& request) {
    Dialog dialog(CWnd::FromHandle(owner));
    dialog.m_strHost = request.host;
    dialog.m_bAutoStart = request.startAtOnce && !request.host.empty();
    return dialog.DoModal();
}

// The group dialog for the settings tree (and any other opener): the opener saves the group.
INT_PTR RunUserGroupDialog(HWND owner, UserGroupRequest& request) {
    CUserGroupDlg dialog(CWnd::FromHandle(owner));
    if (request.titleText != 0)
        dialog.m_strTitle = GetDataHost().LoadText(static_cast<int>(request.titleText));
    dialog.m_pParentGroup = request.parent;
    dialog.m_pGroup = request.group;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        request.created = std::move(dialog.m_created);
        request.nameChanged = dialog.m_bNameChanged ? 1 : 0;
    }
    return result;
}

// The view-set dialogs; their openers store the results.
INT_PTR RunMonitorViewSetDialog(HWND owner, MonitorViewSetRequest& request) {
    HqMonitorViewSetDlg dialog(CWnd::FromHandle(owner));
    dialog.m_strTitle = request.title;
    dialog.m_strName = request.name.c_str();
    dialog.m_deviceIds = request.members;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        request.name = dialog.m_strName.GetString();
        request.members = dialog.m_deviceIds;
    }
    return result;
}

INT_PTR RunMyViewWindowDialog(HWND owner, MyViewWindowRequest& request) {
    HqMyViewWinDlg dialog(CWnd::FromHandle(owner));
    dialog.m_bEdit = request.edit;
    dialog.m_strKey = request.item;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) request.item = dialog.m_strKey;
    return result;
}

INT_PTR RunManageViewSetDialog(HWND owner, ManageViewSetRequest&) {
    HqManageViewSetDlg dialog(CWnd::FromHandle(owner));
    return dialog.DoModal();
}

RemoteToolMenuState::Launcher ProgramLauncher() {
    RemoteToolMenuState::Launcher launcher;
    launcher.run = [](const std::string& line) {
        return WinExec(line.c_str(), SW_SHOWNORMAL) > 31;
    };
    launcher.dialog = [](int command, CCommObj& device, const std::string& address) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        HWND owner = app != nullptr && app->GetMainFrame() != nullptr ? app->GetMainFrame()->m_hWnd
                                                                      : nullptr;
        if (command == RemoteToolMenuState::kPing) {
            PingRequest request;
            request.host = address;
            RunDialog(owner, request);
        } else if (command == RemoteToolMenuState::kTraceRoute) {
            TraceRouteRequest request;
            request.host = address;
            RunDialog(owner, request);
        } else if (command == RemoteToolMenuState::kIpmi) {
            CIpmiRemoteMngDlg dialog(CWnd::FromHandle(owner));
            dialog.m_pDevice = &device;
            dialog.DoModal();
        }
    };
    return launcher;
}

}  // namespace

void RegisterAdministration() {
    // Ping and trace route: by the frame's commands (no host) and by request (a device's).
    RegisterCommandDialogClass<HqPingDlg>(kPingCommand);
    RegisterCommandDialogClass<HqTraceRroutDlg>(kTraceRouteCommand);
    RegisterCommandDialogClass<CTSInfoDlg>(kTaskServersCommand);
    RegisterCommandDialogClass<HqSysCheckDlg>(kSelfCheckCommand);
    RegisterDialog<PingRequest>(&RunToolDialog<HqPingDlg, PingRequest>);
    RegisterDialog<TraceRouteRequest>(&RunToolDialog<HqTraceRroutDlg, TraceRouteRequest>);
    RegisterDialog<UserGroupRequest>(&RunUserGroupDialog);
    RegisterDialog<MonitorViewSetRequest>(&RunMonitorViewSetDialog);
    RegisterDialog<MyViewWindowRequest>(&RunMyViewWindowDialog);
    RegisterDialog<ManageViewSetRequest>(&RunManageViewSetDialog);

    // The user and user-group pages.
    RegisterCenterPageClass("CHqUserView", &CHqUserView::Make);
    RegisterCenterPageClass("CHqUserGroupView", &CHqUserGroupView::Make);
    RegisterCenterPageClass("COperateLogView", &COperateLogView::Make);
    // The cluster overview: both of its rows (pages 21 and 22).
    RegisterCenterPageClass("CNimbusCenterView", &CNimbusCenterView::Make);
    // The task plans: the list of kinds, the range and the absolute-time schedules.
    RegisterCenterPageConstructor(CWDTaskPlanView::kPageCode, &CWDTaskPlanView::Make);
    RegisterCenterPageConstructor(CDWTaskVisaView::kPageCode, &CDWTaskVisaView::Make);
    RegisterCenterPageConstructor(CWDAbsolutTaskView::kPageCode, &CWDAbsolutTaskView::Make);
    RegisterCenterPageConstructor(CWDSyssetView::kPageCode, &CWDSyssetView::Make);
    RegisterCenterPageConstructor(CIpMacBindingView::kPageCode, &CIpMacBindingView::Make);

    // The outside clients of the remote tools, as this platform has them: PuTTY takes the same
    // options; FreeRDP wants the host joined to its option ("/v:HOST").
    if (tarvex::mapped_program("putty.exe").empty())
        tarvex::set_program_mapping("putty.exe", "putty");
    if (tarvex::mapped_program("mstsc.exe").empty())
        tarvex::set_program_mapping("mstsc.exe", "xfreerdp");
    tarvex::set_program_joined_option("mstsc.exe", "/v", ':');

    // The device trees' remote tools: each call asks with a state of its own, so the menu is the
    // caller's and the tool runs for the device the caller names.
    SetRemoteToolMenuBuilder([](const std::string& deviceId) -> DSMenuItem* {
        RemoteToolMenuState state;
        return state.BuildRemoteToolMenu(FindDevice(deviceId)) != nullptr ? state.ReleaseMenu()
                                                                          : nullptr;
    });
    SetRemoteToolRunner([](unsigned command, const std::string& deviceId) {
        RemoteToolMenuState state;
        if (state.BuildRemoteToolMenu(FindDevice(deviceId)) == nullptr) return false;
        return state.RunRemoteTool(static_cast<int>(command), ProgramLauncher());
    });
}
