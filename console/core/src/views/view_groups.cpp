/*
 * Stores manage and monitor view groups as numbered sub-keys of two root keys, with a group's
 * settings as properties and its members as sub-keys of its own. The load functions walk a root
 * with the caller's handle and leave it wherever the walk ended. The add, save and delete
 * functions open a handle of their own and close it before returning. Adding goes through
 * AddGroup, which claims a number and then runs the caller's writer at the new key; the other
 * writers go to an existing group by its zqId.
 */
#include "console/core/view_groups.h"

#include "console/core/key_counter.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "sub_key_sync.h"

namespace {

const char kManageRoot[] = "ManageView";
const char kMonitorRoot[] = "MonitorView";

// Used both for building paths and, through GroupCounter, for naming claimed keys, so the two must
// stay one function. Id 7 under ManageView gives the path ManageView\View7.
std::string GroupViewName(int n) { return "View" + std::to_string(n); }
std::string GroupPath(const char* root, int id) {
    return std::string(root) + "\\" + GroupViewName(id);
}

// Moves the leased handle to `root`, reopening it when the connection was lost.
int ReachRoot(void*& key, const std::string& server, const char* root) {
    return MoveKey(key, root, server);
}

// A handle of the call's own at `root`; the root is made (with its counter at 0) when missing.
// Two consoles making it at once both end up at the one root.
int OpenOrMakeRoot(const std::string& server, const char* root, void*& key) {
    int status = OpenDatalaneKey(server, "ZQ_INI", root, key, 8);
    // Success leaves here too. Whatever the status, closing key is left to the caller.
    if (status != kKeyMissing) return status;
    CloseCTHandle(key);
    status = OpenDatalaneKey(server, "ZQ_INI", "", key, 8);
    if (status != kKeyOk) return status;
    std::string name = root;
    int made = AppendSubKey(key, name);
    if (made != kKeyOk && made != kKeyExistsStatus) return made;
    status = MoveKey(key, root, server);
    // Only the console whose append made the root writes the 0; one that met kKeyExistsStatus must
    // not reset a counter that may already have given out numbers.
    if (status == kKeyOk && made == kKeyOk) PutKeyPropertyInt("zqMaxId", 0, key);
    return status;
}

// Counts in the root's zqMaxId, the property that OpenOrMakeRoot starts at 0.
KeyCounter GroupCounter() {
    return KeyCounter{"zqMaxId", CounterForm::kLastGiven, -1, &GroupViewName};
}

bool WriteOptionsAt(void*& key, const ViewGroupData& group) {
    bool ok = PutKeyPropertyInt("zqShowType", group.zqShowType, key);
    // The call stands before "&& ok" so that a failed write does not keep the later properties
    // from being written; the result is still false if one of them failed.
    ok = PutKeyPropertyInt("zqShowNoEach", group.zqShowNoEach, key) && ok;
    ok = PutKeyPropertyInt("zqShowStr", group.zqShowStr, key) && ok;
    ok = PutKeyPropertyString("zqShowStateOrder", group.zqShowStateOrder, key) && ok;
    return ok;
}

bool WriteIdAndLabel(void*& key, int id, const std::string& label) {
    bool ok = PutKeyPropertyInt("zqId", id, key);
    return PutKeyPropertyString("zqLable", label, key) && ok;
}

}  // namespace

// The list owns its groups: a pointer left in it must not be deleted elsewhere, or it is freed
// twice here.
ManageViewList::~ManageViewList() {
    for (ViewGroupData* group : *this) delete group;
}

MonitorViewList::~MonitorViewList() {
    for (MonitorGroupData* group : *this) delete group;
}

// Appends to whatever the list already holds. The result is false only when the root cannot be
// reached; if a group cannot be reached, the walk stops and the groups read so far stay in the
// list.
bool LoadManageViews(ManageViewList& list, const std::string& server, void*& key) {
    if (ReachRoot(key, server, kManageRoot) != kKeyOk) return false;
    std::list<std::string> names;
    SelectSubKeys(key, names);
    for (const std::string& name : names) {
        // The path is given from the root, so the move does not depend on the group where the
        // previous round left the handle.
        if (MoveKey(key, std::string(kManageRoot) + "\\" + name, server) != kKeyOk) break;
        auto* group = new ViewGroupData;
        PropertyList properties;
        SelectKeyPropertys(key, properties);
        group->zqShowType = FindPropertyInt(properties, "zqShowType", -1);
        group->zqShowStr = FindPropertyInt(properties, "zqShowStr", -1);
        group->zqShowNoEach = FindPropertyInt(properties, "zqShowNoEach", 0);
        group->zqLable = FindPropertyString(properties, "zqLable", "");
        group->zqId = FindPropertyInt(properties, "zqId", -1);
        group->zqShowStateOrder = FindPropertyString(properties, "zqShowStateOrder", "");
        // The handle still stands at the group, so this lists the group's members.
        SelectSubKeys(key, group->members);
        list.push_back(group);
    }
    return true;
}

// Stricter than LoadManageViews: a failed listing or move gives false. Groups appended before the
// failure stay in the list and are freed with it.
bool LoadMonitorViews(MonitorViewList& list, const std::string& server, void*& key) {
    if (ReachRoot(key, server, kMonitorRoot) != kKeyOk) return false;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return false;
    for (const std::string& name : names) {
        if (MoveKey(key, std::string(kMonitorRoot) + "\\" + name, server) != kKeyOk) return false;
        auto* group = new MonitorGroupData;
        PropertyList properties;
        SelectKeyPropertys(key, properties);
        group->zqId = FindPropertyInt(properties, "zqId", -1);
        group->zqLable = FindPropertyString(properties, "zqLable", "");
        SelectSubKeys(key, group->members);
        list.push_back(group);
    }
    return true;
}

namespace {

// Claims View<n> below `root` and writes what the caller gives; the handle is the call's own.
template <typename Write>
bool AddGroup(const std::string& server, const char* root, std::int32_t& id, Write write) {
    void* key = NoKeyHandle();
    bool ok = false;
    if (OpenOrMakeRoot(server, root, key) == kKeyOk) {
        CounterClaim claim = ClaimNumberedSubKey(key, GroupCounter());
        if (claim.status == kKeyOk) {
            // Must be set before write runs: id refers to the zqId of the caller's group, which
            // the writer stores through WriteIdAndLabel. It keeps the new number even when a later
            // step fails.
            id = claim.number;
            std::string path = GroupPath(root, id);
            // The writer runs only with the handle at path, as RewriteMemberKeys requires.
            ok = MoveKey(key, path, server) == kKeyOk && write(key, path);
        }
    }
    // Reached on failure as well, since OpenOrMakeRoot leaves its handle open.
    CloseCTHandle(key);
    return ok;
}

// Opens a handle at `root` and moves it to the group; false (handle closed) when either fails.
bool ReachGroup(const std::string& server, const char* root, int id, void*& key) {
    if (OpenDatalaneKey(server, "ZQ_INI", root, key, 8) != kKeyOk ||
        MoveKey(key, GroupPath(root, id), server) != kKeyOk) {
        CloseCTHandle(key);
        return false;
    }
    return true;
}

}  // namespace

bool AddManageView(const std::string& server, ViewGroupData& group) {
    return AddGroup(server, kManageRoot, group.zqId, [&](void*& key, const std::string& path) {
        // group.zqId already holds the claimed number here, because AddGroup received it by
        // reference.
        bool ok = WriteOptionsAt(key, group);
        ok = WriteIdAndLabel(key, group.zqId, group.zqLable) && ok;
        // Members are written even when a property failed, and the failure still shows in the
        // result.
        return RewriteMemberKeys(key, path, group.members, server) && ok;
    });
}

bool WriteManageViewOptions(const std::string& server, ViewGroupData& group) {
    void* key = NoKeyHandle();
    if (!ReachGroup(server, kManageRoot, group.zqId, key)) return false;
    // Touches the four display options alone; id, label and members stay as stored.
    bool ok = WriteOptionsAt(key, group);
    CloseCTHandle(key);
    return ok;
}

bool SaveManageView(const std::string& server, ViewGroupData& group) {
    void* key = NoKeyHandle();
    if (!ReachGroup(server, kManageRoot, group.zqId, key)) return false;
    WriteOptionsAt(key, group);
    bool ok = WriteIdAndLabel(key, group.zqId, group.zqLable);
    // The handle has not moved since ReachGroup, so it stands at the path passed here.
    ok = RewriteMemberKeys(key, GroupPath(kManageRoot, group.zqId), group.members, server) && ok;
    CloseCTHandle(key);
    return ok;
}

// Deletes the stored key; the group object remains the caller's, unlike in DeleteMonitorView.
bool DeleteManageView(const std::string& server, ViewGroupData& group) {
    void* key = NoKeyHandle();
    if (!ReachGroup(server, kManageRoot, group.zqId, key)) return false;
    bool ok = DeleteKey(key) == kKeyOk;
    CloseCTHandle(key);
    return ok;
}

bool AddMonitorView(const std::string& server, MonitorGroupData& group) {
    return AddGroup(server, kMonitorRoot, group.zqId, [&](void*& key, const std::string& path) {
        bool ok = WriteIdAndLabel(key, group.zqId, group.zqLable);
        return RewriteMemberKeys(key, path, group.members, server) && ok;
    });
}

bool SaveMonitorView(const std::string& server, MonitorGroupData& group) {
    void* key = NoKeyHandle();
    if (!ReachGroup(server, kMonitorRoot, group.zqId, key)) return false;
    bool ok = WriteIdAndLabel(key, group.zqId, group.zqLable);
    ok = RewriteMemberKeys(key, GroupPath(kMonitorRoot, group.zqId), group.members, server) && ok;
    CloseCTHandle(key);
    return ok;
}

// Once the root has opened, group is freed whether or not its key could be reached and deleted, so
// false does not mean the object still exists. If the root cannot be opened, the object is left
// alone.
bool DeleteMonitorView(const std::string& server, MonitorGroupData* group) {
    if (group == nullptr) return false;
    void* key = NoKeyHandle();
    if (OpenDatalaneKey(server, "ZQ_INI", kMonitorRoot, key, 8) != kKeyOk) {
        CloseCTHandle(key);
        return false;
    }
    bool found = MoveKey(key, GroupPath(kMonitorRoot, group->zqId), server) == kKeyOk;
    if (found) found = DeleteKey(key) == kKeyOk;
    delete group;
    CloseCTHandle(key);
    return found;
}
