// The statistics saver table: the monitor states fetched from the DB servers' dynamic tables,
// kept per DB server, and the fetch that fills it (one thread per DB server, all in parallel).
//
// Model. For each DB server a list of table-state records, one per table (scope) fetched; each
// record maps monitor ids to their state and task id codes to theirs. A fetch replaces a
// server's list as a whole; ClearStatServerMap empties the table.
//
// Threads and locks. BuildStatServerTable starts one fetch thread per DB server and returns
// once every one of them has ended (it waits on their completion, never by polling); each
// thread stores its list under the table's lock and then sets its done flag, also when its
// fetch failed. Lookups run after the build has returned, on the thread that built the table
// (the document serialises whole refreshes, see CDocumentStates), and read without the lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// The states of one dynamic table scope as one DB server answered them.
struct TableStateRecord {
    std::string m_strTable;
    // Task id code -> state.
    std::unordered_map<std::uint32_t, std::int32_t> m_byCode;
    // Monitor id -> state.
    std::unordered_map<std::string, std::int32_t> m_byId;
};
using TableStateList = std::list<TableStateRecord>;

class CStatServerTable {
public:
    CStatServerTable() = default;
    CStatServerTable(const CStatServerTable&) = delete;
    CStatServerTable& operator=(const CStatServerTable&) = delete;

    // The done flags of the last build, one per DB server name in the order given (0 while its
    // fetch runs, 1 once it ended or was skipped).
    std::unique_ptr<std::atomic<int>[]> m_pDoneFlags;
    std::size_t m_nDoneFlags = 0;
    // Guards m_servers while fetch threads store into it.
    std::mutex m_lock;
    // DB server name -> its records.
    std::map<std::string, TableStateList> m_servers;
};

// What a build needs of the console: the console's server (HqU and web service) and whether the
// installation has a single data server.
struct StatFetchSettings {
    std::string m_strServerAddress;
    int m_nWebPort = 8121;
    bool m_bSingleDataServer = false;
};

// Fetches the states of every named DB server (tables: the scope names, e.g. the user's root
// ids) into the table and returns when every fetch has ended. A DB server the HqU does not know
// or reports not alive is skipped at once. A server registered at 127.0.0.1 or localhost is
// reached at the console's server address. Failures are not reported: a server whose database
// cannot be opened ends with no list.
void BuildStatServerTable(CStatServerTable& table, const std::list<std::string>& servers,
                          const StatFetchSettings& settings, const std::list<std::string>& tables);

// The state of monitor `id` on DB server `server`: its records in order, each asked by id first
// and then by the id's task id code. False when the server has no list or no record holds it.
bool FindStatServerTask(const CStatServerTable& table, const std::string& id,
                        const std::string& server, int& state);

// Frees every list of the table and empties it.
void ClearStatServerMap(CStatServerTable& table);

// The rule that turns a monitor id into the task id code the task servers write into the
// dynamic tables: the IdCoder's GetTaskIDCode unless replaced (tests); lookups by code are made
// only while one is set (null: by id only).
using TaskIdCoder = std::uint32_t (*)(const char* id);
void SetTaskIdCoder(TaskIdCoder coder);
