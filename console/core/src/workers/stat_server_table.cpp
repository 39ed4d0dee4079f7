#include "console/core/stat_server_table.h"

#include <strings.h>

#include <vector>

#include "console/data/record_queries.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "idcoder/idcoder.h"
#include "platform/threads.h"

namespace {

std::atomic<TaskIdCoder> g_taskIdCoder{&GetTaskIDCode};

bool IsLoopbackName(const std::string& address) {
    return address == "127.0.0.1" || strcasecmp(address.c_str(), "localhost") == 0;
}

// One DB server's fetch.
struct StatFetchArgument {
    std::size_t index = 0;
    const std::list<std::string>* tables = nullptr;
    std::string address;
    std::string name;
    CStatServerTable* table = nullptr;
    const StatFetchSettings* settings = nullptr;
};

// Through the console's web service, which asks the DB server for us.
TableStateList FetchThroughWebService(const StatFetchArgument& arg) {
    TableStateList list;
    for (const std::string& name : *arg.tables) {
        TableStateRecord record;
        record.m_strTable = name;
        std::unordered_map<std::string, std::int32_t> names;
        std::unordered_map<std::int32_t, std::int32_t> ids;
        GetAllDynThHqU(arg.settings->m_strServerAddress, arg.settings->m_nWebPort, arg.address,
                       name, names, ids, true);
        record.m_byId.insert(names.begin(), names.end());
        for (const auto& [code, state] : ids)
            record.m_byCode.emplace(static_cast<std::uint32_t>(code), state);
        list.push_back(std::move(record));
    }
    return list;
}

// Straight from the DB server's record database; false when it cannot be opened.
bool FetchFromDatabase(const StatFetchArgument& arg, TableStateList& list) {
    void* db = nullptr;
    if (OpenDB(arg.address, "zqdb", "", "", db, 1) != 1) {
        CloseDBHandle(db);
        return false;
    }
    for (const std::string& name : *arg.tables) {
        TableStateRecord record;
        record.m_strTable = name;
        std::unordered_map<unsigned int, unsigned char> byNumber;
        std::unordered_map<std::string, unsigned char> byName;
        GetAllDYNTableState(db, name, byNumber, byName, true);
        for (const auto& [id, state] : byName) record.m_byId.emplace(id, state);
        for (const auto& [code, state] : byNumber) record.m_byCode.emplace(code, state);
        list.push_back(std::move(record));
    }
    CloseDBHandle(db);
    return true;
}

void StatFetchThread(const StatFetchArgument& arg) {
    try {
        TableStateList list;
        bool stored = true;
        if (arg.settings->m_bSingleDataServer && arg.address != arg.settings->m_strServerAddress) {
            list = FetchThroughWebService(arg);
        } else {
            stored = FetchFromDatabase(arg, list);
        }
        if (stored) {
            std::lock_guard<std::mutex> lock(arg.table->m_lock);
            arg.table->m_servers[arg.name] = std::move(list);
        }
    } catch (...) {
        // A failed fetch stores nothing; the flag below still ends the wait for it.
    }
    arg.table->m_pDoneFlags[arg.index].store(1);
}

}  // namespace

void SetTaskIdCoder(TaskIdCoder coder) { g_taskIdCoder.store(coder); }

void BuildStatServerTable(CStatServerTable& table, const std::list<std::string>& servers,
                          const StatFetchSettings& settings, const std::list<std::string>& tables) {
    table.m_nDoneFlags = servers.size();
    table.m_pDoneFlags = std::make_unique<std::atomic<int>[]>(servers.size());
    for (std::size_t i = 0; i < servers.size(); ++i) table.m_pDoneFlags[i].store(0);

    std::vector<StatFetchArgument> args(servers.size());
    std::vector<tarvex::Thread> threads;
    threads.reserve(servers.size());
    std::size_t index = 0;
    for (const std::string& name : servers) {
        const std::size_t i = index++;
        DBSInfo info;
        std::string address;
        if (QueryDBSInfo(settings.m_strServerAddress.c_str(), name.c_str(), info) != 0 ||
            !info.flag1 ||
            QueryDBSAddressByName(settings.m_strServerAddress.c_str(), name.c_str(), address) !=
                0) {
            table.m_pDoneFlags[i].store(1);
            continue;
        }
        if (IsLoopbackName(address)) address = settings.m_strServerAddress;
        StatFetchArgument& arg = args[i];
        arg.index = i;
        arg.tables = &tables;
        arg.address = address;
        arg.name = name;
        arg.table = &table;
        arg.settings = &settings;
        try {
            threads.emplace_back([&arg] { StatFetchThread(arg); });
        } catch (...) {
            table.m_pDoneFlags[i].store(1);  // no thread to be had: skipped like a failure
        }
    }
    // Every fetch ends by itself (each call is bounded by its client's time-out).
    for (tarvex::Thread& thread : threads) thread.join();
}

bool FindStatServerTask(const CStatServerTable& table, const std::string& id,
                        const std::string& server, int& state) {
    auto it = table.m_servers.find(server);
    if (it == table.m_servers.end()) return false;
    const TaskIdCoder coder = g_taskIdCoder.load();
    bool coded = false;
    std::uint32_t code = 0;
    for (const TableStateRecord& record : it->second) {
        if (auto byId = record.m_byId.find(id); byId != record.m_byId.end()) {
            state = byId->second;
            return true;
        }
        if (coder == nullptr) continue;
        if (!coded) {
            code = coder(id.c_str());
            coded = true;
        }
        if (auto byCode = record.m_byCode.find(code); byCode != record.m_byCode.end()) {
            state = byCode->second;
            return true;
        }
    }
    return false;
}

void ClearStatServerMap(CStatServerTable& table) {
    std::lock_guard<std::mutex> lock(table.m_lock);
    table.m_servers.clear();
}
