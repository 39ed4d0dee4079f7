// The HqU's registry: task servers, DB servers, device servers, where devices run, task plans
// and concurrency records. Held in memory and written through to the data server's tree of keys
// under the main key "HQU" (layout in README.md), from where Load reads it back.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standins::hqu {

struct TaskServer {
    std::string label, address, text4, text5;
    int32_t number[5] = {};  // as registered; number[0] is the server type of command 281
    double value1 = 0;
    bool flag1 = false, flag2 = false, flag3 = false;
    bool running = false;   // started (100) / stopped (99); a registration starts it
    int64_t last_seen = 0;  // seconds since 1970: the last registration or heartbeat
    uint32_t counter = 0;   // the last heartbeat counter
};

struct DBServer {
    std::string label, address;
    int32_t number1 = 0, number2 = 0;
    bool flag1 = false;
    int64_t last_seen = 0;
};

struct DeviceServer {
    std::string text2, text3;
    int32_t number1 = 0, number2 = 0;
    bool flag1 = false;
    std::string db_server;  // the DB server it is assigned to
    std::string address;    // the peer address it registered from (nameless heartbeats)
    int64_t last_seen = 0;
    uint32_t counter = 0;
};

struct PlanDay {
    bool enabled = false;
    std::vector<std::array<uint8_t, 6>> ranges;  // from hour, from minute, to hour, to minute, 0, 0
};

struct Plan {
    std::string text2;
    uint8_t flag = 0;
    int64_t value = 0;
    PlanDay days[7];
};

struct Registry {
    std::map<std::string, TaskServer> task_servers;
    std::map<std::string, DBServer> db_servers;
    std::map<std::string, DeviceServer> device_servers;
    std::map<std::string, std::string> placement;  // device id -> task-server name
    std::map<std::string, Plan> plans;
    std::map<std::string, int32_t> concurrent;  // record name -> number

    bool empty() const { return task_servers.empty() && db_servers.empty(); }
};

// A plan day in its stored text form: "on 08:00-12:00,13:00-18:00" or "off" (ranges may follow
// "off" too). False for anything else.
bool ParsePlanDay(const std::string& text, PlanDay* day);
std::string FormatPlanDay(const PlanDay& day);

// Writes and reads the registry in the tree of keys through the Datalane client. Every call
// opens its own handles and closes them; a failure leaves the in-memory registry to the caller.
class TreeStore {
public:
    explicit TreeStore(std::string host) : host_(std::move(host)) {}

    bool Load(Registry* registry, std::string* error);

    bool SaveTaskServer(const std::string& name, const TaskServer& ts);
    bool SaveDBServer(const std::string& name, const DBServer& dbs);
    bool SaveDeviceServer(const std::string& name, const DeviceServer& ds);
    // A heartbeat: only the last-seen time and the counter of an existing record ("TS" or "DS").
    bool SaveSeen(const std::string& group, const std::string& name, int64_t last_seen,
                  uint32_t counter);
    bool SavePlan(const std::string& name, const Plan& plan);
    bool SaveConcurrent(const std::string& name, int32_t number);
    bool SavePlacement(const std::string& device, const std::string& ts);
    bool RemovePlacement(const std::string& device);
    // Removes the key of one record: group is "TS", "DBS", "DS", "Plan" or "Concurrent".
    bool RemoveRecord(const std::string& group, const std::string& name);
    bool RenameRecord(const std::string& group, const std::string& from, const std::string& to);

private:
    bool OpenRecord(const std::string& group, const std::string& name, bool create, void*& key);
    bool EnsureGroup(const std::string& group);
    std::string host_;
};

}  // namespace standins::hqu
