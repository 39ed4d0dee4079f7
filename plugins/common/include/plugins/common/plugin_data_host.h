// The data-access host of a plug-in: the console data code compiled into the plug-in asks it for
// texts, the clock and the login values. A plug-in runs inside the console's process, so the
// report of a missing Cipherpad must never end that process: `ExitProcess` only records the
// request, and the call that needed Cipherpad fails instead.
#pragma once

#include <atomic>
#include <string>

#include "console/data/data_host.h"

namespace tarvex::plugins {

class CPluginDataHost : public CDataHost {
public:
    // The server and web port the export was called with.
    void SetLogin(const std::string& server, int webPort);

    std::string LoadText(int id) override;
    void ReportMissingCipherpad(const char* message) override;
    // Records the request; returns to the caller.
    void ExitProcess(int code) override;
    std::string GetServerAddress() override;
    int GetWebPort() override;

    // How many times the data code asked to end the process (each a failed call).
    int RefusedExits() const { return m_refusedExits.load(); }

private:
    std::string m_server;
    int m_webPort = 8121;
    std::atomic<int> m_refusedExits{0};
};

// Installs the module's host while it is loaded (Install at start-up, Remove at unload).
void InstallPluginDataHost();
void RemovePluginDataHost();
CPluginDataHost& GetPluginDataHost();

}  // namespace tarvex::plugins
