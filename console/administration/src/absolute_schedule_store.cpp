/*
 * Keeps absolute-time task plans as numbered keys under "task" in ZQ_INI and turns them into
 * records and back. Loading, saving and deleting each lease a key handle for the one call and move
 * it from key to key with ReopenSubKey, so a property call acts on the key opened last and the
 * order of the steps matters. The two notify methods are separate: saving and deleting do not call
 * them, so the caller announces a change itself.
 */
#include "console/administration/absolute_schedule_store.h"

#include <list>
#include <utility>

#include "console/administration/schedule_day_texts.h"
#include "console/core/key_counter.h"
#include "console/data/console_helpers.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr const char* kAbsoluteIni = "ZQ_INI";
constexpr const char* kAbsoluteParent = "task";
constexpr const char* kAbsolutePrefix = "Schedule_";
constexpr int kAbsolutePlanType = 1;
constexpr unsigned kAbsolutePathMode = 8;
constexpr int kAbsoluteKeyExists = 16;

// Days count from 0 in the record but from 1 in the store: d = 0 gives "Day1". Load and Save both
// take the name from here, so they stay in step.
std::string AbsoluteDayName(int d) { return "Day" + std::to_string(d + 1); }

std::string AbsoluteKeyName(int id) { return kAbsolutePrefix + std::to_string(id); }

std::string AbsoluteKeyPath(int id) {
    return std::string(kAbsoluteParent) + "\\" + AbsoluteKeyName(id);
}

}  // namespace

AbsoluteScheduleStore::AbsoluteScheduleStore(std::string server) : m_server(std::move(server)) {}

AbsoluteScheduleStore::LoadResult AbsoluteScheduleStore::Load(
    std::vector<std::unique_ptr<CAbsSch>>& out) const {
    // Emptying the list destroys the records it held, so raw pointers to them are dead from here
    // on, even when the load then fails.
    out.clear();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, kAbsoluteIni, m_server) != 1) {
        LogDatalaneError(kKeyConnectionFailed);
        return LoadResult::kServerFailure;
    }
    if (ReopenSubKey(lease.Key(), kAbsoluteParent, kAbsolutePathMode) != kKeyOk)
        return LoadResult::kNoTaskKey;
    // The names are collected before the loop because the loop moves this same handle onto each
    // plan's key.
    std::list<std::string> names;
    const int listed = SelectSubKeys(lease.Key(), names);
    if (listed != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(listed));
        return LoadResult::kServerFailure;
    }
    for (const std::string& name : names) {
        if (name.find(kAbsolutePrefix) == std::string::npos) continue;
        if (ReopenSubKey(lease.Key(), std::string(kAbsoluteParent) + "\\" + name,
                         kAbsolutePathMode) != kKeyOk)
            continue;
        // A key without "type" reads as -1 and is passed over like a plan of another type.
        if (GetKeyPropertyInt("type", -1, lease.Key()) != kAbsolutePlanType) continue;
        auto record = std::make_unique<CAbsSch>();
        record->m_strLabel = GetKeyPropertyString("label", "", lease.Key());
        record->m_strDes = GetKeyPropertyString("Des", "", lease.Key());
        record->m_nId = GetKeyPropertyInt("id", -1, lease.Key());
        for (int d = 0; d < CAbsSch::kDays; ++d)
            record->m_strDay[d] =
                StoredDayToDisplay(GetKeyPropertyString(AbsoluteDayName(d), "", lease.Key()));
        out.push_back(std::move(record));
    }
    return LoadResult::kLoaded;
}

AbsoluteScheduleStore::SaveResult AbsoluteScheduleStore::Save(CAbsSch& record,
                                                              std::string* keyName) const {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, kAbsoluteIni, m_server) != 1) {
        LogDatalaneError(kKeyConnectionFailed);
        return SaveResult::kFailed;
    }
    const int opened = ReopenSubKey(lease.Key(), kAbsoluteParent, kAbsolutePathMode);
    if (opened != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(opened));
        return SaveResult::kFailed;
    }
    // A negative id marks a record that has no key yet; any other id is written back under its own
    // number.
    int id = record.m_nId;
    if (id < 0) {
        // The counter "max" is a property of "task", so the number has to be claimed while the
        // handle still stands there.
        KeyCounter counter;
        counter.property = "max";
        counter.form = CounterForm::kLastGiven;
        counter.missing = 0;
        counter.name = &AbsoluteKeyName;
        const CounterClaim claim = ClaimNumberedSubKey(lease.Key(), counter);
        if (claim.status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(claim.status));
            return SaveResult::kFailed;
        }
        id = claim.number;
    } else {
        // A key that already exists counts as success, which is the normal case for an edit. If
        // the key has gone meanwhile, it is made again under the same number.
        std::string name = AbsoluteKeyName(id);
        const int made = AppendSubKey(lease.Key(), name);
        if (made != kKeyOk && made != kAbsoluteKeyExists) {
            LogDatalaneError(static_cast<unsigned>(made));
            return SaveResult::kFailed;
        }
    }
    // Set before the key is opened, so the caller has the name even with kKeyNotReached; the
    // earlier failures leave it untouched.
    if (keyName != nullptr) *keyName = AbsoluteKeyName(id);
    const int reached = ReopenSubKey(lease.Key(), AbsoluteKeyPath(id), kAbsolutePathMode);
    if (reached != kKeyOk) {
        LogDatalaneError(static_cast<unsigned>(reached));
        return SaveResult::kKeyNotReached;
    }
    // The record takes its number once its key exists: a failed write below keeps the key, and
    // saving again writes into it instead of claiming another.
    record.m_nId = id;
    // The first failed write stops the rest, and what was written before it stays in the key.
    bool written = PutKeyPropertyInt("id", id, lease.Key()) &&
                   PutKeyPropertyInt("type", kAbsolutePlanType, lease.Key()) &&
                   PutKeyPropertyString("label", record.m_strLabel, lease.Key()) &&
                   PutKeyPropertyString("Des", record.m_strDes, lease.Key());
    for (int d = 0; written && d < CAbsSch::kDays; ++d)
        written = PutKeyPropertyString(AbsoluteDayName(d), DisplayDayToStored(record.m_strDay[d]),
                                       lease.Key());
    if (!written) {
        LogDatalaneError(kKeyConnectionFailed);
        return SaveResult::kFailed;
    }
    return SaveResult::kSaved;
}

// kNotReached covers both a missing connection and a plan key that cannot be opened; kFailed means
// the key was opened but not removed.
AbsoluteScheduleStore::DeleteResult AbsoluteScheduleStore::Delete(int id) const {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, kAbsoluteIni, m_server) != 1 ||
        ReopenSubKey(lease.Key(), AbsoluteKeyPath(id), kAbsolutePathMode) != kKeyOk)
        return DeleteResult::kNotReached;
    return DeleteKeyHandle(lease.Key(), "", "") ? DeleteResult::kDeleted : DeleteResult::kFailed;
}

void AbsoluteScheduleStore::NotifyTaskServers(const char* label, int id) const {
    std::list<std::string> roots;
    ListGroupKeys(roots, "", m_server);
    for (const std::string& root : roots)
        PushQueueTextEx(MakeConfigTrackName(root), label, std::to_string(id), m_server);
}

// Sends only when the plan is the dashboard's, or when Config cannot be opened to tell. With
// DashSch 5, id 5 sends and id 7 returns early; a missing DashSch reads as -1 and matches no
// stored number.
void AbsoluteScheduleStore::NotifyDashboardSchedule(int id) const {
    void* config = reinterpret_cast<void*>(-1);
    const bool opened = OpenDatalaneKey(m_server, kAbsoluteIni, "Config", config, 8) == kKeyOk;
    const int dashboard = opened ? GetKeyPropertyInt("DashSch", -1, config) : -1;
    CloseCTHandle(config);
    if (opened && dashboard != id) return;
    void* queue = reinterpret_cast<void*>(-1);
    if (OpenMQ(m_server, "alertmq", "", queue, 1, 4) != 1) {
        CloseZQHandle(queue);
        return;
    }
    // The message body is just the number 1; the plan's id is not sent.
    vorn::VariableData one;
    one.SetInt(1);
    PushMQMessage(queue, one, "UpdateDashBoard", 1);
    CloseZQHandle(queue);
}
