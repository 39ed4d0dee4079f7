// RemoteToolMenuState: the remote tools of one calling view (the monitor tree, the network-
// configuration tree): the device its menu was built for, that menu, and what the device's type
// said about it. BuildRemoteToolMenu makes the sub-menu of the tools that suit a device;
// RunRemoteTool carries out the command chosen from it.
//
// Tools: 389 IPMI power control (a type under "Server\HardwareDevice\BMC"), 385 remote desktop
// (Windows servers), 384 SSH and 386 Telnet (other servers and network devices), 382 ping and 383
// trace route (every device with a menu). The outside clients are started as programs
// ("putty.exe", "mstsc.exe" through the platform's program map) with the device's address, port
// and login as their arguments; what reaches those arguments is checked first: an address must be
// a host name or an IP literal, a port 1-65535, a login of letters, digits and "._@-" (none may
// start with "-"). A property that fails starts nothing and is written to the client log. The
// password never reaches a command line or a log.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

class CCommObj;
struct DSMenuItem;

class RemoteToolMenuState {
public:
    // Commands of the sub-menu, and its root's.
    static constexpr int kRootCommand = 381;
    static constexpr int kPing = 382;
    static constexpr int kTraceRoute = 383;
    static constexpr int kSsh = 384;
    static constexpr int kRemoteDesktop = 385;
    static constexpr int kTelnet = 386;
    static constexpr int kIpmi = 389;
    static constexpr unsigned kRootText = 33473;
    static constexpr unsigned kRemoteDesktopText = 34725;
    static constexpr unsigned kIpmiText = 61364;
    // Device classes.
    static constexpr int kNoTools = 0;
    static constexpr int kWindowsServer = 1;
    static constexpr int kOtherServer = 2;
    static constexpr int kNetworkDevice = 6;
    // Port sources: the device type names the protocol whose port the device's _port is.
    static constexpr int kPortNone = 0;
    static constexpr int kPortSsh = 3;
    static constexpr int kPortSnmp = 4;
    static constexpr int kPortTelnet = 5;

    // What the tools start: a program's command line, a dialog of the area for the device.
    struct Launcher {
        // Runs a command line (program and arguments); true when it started.
        std::function<bool(const std::string& commandLine)> run;
        // Opens the ping (382), trace-route (383) or IPMI (389) dialog for the device.
        std::function<void(int command, CCommObj& device, const std::string& address)> dialog;
        // Where a refused property is written (the client log when empty).
        std::function<void(const std::string& line)> log;
    };

    RemoteToolMenuState() = default;
    ~RemoteToolMenuState();
    RemoteToolMenuState(const RemoteToolMenuState&) = delete;
    RemoteToolMenuState& operator=(const RemoteToolMenuState&) = delete;

    // The sub-menu for `device` (kept by the state), null for no device or no tool; the same
    // menu again for the device it was last built for.
    DSMenuItem* BuildRemoteToolMenu(CCommObj* device);
    // Takes the last menu out of the state: the caller owns it from then on.
    DSMenuItem* ReleaseMenu();
    // Runs the tool of `command` for the state's device; false when there is no device, the
    // command is none of the six, or nothing started.
    bool RunRemoteTool(int command, const Launcher& launcher);

    // The command line of an outside tool (384, 385, 386) for the state's device, empty when a
    // property is refused (`refused` then names it) or the command starts no program.
    std::string CommandLineFor(int command, std::string* refused = nullptr) const;

    CCommObj* GetDevice() const { return m_pDevice; }
    int GetDeviceClass() const { return m_nDeviceClass; }
    int GetPortSource() const { return m_nPortSource; }

    // Classification of a device type: class and port source.
    static void Classify(const std::string& deviceType, int& deviceClass, int& portSource);
    // The checks on what reaches a command line.
    static bool IsHostOrAddress(const std::string& text);
    static bool IsPort(const std::string& text);
    static bool IsLoginName(const std::string& text);

private:
    CCommObj* m_pDevice = nullptr;
    DSMenuItem* m_pMenu = nullptr;
    int m_nDeviceClass = kNoTools;
    int m_nPortSource = kPortNone;
    std::string m_strDeviceType;
};
