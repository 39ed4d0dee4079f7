#include "console/core/core_data_host.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/preload_map.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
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

bool CCoreDataHost::CallPreloadedFunction(const std::string& library, const std::string& function,
                                          std::list<vorn::VariableData>& values) {
    return ::CallPreloadedFunction(GetPreloadDllMap(), library, function, &values);
}

int CCoreDataHost::MessageBox(const std::string& text, unsigned type) {
    if (GetNoticeBoxMode() == NoticeBoxMode::kStandardError)
        return CDataHost::MessageBox(text, type);
    return AfxMessageBox(text.c_str(), type);
}

void*& CCoreDataHost::GetLocalTreeFile() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetDataDocument().m_hTemplateCache : CDataHost::GetLocalTreeFile();
}

CPluginLabelCache& CCoreDataHost::GetPluginLabelCache() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetPluginLabelCache() : CDataHost::GetPluginLabelCache();
}

std::recursive_mutex& CCoreDataHost::GetDataLock() { return AppDataMutex(); }

const DataNode* CCoreDataHost::GetCurrentNode() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetDataDocument().m_pCurrentDataNode.load() : nullptr;
}

CCommObj* CCoreDataHost::FindCommObj(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
    return object;
}

bool CCoreDataHost::LookupTaskServerAddress(const std::string& id, std::string& address,
                                            bool force) {
    if (!force) {
        std::lock_guard<std::mutex> guard(m_addressLock);
        auto it = m_addresses.find(id);
        if (it != m_addresses.end()) {
            address = it->second;
            return true;
        }
    }
    // The object is asked without the lock: its answer may need the HqU.
    CCommObj* object = FindCommObj(id);
    if (object == nullptr) return false;
    CString found;
    if (!object->GetTaskServerAddress(GetServerAddress().c_str(), found)) found.Empty();
    address = found.GetString();
    std::lock_guard<std::mutex> guard(m_addressLock);
    m_addresses[id] = address;
    return true;
}

void CCoreDataHost::ClearTaskServerAddresses() {
    std::lock_guard<std::mutex> guard(m_addressLock);
    m_addresses.clear();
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

namespace {
std::atomic<MenuBarPopupFactory> g_menuBarPopupFactory{nullptr};
std::atomic<ScrollMirrorFactory> g_scrollMirrorFactory{nullptr};
}  // namespace

skin::bars::DSMenuBarPopup* CCoreSkinHost::CreateMenuBarPopup() {
    const MenuBarPopupFactory factory = g_menuBarPopupFactory.load();
    return factory != nullptr ? factory() : nullptr;
}

void SetMenuBarPopupFactory(MenuBarPopupFactory factory) { g_menuBarPopupFactory.store(factory); }

skin::ScrollMirror* CCoreSkinHost::CreateScrollMirror() {
    const ScrollMirrorFactory factory = g_scrollMirrorFactory.load();
    return factory != nullptr ? factory() : nullptr;
}

void SetScrollMirrorFactory(ScrollMirrorFactory factory) { g_scrollMirrorFactory.store(factory); }

CCoreDataHost& CoreDataHost() {
    static CCoreDataHost* host = new CCoreDataHost;  // lives until the process ends
    return *host;
}

void InstallCoreHosts() {
    static CCoreSkinHost skinHost;
    SetDataHost(&CoreDataHost());
    skin::SetSkinHost(&skinHost);
}
