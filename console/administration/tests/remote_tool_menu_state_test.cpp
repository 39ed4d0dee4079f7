// The remote tools of a device: which tools its type gets and in what order, the menu kept per
// device, the command lines of the outside clients, and properties that must never change what
// a command line does.
#include "console/administration/remote_tool_menu_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/administration/register.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/navigation/monitor_tree_menus.h"
#include "platform/process.h"
#include "skin/controls/ds_menu_item.h"

namespace {

struct Props {
    const char* type;
    const char* address = "10.0.0.5";
    const char* port = "";
    const char* login = "";
    const char* password = "";
};

std::unique_ptr<CCommObj> Device(const Props& p) {
    auto device = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
    device->m_strId = "1.SD.1";
    device->m_nType = 2;
    device->SetProp("", "zqdevicetype", false, PropertyValue(p.type));
    device->SetProp("", "_target_ip", false, PropertyValue(p.address));
    if (*p.port != '\0') device->SetProp("", "_port", false, PropertyValue(p.port));
    if (*p.login != '\0') device->SetProp("", "_login_name", false, PropertyValue(p.login));
    if (*p.password != '\0') device->SetProp("", "_password", false, PropertyValue(p.password));
    return device;
}

std::vector<int> Commands(const DSMenuItem* menu) {
    std::vector<int> commands;
    for (int i = 0; i < GetDSMenuSubItemCount(menu); ++i)
        commands.push_back(GetDSMenuSubItem(menu, i)->nCommandId);
    return commands;
}

TEST(RemoteToolMenuStateTest, TheDeviceTypeChoosesTheToolsInTableOrder) {
    struct Case {
        const char* type;
        std::vector<int> commands;  // empty: no menu
    };
    const Case cases[] = {
        {"Server\\HardwareDevice\\BMC\\Dell", {389, 384, 386, 382, 383}},
        {"Server\\Windows\\2019", {385, 382, 383}},
        {"Server\\Linux\\SSH", {384, 386, 382, 383}},
        {"Server\\Linux\\Snmp", {384, 386, 382, 383}},
        {"Network\\Networkset\\StdDev\\Cisco", {384, 386, 382, 383}},
        {"Server\\Windows", {384, 386, 382, 383}},  // no trailing separator: another server
        {"Network\\Firewall", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto device = Device({c.type});
        RemoteToolMenuState state;
        DSMenuItem* menu = state.BuildRemoteToolMenu(device.get());
        if (c.commands.empty()) {
            EXPECT_EQ(menu, nullptr);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->nCommandId, RemoteToolMenuState::kRootCommand);
        EXPECT_EQ(Commands(menu), c.commands);
    }
}

TEST(RemoteToolMenuStateTest, OneDevicesMenuIsKeptUntilAnotherDeviceAsks) {
    auto first = Device({"Server\\Windows\\2019"});
    auto second = Device({"Server\\Linux\\SSH"});
    RemoteToolMenuState state;
    DSMenuItem* menu = state.BuildRemoteToolMenu(first.get());
    EXPECT_EQ(state.BuildRemoteToolMenu(first.get()), menu);
    EXPECT_NE(state.BuildRemoteToolMenu(second.get()), nullptr);
    EXPECT_EQ(state.GetDevice(), second.get());
    EXPECT_EQ(state.BuildRemoteToolMenu(nullptr), nullptr);
    EXPECT_EQ(state.GetDevice(), second.get()) << "no device changes nothing";
}

TEST(RemoteToolMenuStateTest, OutsideClientsGetTheAddressPortAndLoginTheirTypeSays) {
    struct Case {
        const char* what;
        Props props;
        int command;
        const char* line;
    };
    const Case cases[] = {
        {"ssh to a server naming SSH uses its port",
         {"Server\\Linux\\SSH", "10.0.0.5", "2222"},
         384,
         "putty.exe -ssh 10.0.0.5 -P 2222"},
        {"telnet of that server stays on 23",
         {"Server\\Linux\\SSH", "10.0.0.5", "2222"},
         386,
         "putty.exe -telnet 10.0.0.5 -P 23"},
        {"telnet to a server naming Telnet uses its port",
         {"Server\\Unix\\Telnet", "10.0.0.5", "2323"},
         386,
         "putty.exe -telnet 10.0.0.5 -P 2323"},
        {"ssh of that server stays on 22",
         {"Server\\Unix\\Telnet", "10.0.0.5", "2323"},
         384,
         "putty.exe -ssh 10.0.0.5 -P 22"},
        {"a server with a login logs in by name, never with the password",
         {"Server\\Linux\\SSH", "host.example", "22", "admin", "s3cret"},
         384,
         "putty.exe -ssh admin@host.example -P 22"},
        {"telnet with a login",
         {"Server\\Linux", "10.0.0.5", "", "ops_1", "x"},
         386,
         "putty.exe -telnet ops_1@10.0.0.5 -P 23"},
        {"a login without a password is not used",
         {"Server\\Linux", "10.0.0.5", "", "ops", ""},
         384,
         "putty.exe -ssh 10.0.0.5 -P 22"},
        {"an Snmp server never logs in",
         {"Server\\Linux\\Snmp", "10.0.0.5", "161", "a", "b"},
         384,
         "putty.exe -ssh 10.0.0.5 -P 22"},
        {"a network device never logs in",
         {"Network\\Networkset\\StdDev", "10.0.0.6", "", "a", "b"},
         386,
         "putty.exe -telnet 10.0.0.6 -P 23"},
        {"remote desktop", {"Server\\Windows\\2019", "fe80::1"}, 385, "mstsc.exe /v fe80::1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = Device(c.props);
        RemoteToolMenuState state;
        state.BuildRemoteToolMenu(device.get());
        std::vector<std::string> started;
        RemoteToolMenuState::Launcher launcher;
        launcher.run = [&](const std::string& line) {
            started.push_back(line);
            return true;
        };
        EXPECT_TRUE(state.RunRemoteTool(c.command, launcher));
        EXPECT_EQ(started, std::vector<std::string>{c.line});
    }
}

TEST(RemoteToolMenuStateTest, HostilePropertiesStartNothingAndAreLoggedWithoutTheirValue) {
    struct Case {
        const char* what;
        Props props;
        int command;
        const char* refused;
    };
    const Case cases[] = {
        {"an option in the address", {"Server\\Linux", "h -proxycmd x"}, 384, "_target_ip"},
        {"an address that is an option", {"Server\\Linux", "-oProxyCommand=x"}, 386, "_target_ip"},
        {"a quote in the address", {"Server\\Windows\\10", "a\"b"}, 385, "_target_ip"},
        {"an empty address", {"Server\\Linux", ""}, 384, "_target_ip"},
        {"a blank in the port", {"Server\\Linux\\SSH", "10.0.0.5", "22 -x"}, 384, "_port"},
        {"port 0", {"Server\\Linux\\SSH", "10.0.0.5", "0"}, 384, "_port"},
        {"port 65536", {"Server\\Unix\\Telnet", "10.0.0.5", "65536"}, 386, "_port"},
        {"an option as login", {"Server\\Linux", "10.0.0.5", "", "-oX", "p"}, 384, "_login_name"},
        {"a blank in the login", {"Server\\Linux", "10.0.0.5", "", "a b", "p"}, 386, "_login_name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = Device(c.props);
        RemoteToolMenuState state;
        state.BuildRemoteToolMenu(device.get());
        int started = 0;
        std::vector<std::string> logged;
        RemoteToolMenuState::Launcher launcher;
        launcher.run = [&](const std::string&) { return ++started > 0; };
        launcher.log = [&](const std::string& line) { logged.push_back(line); };
        EXPECT_FALSE(state.RunRemoteTool(c.command, launcher));
        EXPECT_EQ(started, 0);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.refused), std::string::npos) << logged[0];
        if (*c.props.address != '\0' && std::string(c.refused) == "_target_ip") {
            EXPECT_EQ(logged[0].find(c.props.address), std::string::npos) << logged[0];
        }
    }
}

TEST(RemoteToolMenuStateTest, DialogToolsGoToTheirOpenerAndUnknownCommandsDoNothing) {
    auto device = Device({"Server\\HardwareDevice\\BMC\\Dell", "10.0.0.9"});
    RemoteToolMenuState state;
    RemoteToolMenuState::Launcher launcher;
    std::vector<std::pair<int, std::string>> opened;
    launcher.dialog = [&](int command, CCommObj&, const std::string& address) {
        opened.push_back({command, address});
    };
    EXPECT_FALSE(state.RunRemoteTool(382, launcher)) << "no menu, no device";
    state.BuildRemoteToolMenu(device.get());
    for (int command : {382, 383, 389}) EXPECT_TRUE(state.RunRemoteTool(command, launcher));
    EXPECT_FALSE(state.RunRemoteTool(387, launcher));
    EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{
                          {382, "10.0.0.9"}, {383, "10.0.0.9"}, {389, "10.0.0.9"}}));
}

TEST(RemoteToolMenuStateTest, TheAreaFillsTheTreesSeamAndMapsTheClientsPrograms) {
    RegisterAdministration();
    EXPECT_EQ(tarvex::mapped_program("putty.exe"), "putty");
    EXPECT_EQ(tarvex::mapped_program("mstsc.exe"), "xfreerdp");
    EXPECT_EQ(tarvex::mapped_arguments("mstsc.exe", {"/v", "10.0.0.5"}),
              std::vector<std::string>{"/v:10.0.0.5"});
    auto device = Device({"Server\\Windows\\2019"});
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.SetCommObj("1.SD.1", device.get());
    DSMenuItem* menu = BuildRemoteToolMenu("1.SD.1");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Commands(menu), (std::vector<int>{385, 382, 383}));
    FreeDSMenuItem(menu);  // the caller's
    EXPECT_EQ(BuildRemoteToolMenu("1.SD.9"), nullptr);
    EXPECT_FALSE(RunRemoteTool(384, "1.SD.9"));
    document.RemoveCommObj(std::string("1.SD.1"));
    CHqBaseApp::DeleteInstance();
}

}  // namespace
