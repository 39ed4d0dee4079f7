// The console core's answers to the console data code (CDataHost) and to the skin toolkit
// (skin::SkinHost): texts from the application's text table, message boxes (NoticeBox; the
// missing-Cipherpad report through the framework's plain box), the system clock, what the login
// established, and the preloaded plug-in functions.
#pragma once

#include "console/data/data_host.h"
#include "skin/host/skin_host.h"

class CCoreDataHost : public CDataHost {
public:
    std::string LoadText(int id) override;
    void ReportMissingCipherpad(const char* message) override;
    std::int64_t Now() override;
    void Sleep(int milliseconds) override;
    std::string GetServerAddress() override;
    int GetWebPort() override;
    std::string GetUserId() override;
    bool IsSingleServer() override;
};

class CCoreSkinHost : public skin::SkinHost {
public:
    std::string LoadText(unsigned id) override;
    int ShowNoticeBox(const char* text, const char* caption, int type) override;
    void AppendTimedLogLine(const char* fileName, int level, const char* text) override;
};

// Installs the core's hosts in the data code and the skin toolkit (start-up, before anything
// else runs). Idempotent.
void InstallCoreHosts();
