// AbsoluteScheduleStore: the absolute-time schedules (task plans of type 1) in the server's tree,
// ZQ_INI `task\Schedule_<id>` (`id`, `type` 1, `label`, `Des`, `Day1` ... `Day7` in the stored
// day form), and the notices that follow a change:
//
// - every task server: "TASK:ADDNEW" (an add) or "TASK:UPDATE" (an edit, a delete) with the plan
//   id, pushed to "VEVID-ConfigTrack_<root>" for each root key of ZQSE but "Group" (any case);
// - the alert service, after an add or an edit: "UpdateDashBoard" (the integer 1) on "alertmq"
//   when ZQ_INI `Config` `DashSch` equals the plan id, or when that key cannot be opened.
//
// A new plan's number comes from `max` of `task` (missing: 0), but the key itself is the claim:
// it is appended exclusively and, when another console made that number meanwhile, the counter
// is read again and the next number tried (ClaimNumberedSubKey), so two consoles adding at once
// get two plans and neither overwrites the other. The counter then never goes back. Keys are
// reached through leased ZQ_INI handles, given back after every operation. One thread at a time
// per store; the store keeps nothing between calls but the server address.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/administration/abs_sch.h"

class AbsoluteScheduleStore {
public:
    enum class LoadResult {
        kLoaded,        // the plans read (possibly none)
        kNoTaskKey,     // `task` missing or unreachable: empty, nothing to tell
        kServerFailure  // ZQ_INI not leased or `task` not listed: logged; the page says 34624
    };
    enum class SaveResult {
        kSaved,
        kFailed,        // logged
        kKeyNotReached  // the plan's key was made but not opened: logged; its name is shown
    };
    enum class DeleteResult { kDeleted, kNotReached, kFailed };

    explicit AbsoluteScheduleStore(std::string server);

    // Every plan of type 1 below `task` (sub-keys whose name holds "Schedule_"), in the server's
    // order, its days in the shown form.
    LoadResult Load(std::vector<std::unique_ptr<CAbsSch>>& out) const;
    // Writes the record; a record with a negative id gets a new one first. `keyName` receives the
    // plan's key name ("Schedule_<id>") for the kKeyNotReached message.
    SaveResult Save(CAbsSch& record, std::string* keyName = nullptr) const;
    DeleteResult Delete(int id) const;

    // The notices after a change (results unchecked, as the servers acknowledge nothing).
    void NotifyTaskServers(const char* label, int id) const;
    void NotifyDashboardSchedule(int id) const;

    static constexpr const char* kAddedLabel = "TASK:ADDNEW";
    static constexpr const char* kUpdatedLabel = "TASK:UPDATE";

private:
    std::string m_server;
};
