#include "console/core/core_data_host.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/daily_log.h"
#include "platform/message_box.h"

std::string CCoreDataHost::LoadText(int id) {
    return id < 0 ? std::string() : ::LoadText(static_cast<unsigned>(id));
}

void CCoreDataHost::ReportMissingCipherpad(const char* message) {
    // A plain framework box: the skinned NoticeBox may be what is broken.
    if (GetNoticeBoxMode() == NoticeBoxMode::kStandardError)
        CDataHost::ReportMissingCipherpad(message);
    else
        AfxMessageBox(message, MB_OK);
}

std::int64_t CCoreDataHost::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

void CCoreDataHost::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string CCoreDataHost::GetServerAddress() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->m_strServerAddr : std::string();
}

int CCoreDataHost::GetWebPort() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->m_nWebPort : 8121;
}

std::string CCoreDataHost::GetUserId() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->m_strUserId : std::string();
}

bool CCoreDataHost::IsSingleServer() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr && app->m_bSingleDataServer != 0;
}

std::string CCoreSkinHost::LoadText(unsigned id) { return ::LoadText(id); }

int CCoreSkinHost::ShowNoticeBox(const char* text, const char* caption, int type) {
    return static_cast<int>(
        ::ShowNoticeBox(text != nullptr ? text : "", caption != nullptr ? caption : "", type));
}

void CCoreSkinHost::AppendTimedLogLine(const char* fileName, int level, const char* text) {
    if (fileName == nullptr || text == nullptr) return;
    ::AppendTimedLogLine(fileName, level, text);
}

void InstallCoreHosts() {
    static CCoreDataHost dataHost;
    static CCoreSkinHost skinHost;
    SetDataHost(&dataHost);
    skin::SetSkinHost(&skinHost);
}
