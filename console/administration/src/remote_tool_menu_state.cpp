#include "console/administration/remote_tool_menu_state.h"

#include <arpa/inet.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kPopupKind = 1;
constexpr int kCommandKind = 16;

bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string Prop(CCommObj& device, const char* name) {
    std::string value;
    device.GetPropValueText(name, value);
    return value;
}

void AppendTool(DSMenuItem* root, int command, const std::string& text) {
    AppendDSMenuSubItem(root,
                        CreateDSMenuItem(command, kCommandKind, 0, text.c_str(), text.c_str(), ""));
}

}  // namespace

RemoteToolMenuState::~RemoteToolMenuState() { FreeDSMenuItem(m_pMenu); }

void RemoteToolMenuState::Classify(const std::string& deviceType, int& deviceClass,
                                   int& portSource) {
    deviceClass = kNoTools;
    portSource = kPortNone;
    if (BeginsWith(deviceType, "Server\\Windows\\")) {
        deviceClass = kWindowsServer;
    } else if (BeginsWith(deviceType, "Server\\")) {
        deviceClass = kOtherServer;
        if (deviceType.find("SSH") != std::string::npos) {
            portSource = kPortSsh;
        } else if (deviceType.find("Telnet") != std::string::npos) {
            portSource = kPortTelnet;
        } else if (deviceType.find("Snmp") != std::string::npos) {
            portSource = kPortSnmp;
            deviceClass = kNetworkDevice;
        }
    } else if (BeginsWith(deviceType, "Network\\Networkset\\StdDev")) {
        deviceClass = kNetworkDevice;
    }
}

DSMenuItem* RemoteToolMenuState::BuildRemoteToolMenu(CCommObj* device) {
    if (device == nullptr) return nullptr;
    if (device == m_pDevice && m_pMenu != nullptr) return m_pMenu;
    FreeDSMenuItem(m_pMenu);
    m_pMenu = nullptr;
    m_pDevice = device;
    m_strDeviceType = Prop(*device, "zqdevicetype");
    Classify(m_strDeviceType, m_nDeviceClass, m_nPortSource);
    if (m_nDeviceClass == kNoTools) return nullptr;
    const std::string rootText = LoadText(kRootText);
    DSMenuItem* root =
        CreateDSMenuItem(kRootCommand, kPopupKind, 0, rootText.c_str(), rootText.c_str(), "");
    if (root == nullptr) return nullptr;
    if (BeginsWith(m_strDeviceType, "Server\\HardwareDevice\\BMC"))
        AppendTool(root, kIpmi, LoadText(kIpmiText));
    if (m_nDeviceClass == kWindowsServer)
        AppendTool(root, kRemoteDesktop, LoadText(kRemoteDesktopText));
    if (m_nDeviceClass == kOtherServer || m_nDeviceClass == kNetworkDevice) {
        AppendTool(root, kSsh, "SSH");
        AppendTool(root, kTelnet, "Telnet");
    }
    AppendTool(root, kPing, "Ping");
    AppendTool(root, kTraceRoute, "TraceRoute");
    m_pMenu = root;
    return m_pMenu;
}

DSMenuItem* RemoteToolMenuState::ReleaseMenu() {
    DSMenuItem* menu = m_pMenu;
    m_pMenu = nullptr;
    m_pDevice = nullptr;
    return menu;
}

bool RemoteToolMenuState::IsHostOrAddress(const std::string& text) {
    if (text.empty() || text.size() > 253 || text[0] == '-') return false;
    unsigned char address[16];
    if (inet_pton(AF_INET, text.c_str(), address) == 1 ||
        inet_pton(AF_INET6, text.c_str(), address) == 1)
        return true;
    // A host name: labels of letters, digits and inner hyphens, separated by single dots.
    std::size_t label = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '.';
        if (c == '.') {
            if (label == 0 || label > 63 || text[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        if (label == 0 && c == '-') return false;
        ++label;
    }
    return true;
}

bool RemoteToolMenuState::IsPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const long port = std::strtol(text.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535;
}

bool RemoteToolMenuState::IsLoginName(const std::string& text) {
    if (text.empty() || text.size() > 64 || text[0] == '-') return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '@' &&
            c != '-')
            return false;
    return true;
}

std::string RemoteToolMenuState::CommandLineFor(int command, std::string* refused) const {
    if (m_pDevice == nullptr) return {};
    CCommObj& device = *m_pDevice;
    const std::string address = Prop(device, "_target_ip");
    auto refuse = [&](const char* what) {
        if (refused != nullptr) *refused = what;
        return std::string();
    };
    if (!IsHostOrAddress(address)) return refuse("_target_ip");
    char line[1024];
    if (command == kRemoteDesktop) {
        std::snprintf(line, sizeof line, "mstsc.exe /v %s", address.c_str());
        return line;
    }
    if (command != kSsh && command != kTelnet) return {};
    const bool ssh = command == kSsh;
    std::string port = ssh ? "22" : "23";
    if ((ssh && m_nPortSource == kPortSsh) || (!ssh && m_nPortSource == kPortTelnet))
        port = Prop(device, "_port");
    if (!IsPort(port)) return refuse("_port");
    const std::string login = Prop(device, "_login_name");
    // The password is only asked whether a login is set up: the operator types it in the client.
    const bool withLogin =
        m_nDeviceClass == kOtherServer && !login.empty() && !Prop(device, "_password").empty();
    if (withLogin && !IsLoginName(login)) return refuse("_login_name");
    const char* protocol = ssh ? "-ssh" : "-telnet";
    if (withLogin)
        std::snprintf(line, sizeof line, "putty.exe %s %s@%s -P %s", protocol, login.c_str(),
                      address.c_str(), port.c_str());
    else
        std::snprintf(line, sizeof line, "putty.exe %s %s -P %s", protocol, address.c_str(),
                      port.c_str());
    return line;
}

bool RemoteToolMenuState::RunRemoteTool(int command, const Launcher& launcher) {
    if (m_pDevice == nullptr) return false;
    switch (command) {
        case kPing:
        case kTraceRoute:
        case kIpmi:
            if (!launcher.dialog) return false;
            launcher.dialog(command, *m_pDevice, Prop(*m_pDevice, "_target_ip"));
            return true;
        case kSsh:
        case kTelnet:
        case kRemoteDesktop:
            break;
        default:
            return false;
    }
    std::string refused;
    const std::string line = CommandLineFor(command, &refused);
    if (line.empty()) {
        // Only the property's name and the device go to the log, never its value.
        const std::string entry = "remote tool " + std::to_string(command) + " not started for " +
                                  m_pDevice->m_strId.str() + ": " + refused + " refused";
        if (launcher.log) {
            launcher.log(entry);
        } else if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            app->GetDataDocument().WriteClientLog(entry);
        }
        return false;
    }
    return launcher.run && launcher.run(line);
}
