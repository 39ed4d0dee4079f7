#include "console/reports/definitions/monitor_returns.h"

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"

void ReadMonitorReturns(const std::string& monitorId, std::list<CReturn*>& lent,
                        std::vector<std::unique_ptr<CReturn>>& made) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(monitorId, monitor) != 0 || monitor == nullptr) return;
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), lent, host.GetLocalTreeFile());
        return;
    }
    TreeData* node = nullptr;
    if (document.FindTreeData(monitorId, node) != 0 || node == nullptr ||
        node->m_pParent == nullptr)
        return;
    CCommObj* device = nullptr;
    if (document.FindCommObj(node->m_pParent->GetId().GetString(), device) != 0 ||
        device == nullptr)
        return;
    const std::string server = host.GetServerAddress();
    std::list<CReturn*> fresh;
    if (host.IsSingleServer()) {
        RecordRows latest;
        const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
        GetDataRecordThHqU(monitorId, &latest, server, host.GetWebPort(), 3, now, now, nullptr);
        ReturnsOfLatestRecords(latest, made);
        return;
    } else {
        std::string logServer;
        {
            CAppDataLock lock;
            logServer = device
                            ->GetLogDBServer(server.c_str(), host.GetDataSource(), false,
                                             host.GetEntityRootKey())
                            .GetString();
        }
        // A device without a log database server of its own keeps its records on the data
        // server.
        LoadRecentMonitorData(logServer.empty() ? server : logServer, monitorId, &fresh);
    }
    for (CReturn* definition : fresh) made.emplace_back(definition);
}

void ReturnsOfLatestRecords(const RecordRows& newestFirst,
                            std::vector<std::unique_ptr<CReturn>>& made) {
    for (const RecordRow& row : newestFirst) {
        const auto data = row.find("data");
        if (data == row.end()) continue;
        const std::string text = VariableDataToString(data->second);
        if (text.empty()) continue;
        std::list<CReturn*> defined;
        RecordRow scratch;
        DefineDataLineOutputs(text, scratch, &defined);
        for (CReturn* definition : defined) made.emplace_back(definition);
        return;
    }
}

std::string ReturnItemText(const std::string& label, const std::string& unit) {
    return unit.empty() ? label : label + "(" + unit + ")";
}
