// The device menu's remote tools and the key devices: what may reach a command line, the
// argument vector each program gets (a recording start in place of the spawn), the browser's
// registration, the ping and trace-route requests, and the key-device list kept on the server.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/ping_request.h"
#include "console/common/requests/trace_route_request.h"
#include "console/mapeditors/remote_tool_launch.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

using Args = std::vector<std::string>;

TEST(RemoteToolAddressTest, OnlyLiteralsAndHostNamesReachACommandLine) {
    const std::pair<const char*, bool> cases[] = {
        {"10.10.1.2", true},
        {"fe80::1", true},
        {"::1", true},
        {"2001:db8::8a2e:370:7334", true},
        {"core-sw01", true},
        {"core-sw01.example.net", true},
        {"", false},
        {"1.2.3.4; x", false},
        {"-oProxyCommand=x", false},
        {"-1.2.3.4", false},
        {" 10.10.1.2", false},
        {"10.10.1.2 ", false},
        {"a b", false},
        {"host\tname", false},
        {"$(reboot)", false},
        {"host\"name", false},
        {"host|x", false},
        {"fe80::1%eth0", false},
        {"http://host", false},
    };
    for (const auto& [text, taken] : cases)
        EXPECT_EQ(remote_tool::IsToolAddress(text), taken) << '"' << text << '"';
    EXPECT_TRUE(remote_tool::IsToolAddress(std::string(253, 'a')));
    EXPECT_FALSE(remote_tool::IsToolAddress(std::string(254, 'a')));
}

TEST(RemoteToolAddressTest, EachCommandMakesItsLineAndARefusedAddressNone) {
    tarvex::set_program_mapping("plink.exe", "plink");
    struct Case {
        UINT command;
        const char* address;
        const char* browser;
        const char* line;
    };
    const Case cases[] = {
        {remote_tool::kCmdTelnet, "10.10.1.2", "", "telnet 10.10.1.2"},
        {remote_tool::kCmdSsh, "core-sw01", "", "plink.exe -ssh core-sw01"},
        {remote_tool::kCmdRemoteDesktop, "fe80::1", "", "mstsc /v:fe80::1"},
        {remote_tool::kCmdWebPage, "10.10.1.2", "C:\\Program Files\\ie\\iexplore.exe",
         "\"C:\\Program Files\\ie\\iexplore.exe\" http://10.10.1.2"},
        {remote_tool::kCmdWebPage, "fe80::1", "xdg-open", "\"xdg-open\" http://[fe80::1]"},
        // No browser, or one whose path would break out of its quotes: nothing.
        {remote_tool::kCmdWebPage, "10.10.1.2", "", ""},
        {remote_tool::kCmdWebPage, "10.10.1.2", "a\" -x \"b", ""},
        {remote_tool::kCmdTelnet, "1.2.3.4; x", "", ""},
        {remote_tool::kCmdSsh, "-oProxyCommand=x", "", ""},
        {remote_tool::kCmdRemoteDesktop, "   ", "", ""},
        {remote_tool::kCmdTelnet, "", "", ""},
        {535, "10.10.1.2", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remote_tool::CommandLineFor(c.command, c.address, c.browser), c.line)
            << c.command << " " << c.address;
    // Without PuTTY's plink the SSH client is OpenSSH's, which takes no "-ssh".
    tarvex::set_program_mapping("plink.exe", "");
    EXPECT_EQ(remote_tool::CommandLineFor(remote_tool::kCmdSsh, "core-sw01"), "ssh.exe core-sw01");
}

class TopoRemoteToolsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        savedRegistry_ = tarvex::registry_folder();
        std::filesystem::create_directories(dir_ / "registry");
        tarvex::set_registry_folder((dir_ / "registry").string());
        for (const char* name : {"telnet", "plink.exe", "ssh.exe", "mstsc"})
            tarvex::set_program_mapping(name, "");
        const char* path = std::getenv("PATH");
        savedPath_ = path != nullptr ? path : "";
        view_->m_startProcess = [this](const std::string& line) {
            started_.push_back(Spawned(line));
            return true;
        };
        view_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        RegisterDialog<PingRequest>([this](HWND, PingRequest& request) -> INT_PTR {
            dialogs_.push_back("ping " + request.host + (request.startAtOnce ? " now" : ""));
            return IDOK;
        });
        RegisterDialog<TraceRouteRequest>([this](HWND, TraceRouteRequest& request) -> INT_PTR {
            dialogs_.push_back("trace " + request.host + (request.startAtOnce ? " now" : ""));
            return IDOK;
        });
        view_->ShowTopology(&MainMap());
        CTopoDevObj* node = view_->FindNodeByKey("1.SD.4");
        ASSERT_NE(node, nullptr);
        view_->m_nClickedId = node->m_nBoxId;
    }
    void TearDown() override {
        RegisterDialog<PingRequest>({});
        RegisterDialog<TraceRouteRequest>({});
        for (const char* name : {"telnet", "plink.exe", "ssh.exe", "mstsc"})
            tarvex::set_program_mapping(name, "");
        ::setenv("PATH", savedPath_.c_str(), 1);
        tarvex::set_registry_folder(savedRegistry_);
        TopoEditorFixture::TearDown();
    }
    // The argument vector the spawn would get: the program map's command for the line's
    // program, then the program's arguments after the map's rules.
    static Args Spawned(const std::string& line) {
        Args args = tarvex::split_command_line(line);
        if (args.empty()) return args;
        const std::string program = args.front();
        args.erase(args.begin());
        const std::string mapped = tarvex::mapped_program(program);
        Args argv;
        if (mapped.empty()) {
            argv.push_back(program);
        } else {
            std::size_t at = 0;
            while (at < mapped.size()) {
                const std::size_t blank = mapped.find(' ', at);
                argv.push_back(mapped.substr(at, blank - at));
                if (blank == std::string::npos) break;
                at = blank + 1;
            }
        }
        for (std::string& arg : tarvex::mapped_arguments(program, args))
            argv.push_back(std::move(arg));
        return argv;
    }
    void Address(const std::string& text) {
        app_->GetDataDocument().LookupCommObj("1.SD.4")->m_props["_target_ip"] =
            PropertyValue(text);
    }
    void RunAll() {
        for (UINT command : {535u, 536u, 537u, 538u, 539u, 540u})
            view_->SendMessage(WM_COMMAND, command, 0);
    }
    // A folder on PATH holding an executable `name`.
    void PutOnPath(const std::string& name) {
        const std::filesystem::path bin = dir_ / "bin";
        std::filesystem::create_directories(bin);
        const std::filesystem::path file = bin / name;
        std::ofstream(file) << "#!/bin/sh\n";
        ::chmod(file.c_str(), 0755);
        ::setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
    }

    std::string savedRegistry_;
    std::string savedPath_;
    std::vector<Args> started_;
    std::vector<std::string> notices_;
    std::vector<std::string> dialogs_;
};

TEST_F(TopoRemoteToolsTest, EveryProgramGetsTheAddressAsOneArgument) {
    PutOnPath("plink");
    remote_tool::MapRemoteToolPrograms();
    ASSERT_TRUE(remote_tool::SeedBrowserRegistration());
    EXPECT_EQ(remote_tool::ReadBrowserPath(), "xdg-open");
    Address("10.10.1.2");
    RunAll();
    EXPECT_EQ(dialogs_, (std::vector<std::string>{"ping 10.10.1.2 now", "trace 10.10.1.2 now"}));
    EXPECT_EQ(started_, (std::vector<Args>{
                            {"x-terminal-emulator", "-e", "telnet", "10.10.1.2"},
                            {"x-terminal-emulator", "-e", "plink", "-ssh", "10.10.1.2"},
                            {"xfreerdp", "/v:10.10.1.2"},
                            {"xdg-open", "http://10.10.1.2"},
                        }));

    // Without plink on the path the SSH client is OpenSSH's in a terminal.
    for (const char* name : {"telnet", "plink.exe", "ssh.exe", "mstsc"})
        tarvex::set_program_mapping(name, "");
    std::filesystem::create_directories(dir_ / "nothing");
    ::setenv("PATH", (dir_ / "nothing").c_str(), 1);
    remote_tool::MapRemoteToolPrograms();
    ::setenv("PATH", savedPath_.c_str(), 1);
    started_.clear();
    view_->SendMessage(WM_COMMAND, 537, 0);
    EXPECT_EQ(started_, (std::vector<Args>{{"x-terminal-emulator", "-e", "ssh", "10.10.1.2"}}));
    // A site's own mapping is kept.
    tarvex::set_program_mapping("mstsc", "remmina -c");
    remote_tool::MapRemoteToolPrograms();
    EXPECT_EQ(tarvex::mapped_program("mstsc"), "remmina -c");
}

TEST_F(TopoRemoteToolsTest, NoAddressOrARefusedOneStartsNothing) {
    ASSERT_TRUE(remote_tool::SeedBrowserRegistration());
    for (const char* address : {"", "1.2.3.4; x", "-oProxyCommand=x", "   ", "a b"}) {
        Address(address);
        RunAll();
        EXPECT_TRUE(started_.empty()) << '"' << address << '"';
    }
    // Ping and trace route open for any address the server gives (their windows take a host
    // name or an address and never start a program); only an empty one opens nothing.
    EXPECT_EQ(dialogs_.size(), 8u);
    dialogs_.clear();
    Address("");
    RunAll();
    EXPECT_TRUE(dialogs_.empty());
    // A stale node: nothing.
    Address("10.10.1.2");
    view_->m_nClickedId = 9999;
    RunAll();
    EXPECT_TRUE(started_.empty());
    EXPECT_TRUE(dialogs_.empty());
}

TEST_F(TopoRemoteToolsTest, WithoutTheBrowserRegistrationTheWebPageStartsNothing) {
    Address("10.10.1.2");
    view_->SendMessage(WM_COMMAND, 540, 0);
    EXPECT_TRUE(started_.empty());
    // A registration the site wrote is used as it stands, its path quoted.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, remote_tool::kBrowserKey, 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char browser[] = "/opt/web browser/run";
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(browser),
                             sizeof browser),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_TRUE(remote_tool::SeedBrowserRegistration());
    EXPECT_EQ(remote_tool::ReadBrowserPath(), browser);
    view_->SendMessage(WM_COMMAND, 540, 0);
    EXPECT_EQ(started_, (std::vector<Args>{{"/opt/web browser/run", "http://10.10.1.2"}}));
}

TEST_F(TopoRemoteToolsTest, KeyDevicesAreStoredAndReadBack) {
    // The sample's key device, read when the view was made.
    EXPECT_EQ(view_->m_markedDevices, (std::list<std::string>{"1.SD.1"}));
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdSetKeyDevice, 0);
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdSetKeyDevice, 0);
    // Set twice: told twice, listed twice, one property on the server.
    EXPECT_EQ(notices_, (std::vector<std::string>{"The device is now a key device.",
                                                  "The device is now a key device."}));
    EXPECT_EQ(view_->m_markedDevices, (std::list<std::string>{"1.SD.1", "1.SD.4", "1.SD.4"}));
    EXPECT_EQ(ServerProp("KeyDevices", "1.SD.4"), "1");
    // A box without a device (a child map's): nothing.
    CTopoDevObj* child = nullptr;
    for (long i = 0; i < Boxes(); ++i) {
        CTopoDevObj* node = view_->FindNodeByBoxId(ChartLong(ChartItem(Chart(), 15, i), 11));
        if (node != nullptr && node->m_pDevice == nullptr) child = node;
    }
    ASSERT_NE(child, nullptr);
    view_->m_nClickedId = child->m_nBoxId;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdSetKeyDevice, 0);
    EXPECT_EQ(notices_.size(), 2u);

    // A new view reads the list when it is made.
    auto second = MakeView();
    EXPECT_EQ(second->m_markedDevices, (std::list<std::string>{"1.SD.1", "1.SD.4"}));
    second->DestroyWindow();
}

}  // namespace
}  // namespace topo_editor_test
