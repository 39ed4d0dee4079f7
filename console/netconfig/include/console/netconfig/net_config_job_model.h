// NetConfigJobModel: the console's backup jobs, one per console, kept as a document slot of the
// data document (CreateNetJobModel) from its first use until the console exits. It owns its
// jobs (load order, then the jobs added since); the job list page's rows point at them.
//
// Every operation takes an open ZQ_INI key handle the caller leased from the key pool for it,
// and leaves it open (at whichever key it stood last) for the caller to give back. Operations
// report success only; the page shows the messages. Numbers are handed out from the folder's
// "nMax" (the last number given): the job's key is the claim (appended exclusively, the next
// number tried when another console made it first), the counter follows it, and a number is
// never given twice, not even after a failed add. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_config_job.h"
#include "console/netconfig/tree_key_accessor.h"

class CHqDataDocoment;

class NetConfigJobModel {
public:
    NetConfigJobModel();

    // Appends every readable job of the folder to the list (it does not clear it) and sets the
    // accessor's server, main key and mode. A job key that cannot be opened or read is skipped;
    // a job whose properties are missing or mistyped ends the load with false, the jobs read
    // before it staying listed.
    bool LoadAll(void*& key, const std::string& server);
    // Gives `job` the next number, creates its key with every property and takes it into the
    // list (the model owns it from then on). On failure the job stays the caller's, its number
    // is used up, and no half-written key is left behind.
    bool AddJob(std::unique_ptr<NetConfigJob>& job, void*& key);
    // Writes every property of `job` to the key of its number: properties it gained are
    // appended, run times it no longer has are deleted. The model's own record of that number
    // (when `job` is a copy of it) takes the values only when the whole write succeeded.
    bool UpdateJob(const NetConfigJob& job, void*& key);
    // Deletes the job's key; on success the job leaves the list and is freed.
    bool DeleteJob(void*& key, NetConfigJob* job);

    const std::vector<std::unique_ptr<NetConfigJob>>& Jobs() const { return jobs_; }
    // The model's job of that number, or null.
    NetConfigJob* FindJob(std::int32_t id) const;
    const TreeKeyAccessor& Accessor() const { return accessor_; }
    // The cached "nMax": -1 while not read.
    std::int32_t CachedMaxId() const { return maxId_; }

private:
    void Lend(void*& key);
    std::int32_t ServerMaxId();

    std::vector<std::unique_ptr<NetConfigJob>> jobs_;
    TreeKeyAccessor accessor_;
    std::int32_t maxId_ = -1;
};

// The data document's job model, made on first use.
NetConfigJobModel* CreateNetJobModel(CHqDataDocoment& document);
// Registers the job model as a document slot (RegisterNetConfig does).
void RegisterNetJobModelSlot();
