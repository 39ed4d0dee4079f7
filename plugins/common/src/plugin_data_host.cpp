#include "plugins/common/plugin_data_host.h"

#include <cstdio>

#include "platform/resources.h"

namespace tarvex::plugins {

namespace {
CPluginDataHost g_pluginHost;
}  // namespace

void CPluginDataHost::SetLogin(const std::string& server, int webPort) {
    m_server = server;
    m_webPort = webPort;
}

std::string CPluginDataHost::LoadText(int id) {
    if (id == kTextTimePattern) return "%Y-%M-%D %H:%m:%S";
    CString text;
    if (id > 0 && text.LoadString(static_cast<UINT>(id))) return std::string(text.GetString());
    return std::string();
}

void CPluginDataHost::ReportMissingCipherpad(const char* message) {
    std::fprintf(stderr, "%s\n", message ? message : "");
}

void CPluginDataHost::ExitProcess(int) { m_refusedExits.fetch_add(1); }

std::string CPluginDataHost::GetServerAddress() { return m_server; }

int CPluginDataHost::GetWebPort() { return m_webPort; }

void InstallPluginDataHost() { SetDataHost(&g_pluginHost); }

void RemovePluginDataHost() {
    if (&GetDataHost() == &g_pluginHost) SetDataHost(nullptr);
}

CPluginDataHost& GetPluginDataHost() { return g_pluginHost; }

}  // namespace tarvex::plugins
