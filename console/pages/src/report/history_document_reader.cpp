#include "console/pages/report/history_document_reader.h"

#include <list>
#include <string>

#include "console/common/one_param.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/db_handle_cache.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"

namespace {

// The device's log database server, looked up under the application's data lock.
std::string DeviceLogServer(CCommObj& device, CDataHost& host, const std::string& server) {
    CAppDataLock lock;
    return device
        .GetLogDBServer(server.c_str(), host.GetDataSource(), false, host.GetEntityRootKey())
        .GetString();
}

}  // namespace

HistoryRead ReadHistoryFromDocument(const COneParam& param, std::int64_t begin, std::int64_t end,
                                    RecordRows* rows) {
    return ReadHistoryFromDocument(param, begin, end, rows, nullptr);
}

HistoryRead ReadHistoryFromDocument(const COneParam& param, std::int64_t begin, std::int64_t end,
                                    RecordRows* rows, CDBHandleCache* cache) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return HistoryRead::Skip;
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(param.m_strMonitor, monitor) != 0 || monitor == nullptr)
        return HistoryRead::Skip;
    TreeData* node = nullptr;
    if (document.FindTreeData(param.m_strMonitor, node) != 0 || node == nullptr)
        return HistoryRead::Stop;
    const std::string server = host.GetServerAddress();
    std::string logServer;
    if (node->m_pParent != nullptr) {
        CCommObj* device = nullptr;
        if (document.FindCommObj(node->m_pParent->GetId().GetString(), device) != 0 ||
            device == nullptr)
            return HistoryRead::Stop;
        CAppDataLock lock;
        logServer = device
                        ->GetLogDBServer(server.c_str(), host.GetDataSource(), false,
                                         host.GetEntityRootKey())
                        .GetString();
    }
    const vorn::TimeFace from(begin);
    const vorn::TimeFace to(end);
    const std::string& table = param.m_strMonitor;
    const bool single = host.IsSingleServer();
    // The query's handle of the log server: none, and the parameter is passed over.
    void** cell = nullptr;
    CCriticalSection* serverLock = nullptr;
    if (cache != nullptr && !single) {
        if (cache->Find(logServer, cell, serverLock) != 1) {
            cache->Open(logServer);
            if (cache->Find(logServer, cell, serverLock) != 1) cell = nullptr;
        }
        if (cell == nullptr || *cell == reinterpret_cast<void*>(-1) || serverLock == nullptr)
            return HistoryRead::Skip;
    }
    const bool way1 = monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1;
    if (cell != nullptr) {
        serverLock->Lock();
        if (way1) {
            std::list<CReturn*> definitions;
            GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), definitions,
                                 host.GetLocalTreeFile());
            LoadStateDetails(table, rows, host.GetUserId(), logServer, *cell, &definitions, from,
                             to);
        } else {
            LoadMonitorDataOnHandle(logServer, table, rows, *cell, from, to);
        }
        serverLock->Unlock();
    } else if (way1) {
        std::list<CReturn*> definitions;
        GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), definitions,
                             host.GetLocalTreeFile());
        if (single) {
            GetDataRecordThHqU(table, rows, server, host.GetWebPort(), 0, from, to, &definitions);
        } else if (!logServer.empty()) {
            OpenAndLoadStateDetails(table, rows, host.GetUserId(), logServer, &definitions, from,
                                    to);
        }
        // The outputs belong to the plug-in data cache: the list only borrows them.
    } else if (single) {
        LoadMonitorDataByTimeThHqU(server, table, rows, host.GetWebPort(), from, to);
    } else if (!logServer.empty()) {
        LoadMonitorDataByTime(logServer, table, rows, nullptr, from, to);
    }
    return HistoryRead::Rows;
}

std::string FieldLabelFromDocument(const COneParam& param) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    if (app == nullptr) return {};
    CHqDataDocoment& document = app->GetDataDocument();
    CDataHost& host = GetDataHost();
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(param.m_strMonitor, monitor) != 0 || monitor == nullptr) return {};
    std::list<CReturn*> outputs;
    // The plug-in's outputs belong to the plug-in data cache; those of the recent records are
    // made for this call and freed at its end.
    bool ownsOutputs = false;
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), outputs,
                             host.GetLocalTreeFile());
    } else {
        TreeData* node = nullptr;
        CCommObj* device = nullptr;
        if (document.FindTreeData(param.m_strMonitor, node) == 0 && node != nullptr &&
            node->m_pParent != nullptr &&
            document.FindCommObj(node->m_pParent->GetId().GetString(), device) == 0 &&
            device != nullptr) {
            const std::string server = host.GetServerAddress();
            ownsOutputs = true;
            if (host.IsSingleServer()) {
                LoadRecentMonitorDataThHqU(server, param.m_strMonitor, &outputs, host.GetWebPort());
            } else {
                const std::string logServer = DeviceLogServer(*device, host, server);
                if (!logServer.empty())
                    LoadRecentMonitorData(logServer, param.m_strMonitor, &outputs);
            }
        }
    }
    std::string label;
    for (const CReturn* output : outputs) {
        if (output->m_strName.GetString() != param.m_strField) continue;
        label = CPluginLabelCache::TranslateName(host.GetPluginLabelCache(),
                                                 output->m_strLabel.GetString());
        if (!output->m_strUnit.IsEmpty())
            label += "(" + std::string(output->m_strUnit.GetString()) + ")";
        break;
    }
    if (ownsOutputs)
        for (CReturn* output : outputs) delete output;
    return label;
}
