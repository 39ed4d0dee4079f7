#include "console/administration/register.h"

#include <string>

#include "console/administration/remote_tool_menu_state.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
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

RemoteToolMenuState::Launcher ProgramLauncher() {
    RemoteToolMenuState::Launcher launcher;
    launcher.run = [](const std::string& line) {
        return WinExec(line.c_str(), SW_SHOWNORMAL) > 31;
    };
    return launcher;
}

}  // namespace

void RegisterAdministration() {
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
