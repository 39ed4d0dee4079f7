#include "console/pages/view/monitor_view_tip.h"

#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line_text.h"
#include "console/data/key_handle_pool.h"
#include "console/data/value_text.h"
#include "console/frame/hq_main_frame.h"
#include "console/navigation/monitor_tip.h"

namespace {

constexpr unsigned kMonitorTipTimePattern = 185;
constexpr unsigned kMonitorTipFirstThreshold = 34536;
constexpr unsigned kMonitorTipSecondThreshold = 34422;
constexpr unsigned kMonitorTipStateSpan = 33902;
constexpr unsigned kMonitorTipLatestRecord = 34055;

}  // namespace

bool BuildMonitorViewTip(TreeData* node, std::string& tip) {
    tip.clear();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (node == nullptr || app == nullptr) return true;
    CHqDataDocoment& document = app->GetDataDocument();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(node->GetId().str(), monitor) != 0 || monitor == nullptr) return true;
    document.FetchObjectDynamicData(monitor);
    if (document.IsTemplateLoadRunning()) return false;
    CDataHost& host = GetDataHost();
    const std::string server = app->GetServerAddress();
    MonitorTip parts;
    parts.name = node->GetName().str();
    CString values;
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(), *monitor, values,
                            CString(), true);
    } else {
        CCommObj* device = nullptr;
        if (node->m_pParent == nullptr ||
            document.FindCommObj(node->m_pParent->GetId().str(), device) != 0 || device == nullptr)
            return false;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", server) != 1) return false;
        CString logServer;
        {
            std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
            logServer =
                device->GetLogDBServer(server.c_str(), host.GetDataSource(), false, lease.Key());
        }
        if (logServer.IsEmpty()) return false;
        values = FormatDataLineTemplate(*monitor, logServer, true);
    }
    parts.values = values.GetString();
    parts.stateCode = monitor->m_nState;
    if (MonitorTip::ShowsThresholds(parts.stateCode)) {
        CString first, second;
        monitor->GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
        monitor->GetSecondThresholdText(second, host.GetPluginLabelCache(),
                                        host.GetLocalTreeFile());
        parts.firstThreshold = first.GetString();
        parts.secondThreshold = second.GetString();
        parts.firstLabel = LoadText(kMonitorTipFirstThreshold);
        parts.secondLabel = LoadText(kMonitorTipSecondThreshold);
    }
    if (MonitorTip::ShowsStateTimes(parts.stateCode)) {
        const vorn::TimeFace now = app->GetServerTime();
        const CommObjParts& dynamic = monitor->PartsView();
        parts.stateSpan = CHqMainFrame::FormatTimeSpan((now - dynamic.m_stateSince).GetTimeSpan());
        parts.latestRecord = dynamic.m_lastCheck.FormatPattern(LoadText(kMonitorTipTimePattern));
        parts.stateSpanPattern = LoadText(kMonitorTipStateSpan);
        parts.latestRecordPattern = LoadText(kMonitorTipLatestRecord);
    }
    tip = parts.Text();
    return true;
}
