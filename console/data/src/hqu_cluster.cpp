#include "console/data/hqu_cluster.h"

#include <exception>

CNimbusData::~CNimbusData() { Empty(); }

void CNimbusData::EmptyTaskServers() {
    m_taskServers.clear();
    m_taskServerIndex.clear();
    if (m_taskServerList) {
        FreeTSInfoList(m_taskServerList);
        m_taskServerList = nullptr;
    }
}

void CNimbusData::Empty() {
    m_dbServers.clear();
    EmptyTaskServers();
}

void CNimbusData::LoadTaskServers(const std::string& address) {
    TSInfoList* list = nullptr;
    if (GetTaskServerListEx(address.c_str(), &list) != 0 && !list) return;
    m_taskServerList = list;
    for (TSInfoList* node = list; node; node = node->next) {
        m_taskServerIndex[node->label] = node;
        auto info = std::make_unique<TSInfo>();
        QueryTSInfo(address.c_str(), node->name.c_str(), *info);
        m_taskServers[node->name] = std::move(info);
    }
}

std::int32_t CNimbusData::Refresh(const std::string& address) {
    // A second refresh starts from nothing: records and the list of the first one would
    // otherwise be overwritten (and leaked) or kept for servers that are gone.
    Empty();
    m_strAddress = address;
    QueryOverall(address.c_str(), m_overall);
    std::list<std::string> names;
    int code = GetDBServerList(address.c_str(), names);
    if (code != 0) return code;
    for (const std::string& name : names) {
        auto info = std::make_unique<DBSInfo>();
        if (QueryDBSInfo(address.c_str(), name.c_str(), *info) == 0)
            m_dbServers[name] = std::move(info);
    }
    LoadTaskServers(address);
    return 0;
}

std::int32_t CNimbusData::LoadOverall(CNimbusControl* control, CNimbusData* data) {
    if (!data) return 0;
    const std::string address = control ? control->m_strAddress : data->m_strAddress;
    try {
        QueryOverall(address.c_str(), data->m_overall);
        data->EmptyTaskServers();
        data->LoadTaskServers(address);
        for (auto& [name, info] : data->m_dbServers)
            QueryDBSInfo(address.c_str(), name.c_str(), *info);
    } catch (const std::exception&) {
        // A failed allocation leaves what was loaded so far; the caller refreshes again later.
    }
    return 1;
}

CHqUObject::CHqUObject()
    : m_control(std::make_unique<CNimbusControl>()), m_data(std::make_unique<CNimbusData>()) {}

CHqUObject::~CHqUObject() = default;

std::int32_t CHqUObject::Refresh(const std::string& address) {
    std::int32_t code = m_data->Refresh(address);
    m_control->m_strAddress = address;
    return code;
}

std::int32_t StartTaskServerCmd(CNimbusControl& control, const std::string& name) {
    return StartTaskServer(control.m_strAddress.c_str(), name.c_str()) == 0 ? 1 : 0;
}

std::int32_t StopTaskServerCmd(CNimbusControl& control, const std::string& name) {
    return StopTaskServer(control.m_strAddress.c_str(), name.c_str()) == 0 ? 1 : 0;
}

std::int32_t QueryTaskServerInfo(CNimbusControl& control, TSInfo& info) {
    return QueryTSInfo(control.m_strAddress.c_str(), info.name.c_str(), info) == 0 ? 1 : 0;
}

std::int32_t QueryDevicesOfTaskServer(CNimbusControl& control, const std::string& deviceId,
                                      std::string& taskServer) {
    return QueryWhereDevInTS(control.m_strAddress.c_str(), deviceId.c_str(), taskServer) == 0 ? 1
                                                                                              : 0;
}

std::int32_t QueryAllDevicesOfTaskServer(CNimbusControl& control, const std::string& name,
                                         std::list<std::string>& devices) {
    return QueryAllDevInTS(control.m_strAddress.c_str(), name.c_str(), devices) == 0 ? 1 : 0;
}
