#include "console/netconfig/net_config_job_model.h"

#include <algorithm>
#include <exception>
#include <list>

#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/constant_tables.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr int kJobKeyMode = 8;

std::string JobPath(const NetConfigJob& job) { return GetNetConfigJobKey() + "\\" + job.KeyName(); }

std::string JobKeyName(int number) { return "job" + std::to_string(number); }

}  // namespace

NetConfigJobModel::NetConfigJobModel() { accessor_.mainKey = "ZQ_INI"; }

void NetConfigJobModel::Lend(void*& key) {
    accessor_.keyHandle = &key;
    accessor_.mainKey = "ZQ_INI";
    accessor_.pathMode = kJobKeyMode;
}

std::int32_t NetConfigJobModel::ServerMaxId() {
    std::int32_t value = 0;
    const std::string folder = GetNetConfigJobKey();
    return accessor_.ReadMaxId(value, &folder) ? value : 0;
}

bool NetConfigJobModel::LoadAll(void*& key, const std::string& server) {
    Lend(key);
    accessor_.serverAddress = server;
    const std::string folder = GetNetConfigJobKey();
    accessor_.keyPath = folder;
    bool loaded = accessor_.Open();
    std::list<std::string> names;
    if (loaded) {
        accessor_.lastResult = SelectSubKeys(key, names);
        loaded = accessor_.lastResult == kKeyOk;
    }
    if (loaded) {
        maxId_ = ServerMaxId();
        for (const std::string& name : names) {
            PropertyList properties;
            const std::string path = folder + "\\" + name;
            if (!accessor_.SelectProperties(properties, &path)) continue;
            auto job = std::make_unique<NetConfigJob>();
            try {
                NetConfigJob::ReadProperties(properties, *job);
            } catch (const std::exception&) {
                loaded = false;
                break;
            }
            jobs_.push_back(std::move(job));
        }
    }
    accessor_.keyHandle = nullptr;
    return loaded;
}

bool NetConfigJobModel::AddJob(std::unique_ptr<NetConfigJob>& job, void*& key) {
    if (!job) return false;
    Lend(key);
    const std::string folder = GetNetConfigJobKey();
    if (maxId_ == -1) maxId_ = ServerMaxId();
    // A number this console used up in a failed add stays used: the counter is raised to it
    // before the claim reads it.
    std::int32_t stored = 0;
    const bool counterRead = accessor_.ReadMaxId(stored, &folder);
    if (counterRead ? stored < maxId_ : maxId_ > 0) accessor_.WriteMaxId(maxId_, &folder);
    const std::int32_t floor = std::max(maxId_, counterRead ? stored : 0);

    const KeyCounter counter{"nMax", CounterForm::kLastGiven, 0, &JobKeyName};
    const CounterClaim claim = accessor_.ClaimSubKey(counter, &folder);
    if (claim.status != kKeyOk || claim.number < 1) {
        if (floor < INT32_MAX) maxId_ = floor + 1;
        accessor_.keyHandle = nullptr;
        return false;
    }
    maxId_ = std::max(maxId_, claim.number);
    job->nId = claim.number;
    PropertyList properties = NetConfigJob::WriteProperties(*job);
    // The number is the last property of a new job's key.
    properties.remove_if([](const auto& pair) { return pair.first == "nId"; });
    vorn::VariableData id;
    id.SetInt(job->nId);
    properties.emplace_back("nId", std::move(id));
    const std::string path = JobPath(*job);
    if (!accessor_.AppendProperties(properties, &path)) {
        // A half-written job would stop every later load at its missing properties.
        const int status = accessor_.lastResult;
        accessor_.DeleteCurrentKey(&path);
        accessor_.lastResult = status;
        job->nId = -1;
        accessor_.keyHandle = nullptr;
        return false;
    }
    jobs_.push_back(std::move(job));
    accessor_.keyHandle = nullptr;
    return true;
}

bool NetConfigJobModel::UpdateJob(const NetConfigJob& job, void*& key) {
    if (job.nId < 1) return false;
    Lend(key);
    PropertyList properties = NetConfigJob::WriteProperties(job);
    const std::string path = JobPath(job);
    bool written = accessor_.EditProperties(properties, &path);
    if (written) {
        // Run times past the job's count would come back if the count grew again.
        PropertyList stored;
        written = accessor_.SelectProperties(stored, &path);
        std::vector<std::string> surplus;
        for (const auto& [name, value] : stored) {
            if (IsRunTimeName(name) && job.times.find(name) == job.times.end())
                surplus.push_back(name);
        }
        if (written && !surplus.empty()) written = accessor_.DeleteProperties(surplus, &path);
    }
    accessor_.keyHandle = nullptr;
    if (!written) return false;
    NetConfigJob* own = FindJob(job.nId);
    if (own != nullptr && own != &job) *own = job;
    return true;
}

bool NetConfigJobModel::DeleteJob(void*& key, NetConfigJob* job) {
    if (job == nullptr || job->nId < 1) return false;
    Lend(key);
    const std::string path = JobPath(*job);
    const bool deleted = accessor_.DeleteCurrentKey(&path);
    accessor_.keyHandle = nullptr;
    if (!deleted) return false;
    std::erase_if(jobs_, [job](const auto& owned) { return owned.get() == job; });
    return true;
}

NetConfigJob* NetConfigJobModel::FindJob(std::int32_t id) const {
    for (const auto& job : jobs_)
        if (job->nId == id) return job.get();
    return nullptr;
}

NetConfigJobModel* CreateNetJobModel(CHqDataDocoment& document) {
    return document.GetDocumentSlot<NetConfigJobModel>();
}

void RegisterNetJobModelSlot() {
    // The job list page loads the model itself, at its first refresh while it shows no job.
    DocumentSlotType<NetConfigJobModel> jobs;
    jobs.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(jobs));
}
