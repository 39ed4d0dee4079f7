#include "console/data/passive_log_record.h"

#include "console/data/comm_obj.h"
#include "console/data/record_queries.h"

namespace {

constexpr int kDeviceNode = 2;

}  // namespace

void CPassiveLogRecord::Refresh(int mode, int whole, int previous, int force, int logKind,
                                void* source) {
    RefreshWith(mode, whole, previous, force, logKind, source, false);
}

int CPassiveLogRecord::GetCurrentKey(std::intptr_t&, int& mode) {
    if (m_nMode == -1) return 0;
    mode = m_nMode;
    return 1;
}

int CPassiveLogRecord::LoadFieldDefs(std::list<CReturn*>* definitions) {
    if (definitions) EmptyDefinitions(*definitions);
    return 1;
}

void CPassiveLogRecord::LoadRecords(int mode, RecordRows* rows, std::list<CReturn*>* definitions,
                                    int logKind, void* source) {
    if (!rows) return;
    m_nMode = mode;
    rows->clear();
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    std::string taskServerId, logServer, deviceHost, timeServer, deviceId;
    const auto* origin = static_cast<const PassiveLogSource*>(source);
    if ((logKind == 2 || logKind == 3) && origin) {
        taskServerId = origin->m_strTaskServerId.GetString();
        logServer = origin->m_strLogServer.GetString();
        timeServer = logServer;
    } else {
        const DataNode* node = host.GetCurrentNode();
        if (!node || node->m_nKind != kDeviceNode) return;
        m_pLoadedNode = node;
        CCommObj* device = host.FindCommObj(node->m_strId);
        if (!device) return;
        deviceId = node->m_strId;
        CString name;
        if (device->GetTaskServerName(server.c_str(), name)) taskServerId = name.GetString();
        CString target;
        if (device->GetTargetAddress(server.c_str(), target)) deviceHost = target.GetString();
        if (!host.LookupTaskServerAddress(deviceId, logServer, true)) return;
        CCommObj* parent = host.FindCommObj(node->m_strParentId);
        if (!parent) return;
        timeServer = LogDBServer(*parent);
    }
    const char* logType = logKind == 2 ? "snmptrap" : logKind == 3 ? "syslog" : "";

    ComputeTimeRange(*this, mode, ReferenceTime(timeServer));
    vorn::TimeFace begin, end;
    RangeToRead(mode, begin, end);

    std::list<CReturn*> scratch;
    std::list<CReturn*>& list = definitions ? *definitions : scratch;
    auto read = [&]() {
        EmptyDefinitions(list);
        const bool ok = GetPassiveLogThHqU(
            logType, server, host.IsSingleServer() ? server : logServer, taskServerId, deviceHost,
            rows, logServer, host.GetWebPort(), 0, begin, end, &list);
        AdoptDefinitions(list);
        return ok;
    };
    bool ok = read();
    if (!ok) {
        if (logKind == 1 && !host.LookupTaskServerAddress(deviceId, logServer, true)) {
            EmptyDefinitions(scratch);
            return;
        }
        ok = read();
    }
    if (ok) ScaleDefinitions(list, *rows);
    EmptyDefinitions(scratch);
}
