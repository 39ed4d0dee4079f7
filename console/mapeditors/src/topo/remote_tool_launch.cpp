#include "console/mapeditors/remote_tool_launch.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "platform/process.h"
#include "platform/registry.h"

namespace remote_tool {
namespace {

constexpr std::size_t kHostNameLimit = 253;
constexpr const char* kTerminal = "x-terminal-emulator -e ";
constexpr const char* kUrlOpener = "xdg-open";

bool IsIpv4Literal(const std::string& text) {
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool IsHostName(const std::string& text) {
    if (text.empty() || text.size() > kHostNameLimit || text[0] == '-') return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    return true;
}

// Whether `name` is an executable found on $PATH.
bool OnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            const std::string file = std::string(folder) + "/" + std::string(name);
            if (::access(file.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

void MapUnlessMapped(std::string_view windowsName, const std::string& command) {
    if (tarvex::mapped_program(windowsName).empty())
        tarvex::set_program_mapping(windowsName, command);
}

}  // namespace

bool IsIpv6Literal(const std::string& text) {
    in6_addr address{};
    return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

bool IsToolAddress(const std::string& text) {
    return IsIpv4Literal(text) || IsIpv6Literal(text) || IsHostName(text);
}

std::string CommandLineFor(UINT command, const std::string& address,
                           const std::string& browserPath) {
    if (!IsToolAddress(address)) return {};
    switch (command) {
        case kCmdTelnet:
            return "telnet " + address;
        case kCmdSsh:
            if (tarvex::mapped_program("plink.exe").empty()) return "ssh.exe " + address;
            return "plink.exe -ssh " + address;
        case kCmdRemoteDesktop:
            return "mstsc /v:" + address;
        case kCmdWebPage:
            if (browserPath.empty() || browserPath.find('"') != std::string::npos) return {};
            return "\"" + browserPath + "\" http://" +
                   (IsIpv6Literal(address) ? "[" + address + "]" : address);
        default:
            return {};
    }
}

std::string ReadBrowserPath() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kBrowserKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char buffer[kBrowserValueSize] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG read =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

bool SeedBrowserRegistration() {
    if (!ReadBrowserPath().empty()) return true;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kBrowserKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG written =
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kUrlOpener),
                       static_cast<DWORD>(std::strlen(kUrlOpener) + 1));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

bool StartToolProcess(const std::string& commandLine) {
    if (commandLine.empty()) return false;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info))
        return false;
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    return true;
}

void MapRemoteToolPrograms() {
    MapUnlessMapped("telnet", std::string(kTerminal) + "telnet");
    if (OnPath("plink")) MapUnlessMapped("plink.exe", std::string(kTerminal) + "plink");
    MapUnlessMapped("ssh.exe", std::string(kTerminal) + "ssh");
    MapUnlessMapped("mstsc", "xfreerdp");
}

}  // namespace remote_tool
