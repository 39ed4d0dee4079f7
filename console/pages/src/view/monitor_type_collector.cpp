#include "console/pages/view/monitor_type_collector.h"

#include <algorithm>
#include <condition_variable>
#include <list>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "platform/window.h"

namespace {

// Sleeps for `span`, or less when a stop is asked; false when stopped.
bool PauseTypeWorker(std::stop_token stop, std::chrono::milliseconds span) {
    std::mutex waitLock;
    std::condition_variable_any waiter;
    std::unique_lock<std::mutex> guard(waitLock);
    waiter.wait_for(guard, stop, span, [] { return false; });
    return !stop.stop_requested();
}

void CollectPluginNames(CHqDataDocoment& document, TreeData* node, std::vector<std::string>& out) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType == TreeData::kKindMonitor) {
            CCommObj* object = nullptr;
            std::string name;
            if (document.FindCommObj(child->GetId().str(), object) == 0 && object != nullptr &&
                object->m_nType == 1 && object->GetPluginName(name) && !name.empty() &&
                std::find(out.begin(), out.end(), name) == out.end())
                out.push_back(name);
            continue;
        }
        CollectPluginNames(document, child, out);
    }
}

}  // namespace

CMonitorTypeCollector::~CMonitorTypeCollector() { Stop(); }

std::vector<std::string> CMonitorTypeCollector::DocumentPluginNames(TreeData* root) {
    std::vector<std::string> out;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (root == nullptr || app == nullptr) return out;
    CAppDataLock lock;
    CollectPluginNames(app->GetDataDocument(), root, out);
    return out;
}

bool CMonitorTypeCollector::Start(HWND notify, UINT message, MonitorTypeHooks hooks) {
    int expected = kNotStarted;
    if (!m_nState.compare_exchange_strong(expected, kCollecting)) return false;
    m_thread = std::jthread([this, notify, message, hooks = std::move(hooks)](
                                std::stop_token stop) { Run(stop, notify, message, hooks); });
    return true;
}

void CMonitorTypeCollector::Run(std::stop_token stop, HWND notify, UINT message,
                                const MonitorTypeHooks& hooks) {
    if (hooks.waitLoaded && !hooks.waitLoaded(stop)) return;
    if (stop.stop_requested()) return;
    const std::vector<std::string> names =
        hooks.pluginNames ? hooks.pluginNames() : std::vector<std::string>();
    for (const std::string& name : names) {
        std::optional<std::string> label;
        for (int attempt = 0; attempt < std::max(1, hooks.retries); ++attempt) {
            if (attempt > 0 && !PauseTypeWorker(stop, hooks.retryDelay)) return;
            if (hooks.label) label = hooks.label(name);
            if (label) break;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_types.push_back({name, label && !label->empty() ? *label : name});
    }
    if (stop.stop_requested()) return;
    m_nState = kCollected;
    ::PostMessage(notify, message, 0, 0);
}

void CMonitorTypeCollector::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

std::vector<MonitorInfo> CMonitorTypeCollector::Types() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_types;
}
