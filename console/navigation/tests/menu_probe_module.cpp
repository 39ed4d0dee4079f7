// A plug-in library for the monitor tree's added menu items. Each export appends one line to the
// file named by $TARVEX_MENU_PROBE_LOG: the export's name, its arguments, and whether this
// library was the resource module during the call. ProbeDeviceItem also tells the pane of two
// template changes, as plug-ins that edit templates do: 2076 for the plug-in "ProbePlugin" and
// 2077 for the template "Probe\Custom", and logs the pane's answers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

void AppendLine(const std::string& line) {
    const char* path = std::getenv("TARVEX_MENU_PROBE_LOG");
    if (path == nullptr) return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

std::string Resource() {
    return AfxGetResourceHandle() == ::GetModuleHandleA("NavMenuProbe.dll") ? "self" : "other";
}

std::string Arguments(const char* key, const char* server, int port) {
    return std::string(key != nullptr ? key : "<null>") + "|" +
           (server != nullptr ? server : "<null>") + "|" + std::to_string(port) + "|" + Resource();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void ProbeMonitorItem(const char* key, const char* server,
                                                             int port) {
    AppendLine("monitor|" + Arguments(key, server, port));
}

__attribute__((visibility("default"))) void ProbeDeviceItem(const char* key, const char* server,
                                                            int port, HWND pane) {
    AppendLine("device|" + Arguments(key, server, port) + "|" +
               (pane != nullptr ? "pane" : "none"));
    if (pane == nullptr) return;
    static const char plugin[] = "ProbePlugin";
    static const char templatePath[] = "Probe\\Custom";
    const LRESULT prepared = ::SendMessage(pane, 2076, 0, reinterpret_cast<LPARAM>(plugin));
    const LRESULT deleted = ::SendMessage(pane, 2077, 0, reinterpret_cast<LPARAM>(templatePath));
    AppendLine("answers|" + std::to_string(prepared) + "|" + std::to_string(deleted));
}
}
