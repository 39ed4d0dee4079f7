#include "console/pages/view/device_info_collector.h"

#include <condition_variable>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/console_utilities.h"
#include "platform/window.h"

namespace {

void CollectTargets(CHqDataDocoment& document, TreeData* node, const std::list<std::string>& scope,
                    bool skipWithoutObject, std::vector<DeviceInfoTarget>& out) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType == TreeData::kKindDevice) {
            const std::string id = child->GetId().str();
            CCommObj* object = nullptr;
            const bool found = document.FindCommObj(id, object) == 0 && object != nullptr;
            if (!found && skipWithoutObject) continue;
            if (found && IsUnderAnyParent(id, scope)) out.push_back({id, object});
        }
        CollectTargets(document, child, scope, skipWithoutObject, out);
    }
}

}  // namespace

CDeviceInfoCollector::~CDeviceInfoCollector() { Stop(); }

std::vector<DeviceInfoTarget> CDeviceInfoCollector::Targets(TreeData* root,
                                                            const std::list<std::string>& scope,
                                                            bool skipWithoutObject) {
    std::vector<DeviceInfoTarget> out;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (root == nullptr || app == nullptr) return out;
    CAppDataLock lock;
    CollectTargets(app->GetDataDocument(), root, scope, skipWithoutObject, out);
    return out;
}

void CDeviceInfoCollector::Start(HWND notify, UINT message, std::vector<DeviceInfoTarget> targets,
                                 Visit visit, std::chrono::milliseconds delay) {
    Stop();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_rows.clear();
        m_bRunning = true;
    }
    m_thread = std::jthread([this, notify, message, targets = std::move(targets),
                             visit = std::move(visit), delay](std::stop_token stop) {
        {
            std::mutex waitLock;
            std::condition_variable_any waiter;
            std::unique_lock<std::mutex> guard(waitLock);
            waiter.wait_for(guard, stop, delay, [] { return false; });
        }
        std::vector<DeviceInfoRow> rows;
        for (const DeviceInfoTarget& target : targets) {
            if (stop.stop_requested()) break;
            DeviceInfoRow row;
            row.object = target.object;
            row.id = target.id;
            if (visit && visit(target, row, stop)) rows.push_back(std::move(row));
        }
        const bool stopped = stop.stop_requested();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!stopped) m_rows = std::move(rows);
            m_bRunning = false;
        }
        if (!stopped) ::PostMessage(notify, message, 0, 0);
    });
}

void CDeviceInfoCollector::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_bRunning = false;
}

bool CDeviceInfoCollector::IsRunning() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bRunning;
}

std::vector<DeviceInfoRow> CDeviceInfoCollector::TakeRows() {
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> guard(m_lock);
    return std::move(m_rows);
}
