// The outside programs the topology editor starts for the clicked device: a Telnet client, an
// SSH client, the remote-desktop client and the web browser, each given the device's address
// ("_target_ip", as the server stores it).
//
// The address reaches a command line only when it is an IPv4 or IPv6 literal or a host name
// (letters, digits, '.' and '-', not starting with '-', at most 253 characters); anything else
// starts nothing. The program is started directly (CreateProcess: the line split by the
// Windows rules, never a shell), its Windows name resolved through the platform's program map
// ("telnet", "plink.exe", "ssh.exe", "mstsc"; MapRemoteToolPrograms gives them their Linux
// clients in a terminal where they need one). The browser is the one registered under
// HKEY_LOCAL_MACHINE's "App Paths" of IEXPLORE.EXE; its path is quoted on the line.
// A failed start is silent: the console neither waits for nor watches the program.
#pragma once

#include <string>

#include "platform/win_types.h"

namespace remote_tool {

constexpr UINT kCmdTelnet = 536;
constexpr UINT kCmdSsh = 537;
constexpr UINT kCmdRemoteDesktop = 539;
constexpr UINT kCmdWebPage = 540;
// The browser registration: HKEY_LOCAL_MACHINE, its default value.
constexpr const char* kBrowserKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE";
constexpr DWORD kBrowserValueSize = 1024;

// Whether `text` may stand for a device on a command line (see above).
bool IsToolAddress(const std::string& text);
bool IsIpv6Literal(const std::string& text);

// The command line of a tool command for `address`: "telnet %s", "plink.exe -ssh %s" (or
// "ssh.exe %s" when the program map has no SSH client named plink.exe), "mstsc /v:%s", and
// "\"<browser>\" http://%s" (an IPv6 literal in brackets). Empty, so that nothing starts, for
// another command, a refused address or, for the web page, an empty browser path or one holding
// a double quote.
std::string CommandLineFor(UINT command, const std::string& address,
                           const std::string& browserPath = {});

// The registered browser's path; empty when the key cannot be opened or the value read.
std::string ReadBrowserPath();
// Writes the browser registration when it is missing: the desktop's URL opener (xdg-open).
// False when it could not be written.
bool SeedBrowserRegistration();

// Starts a command line as the tools do (no separate program name, nothing inherited, the
// current environment and folder, a cleared start-up block); both handles are closed at once.
// False when it did not start.
bool StartToolProcess(const std::string& commandLine);

// Gives the tools' Windows names their Linux programs unless a mapping (the map file of
// $TARVEX_PROGRAM_MAP, or a site's own) names them already: telnet and the SSH client in a
// terminal ("plink.exe" only when PuTTY's plink is installed, "ssh.exe" always), "mstsc" the
// FreeRDP client.
void MapRemoteToolPrograms();

}  // namespace remote_tool
