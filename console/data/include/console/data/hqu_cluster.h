// The cluster one HqU controls, as the console caches and commands it: CNimbusData holds what the
// HqU reported (overall figures, task servers and DB servers), CNimbusControl sends commands to
// the HqU at its address, CHqUObject owns one of each. All exchanges go through Hubclient. The
// objects take no lock: one thread refreshes and reads one object at a time.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "hubclient/hubclient.h"

class CNimbusControl {
public:
    virtual ~CNimbusControl() = default;
    std::string m_strAddress;
};

class CNimbusData {
public:
    CNimbusData() = default;
    virtual ~CNimbusData();
    CNimbusData(const CNimbusData&) = delete;
    CNimbusData& operator=(const CNimbusData&) = delete;

    // Empties the cache, then: the overall figures, the DB servers (names, then one detail query
    // each: a failed one is left out), the task servers (the list, indexed by each node's label,
    // and one detail query per node stored under its name whatever it returned). 0, or the code
    // with which the DB-server list failed (the task servers are then not loaded).
    std::int32_t Refresh(const std::string& address);
    // 0 without a data object; else 1 after reloading the overall figures and the task servers
    // and re-asking the details of every DB server already cached, at the control's address.
    static std::int32_t LoadOverall(CNimbusControl* control, CNimbusData* data);
    // Releases every cached record and the task-server list.
    void Empty();

    HqUOverall m_overall;
    std::map<std::string, std::unique_ptr<TSInfo>> m_taskServers;  // by name
    std::map<std::string, std::unique_ptr<DBSInfo>> m_dbServers;   // by name
    std::map<std::string, TSInfoList*> m_taskServerIndex;          // list nodes by label
    std::string m_strAddress;
    TSInfoList* m_taskServerList = nullptr;

private:
    void EmptyTaskServers();
    void LoadTaskServers(const std::string& address);
};

class CHqUObject {
public:
    CHqUObject();
    virtual ~CHqUObject();
    // Refreshes the data, then keeps the address for the commands.
    std::int32_t Refresh(const std::string& address);

    std::unique_ptr<CNimbusControl> m_control;
    std::unique_ptr<CNimbusData> m_data;
};

// 1 when the HqU answers 0, else 0.
std::int32_t StartTaskServerCmd(CNimbusControl& control, const std::string& name);
std::int32_t StopTaskServerCmd(CNimbusControl& control, const std::string& name);
std::int32_t QueryTaskServerInfo(CNimbusControl& control, TSInfo& info);
std::int32_t QueryDevicesOfTaskServer(CNimbusControl& control, const std::string& deviceId,
                                      std::string& taskServer);
std::int32_t QueryAllDevicesOfTaskServer(CNimbusControl& control, const std::string& name,
                                         std::list<std::string>& devices);
