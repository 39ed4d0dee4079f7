#include "console/core/task_server_lookup.h"

#include <strings.h>

#include <list>
#include <memory>

#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "hubclient/hubclient.h"
#include "platform/debug_output.h"

namespace {

CCommObj* FindDevice(CHqDataDocoment& document, const CString& id) {
    CCommObj* object = nullptr;
    return document.FindCommObj(id.GetString(), object) == 0 ? object : nullptr;
}

std::string AskHqU(const std::string& hquAddress, const CString& id) {
    std::string answer;
    if (QueryWhereDevInTS(hquAddress.c_str(), id.GetString(), answer) != 0) answer.clear();
    return answer;
}

}  // namespace

void DebugTrace(const char* label, const std::string& value) {
    std::string line = std::string(label) + " :" + value + "\n";
    OutputDebugStringA(line.c_str());
}

std::string ChooseFixedTaskServer(CCommObj& device, const std::string& hquAddress) {
    std::string setting = device.GetPropByName("zq_fixtsserver").GetString();
    if (setting.empty()) return {};
    for (char& c : setting)
        if (c == ';') c = ',';
    std::list<std::string> names;
    SplitString(setting, ',', names);
    if (names.empty()) return {};
    // One name is used as it stands. Several are asked one by one: passing "A,B" on as one
    // task-server name reaches no server at all.
    if (names.size() == 1) return names.front();
    for (const std::string& name : names) {
        TSInfo info;
        if (QueryTSInfo(hquAddress.c_str(), name.c_str(), info) == 0 && info.flag4) return name;
    }
    return {};
}

std::string& GetFixedTaskServer(const CString& id, CHqDataDocoment& document, std::string& result) {
    const std::string server = GetDataHost().GetServerAddress();
    result = AskHqU(server, id);
    if (!result.empty()) return result;
    if (CCommObj* device = FindDevice(document, id))
        result = ChooseFixedTaskServer(*device, server);
    return result;
}

std::string& ResolveTaskServer(CHqDataDocoment& document, CHqUObject* hqu, std::string& result,
                               const CString& id) {
    const std::string server = GetDataHost().GetServerAddress();
    result = AskHqU(server, id);
    if (result.empty()) {
        DebugTrace("tsname is emtpy, get fixserver", result);
        CCommObj* device = FindDevice(document, id);
        std::string setting = device ? device->GetPropByName("zq_fixtsserver").GetString() : "";
        if (!setting.empty()) {
            DebugTrace("get fixserver suc, out is ", setting);
            result = ChooseFixedTaskServer(*device, server);
        }
    }
    DebugTrace("tsname is", result);
    if (result.size() > kTaskServerNameLimit && hqu != nullptr && hqu->m_data) {
        // The table may be the document's one central-control cache, refreshed elsewhere.
        const auto tables = document.LockTaskServerCache();
        const auto& table = hqu->m_data->m_taskServers;
        auto found = table.find(result);
        if (found != table.end() && found->second) result = found->second->name;
    }
    DebugTrace("after translate ts name ", result);
    if (result.empty() || strcasecmp(result.c_str(), "127.0.0.1") == 0 ||
        strcasecmp(result.c_str(), "localhost") == 0)
        result = server;
    DebugTrace("finally, ts name ", result);
    return result;
}

int TranslateServerName(CHqUObject* hqu, std::string& name, std::string& label) {
    if (hqu == nullptr || !hqu->m_data) return 1;
    CNimbusData& data = *hqu->m_data;
    const std::string server = GetDataHost().GetServerAddress();
    auto named = data.m_taskServerIndex.find(name);
    if (named == data.m_taskServerIndex.end() && name == server)
        named = data.m_taskServerIndex.find("127.0.0.1");
    std::string key;
    if (named != data.m_taskServerIndex.end() && named->second != nullptr) {
        key = named->second->name;
    } else {
        key = name;
        label = name;
    }
    auto record = data.m_taskServers.find(key);
    if (record == data.m_taskServers.end() || !record->second) return 1;
    if (name != server) name = record->second->address;
    if (label.empty()) label = key;
    return record->second->flag4 ? 1 : 0;
}

std::string CHqDataDocoment::ResolveFixedTaskServer(std::string& result, const CString& id) {
    return ResolveTaskServer(*this, GetTaskServerCache(), result, id);
}

CHqUObject* CHqDataDocoment::GetTaskServerCache() { return GetHqUObject(); }
