/*
 * Holds one account, answers its permission questions and keeps it in the key store under USER.
 * Storage methods share one handle, m_hKey: OpenUserKey makes it usable, then each step moves it
 * to the path it needs, so no step may count on where the last one left it. Loading reads the
 * account's properties first, because the id among them names its entry in the relation key, which
 * lists its groups. Saving a new account claims an id before anything is written. Permission
 * checks use only the lists in memory, and the group keyed UG passes them all.
 */
#include "console/core/user.h"

#include <algorithm>

#include "console/core/key_read_memo.h"
#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

// Marks a handle that isn't open. OpenUserKey and the destructor test for this value, not for
// null.
void* const kClosed = reinterpret_cast<void*>(-1);
const char* const kRelationKey = "UAUGRelation";
constexpr int kUserKeyExists = 16;
constexpr int kUserPropertyMissing = 7;

// The cipher with the lengths the stored form allows: a password or a stored form longer than
// the limit is refused, never cut.
bool EncipherPassword(const std::string& clear, std::string& stored) {
    if (clear.size() > CUser::kMaxPasswordLength) return false;
    std::string out;
    if (!EncryptText(out, clear) || out.size() > CUser::kMaxPasswordLength) return false;
    stored = std::move(out);
    return true;
}

// On failure clear keeps its old content; LoadRecordStatus then leaves m_strPassword unchanged.
bool DecipherPassword(const std::string& stored, std::string& clear) {
    if (stored.size() > CUser::kMaxPasswordLength) return false;
    std::string out;
    if (!DecryptText(out, stored) || out.size() > CUser::kMaxPasswordLength) return false;
    clear = std::move(out);
    return true;
}

std::string AccountPath(std::int32_t id) { return "USER\\user_" + std::to_string(id); }

const char* const kAdministratorsGroup = "UG";

// Any one of the names is enough, compared exactly, including case.
bool ListHolds(const RightList& list, std::initializer_list<const char*> names) {
    for (const std::string& right : list)
        for (const char* name : names)
            if (right == name) return true;
    return false;
}

// The parent of a dotted entity id, as GetParentId gives it, as a view of the id.
std::string_view ParentView(std::string_view id) {
    const std::size_t dot = id.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return id;
    const std::string_view head = id.substr(0, dot);
    // These two marks are looked for from the left, so the whole part below the first mark is cut:
    // a.SD1.SD2.x gives a.
    std::size_t at = head.find(".SubMonitor");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    at = head.find(".SD");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    // From the right this time: only the innermost .SG part is cut, and a.SG1.SG2.b gives a.SG1.
    at = head.rfind(".SG");
    if (at != std::string_view::npos) return head.substr(0, at);
    return head;
}

}  // namespace

CUser::CUser() : m_hKey(kClosed) { Reset(); }

CUser::CUser(const std::string& serverAddress) : CUser() { m_strServerAddress = serverAddress; }

// The handle is closed only if it was opened. Groups are owned here, so pointers got from
// FindGroup end with the user.
CUser::~CUser() {
    m_groups.clear();
    ClearRights();
    if (m_hKey != kClosed) CloseCTHandle(m_hKey);
}

// Leaves the id, name, description, groups, rights and handle alone, so it doesn't turn a loaded
// account into a new one.
void CUser::Reset() {
    m_strPassword.clear();
    m_strLoginName.clear();
    m_strEmail.clear();
    m_strSms.clear();
    m_strServerAddress.clear();
    m_strKeyName.clear();
    m_bDisabled = 0;
    m_bLdap = 0;
}

void CUser::ClearRights() {
    m_funcRights.clear();
    m_rootIds.clear();
    m_logicMaps.clear();
    m_topoMaps.clear();
    m_texts.clear();
    m_objectRights.clear();
    m_rightListsA.clear();
    m_rightListsB.clear();
    m_alertRights.clear();
}

bool CUser::FindGroup(const std::string& key, CUserGroup*& group) const {
    for (const auto& g : m_groups) {
        if (g->m_strKey == key) {
            group = g.get();
            return true;
        }
    }
    group = nullptr;
    return false;
}

void CUser::AddGroup(std::unique_ptr<CUserGroup> group) {
    if (group) m_groups.push_back(std::move(group));
}

// Belonging to the group keyed UG is the whole test. It looks at m_groups, not at m_userGroups, so
// filling the latter from the store doesn't make an administrator.
bool CUser::IsAdministrator() const {
    CUserGroup* group = nullptr;
    return FindGroup(kAdministratorsGroup, group);
}

// Climbs from the id to the first ancestor with an entry. For a.b.c with entries on a and a.b, the
// list of a.b is used and that of a is ignored; the lists aren't merged.
const RightList* CUser::FindObjectRights(const std::string& id) const {
    if (m_objectRights.empty()) return nullptr;
    std::string_view current = id;
    for (;;) {
        auto it = m_objectRights.find(current);
        if (it != m_objectRights.end()) return &it->second;
        const std::string_view parent = ParentView(current);
        // An id that ParentView can't shorten is the top. Each other step is strictly shorter, so
        // the loop ends.
        if (parent.size() == current.size()) return nullptr;
        current = parent;
    }
}

bool CUser::HasFunctionRight(std::initializer_list<const char*> names) const {
    return IsAdministrator() || ListHolds(m_funcRights, names);
}

bool CUser::ObjectListHolds(const std::string& id, std::initializer_list<const char*> names) const {
    if (IsAdministrator()) return true;
    const RightList* list = FindObjectRights(id);
    return list != nullptr && ListHolds(*list, names);
}

// Alert ids are matched as they stand, without the climb that object ids get.
bool CUser::AlertListHolds(const std::string& id, std::initializer_list<const char*> names) const {
    if (IsAdministrator()) return true;
    auto it = m_alertRights.find(id);
    return it != m_alertRights.end() && ListHolds(it->second, names);
}

bool CUser::CanOperateGroup(const std::string& id) const {
    return ObjectListHolds(id, {"group", "opgroup"});
}
bool CUser::CanViewGroup(const std::string& id) const {
    return ObjectListHolds(id, {"group", "viewgroup"});
}
bool CUser::CanOperateObject(const std::string& id) const {
    return ObjectListHolds(id, {"group", "opgroup", "device", "opdevice"});
}
// A group right covers the objects below it, because the climb may reach the group's entry and its
// names are accepted here.
bool CUser::CanViewObject(const std::string& id) const {
    return ObjectListHolds(id, {"group", "viewgroup", "device", "viewdevice"});
}

bool CUser::CanViewAlertGroup(const std::string& id) const {
    return AlertListHolds(id, {"alertmanager", "viewalert"});
}
bool CUser::CanOperateAlertGroup(const std::string& id) const {
    return AlertListHolds(id, {"alertmanager", "opalert"});
}
bool CUser::CanManageSms(const std::string& id) const { return AlertListHolds(id, {"smsmanager"}); }
bool CUser::CanManageEmail(const std::string& id) const {
    return AlertListHolds(id, {"emailmanager"});
}
// Asks only whether an entry exists; a present but empty list is enough.
bool CUser::HasAlertGroupEntry(const std::string& id) const {
    return IsAdministrator() || m_alertRights.count(id) != 0;
}
bool CUser::HasVisioEntry(const std::string& keyName) const {
    return IsAdministrator() || m_rightListsB.count(keyName) != 0;
}

bool CUser::CanUseReports() const { return HasFunctionRight({"report", "opreport"}); }
bool CUser::CanViewReports() const {
    return HasFunctionRight({"report", "viewreport", "opreport"});
}
bool CUser::CanOpenSettings() const { return HasFunctionRight({"setting"}); }
bool CUser::CanManageUsers() const { return HasFunctionRight({"usermanager"}); }
bool CUser::CanViewOperateLog() const { return HasFunctionRight({"OperateLog"}); }
bool CUser::CanUseTools() const { return HasFunctionRight({"toolmanager"}); }

// --- Account storage ---

bool CUser::OpenUserKey() {
    // The result isn't needed here: the reopening below reports whether the handle works.
    if (m_hKey == kClosed) OpenDatalaneKey(m_strServerAddress, "ZQ_INI", "", m_hKey, kUserKeyMode);
    const int status = ReopenSubKey(m_hKey, "USER", kUserKeyMode);
    // A handle kept from earlier can outlive its connection, so it is replaced once. The fresh
    // handle stands on the root and not on USER, which is why the methods here move to their own
    // path afterwards.
    if (status == kKeyConnectionFailed) {
        CloseCTHandle(m_hKey);
        return OpenDatalaneKey(m_strServerAddress, "ZQ_INI", "", m_hKey, kUserKeyMode) == kKeyOk;
    }
    return status == kKeyOk;
}

bool CUser::LoadRecord(const std::string& keyName, const std::string& serverAddress,
                       void*& keyHandle) {
    return LoadRecordStatus(keyName, serverAddress, keyHandle) == kKeyOk;
}

// Fills the account from USER\keyName, through the memo during a tree load and from the server
// otherwise. A failed read returns its status with the key name and address already changed. A
// property that the key lacks leaves its member at the former value, so a reused object may keep
// older data.
int CUser::LoadRecordStatus(const std::string& keyName, const std::string& serverAddress,
                            void*& keyHandle, CKeyReadMemo* memo) {
    m_strKeyName = keyName;
    m_strServerAddress = serverAddress;
    PropertyList properties;
    if (memo != nullptr) {
        const int status = memo->Read(keyHandle, "USER\\" + keyName, kUserKeyMode, properties);
        if (status != kKeyOk) return status;
    } else {
        int status = ReopenSubKey(keyHandle, "USER\\" + keyName, kUserKeyMode);
        if (status != kKeyOk) return status;
        status = SelectKeyPropertys(keyHandle, properties);
        if (status != kKeyOk) return status;
    }
    for (const auto& [name, value] : properties) {
        if (name == "Name") {
            m_strName = VariableDataToString(value);
        } else if (name == "Des") {
            m_strDescription = VariableDataToString(value);
        } else if (name == "Pwd") {
            // Holds the clear password after this; Load puts the former value back for the
            // logged-in user.
            DecipherPassword(VariableDataToString(value), m_strPassword);
        } else if (name == "LoginName") {
            m_strLoginName = VariableDataToString(value);
        } else if (name == "Email") {
            m_strEmail = VariableDataToString(value);
        } else if (name == "Sms") {
            m_strSms = VariableDataToString(value);
        } else if (name == "Disabled") {
            // Only 1 counts as set; any other stored number reads as 0.
            m_bDisabled = VariableDataToInt(value) == 1 ? 1 : 0;
        } else if (name == "Ldap") {
            m_bLdap = VariableDataToInt(value) == 1 ? 1 : 0;
        } else if (name == "Id") {
            m_nId = VariableDataToInt(value);
        }
    }
    // Must follow the loop: m_nId, set from "Id", picks the relation entry.
    LoadGroupRelations(keyHandle, memo);
    return kKeyOk;
}

// Rebuilds m_userGroups from the account's entry, a list such as "1.2;1.7;", by reading each
// group's name. If the entry can't be read the old map stays; a missing entry counts as an empty
// list and clears it.
void CUser::LoadGroupRelations(void*& keyHandle, CKeyReadMemo* memo) {
    std::string text;
    // A group tree's load read the whole key once; elsewhere only the account's own entry is
    // read: the key holds one per account.
    if (memo == nullptr || memo->RelationEntry(m_nId, text) == 0) {
        if (ReopenSubKey(keyHandle, kRelationKey, kUserKeyMode) != kKeyOk) return;
        vorn::VariableData value;
        const int status = GetKeyProperty(keyHandle, std::to_string(m_nId), value);
        // A missing property is a normal answer, an account in no group. Other errors return
        // before the map is cleared.
        if (status != kKeyOk && status != kUserPropertyMissing) return;
        text = status == kKeyOk ? VariableDataToString(value) : std::string();
    }
    m_userGroups.clear();
    for (const std::string& key : SplitKeyList(text)) {
        PropertyList group;
        const bool read = memo != nullptr
                              ? memo->Read(keyHandle, key, kGroupKeyMode, group) == kKeyOk
                              : ReopenSubKey(keyHandle, key, kGroupKeyMode) == kKeyOk &&
                                    SelectKeyPropertys(keyHandle, group) == kKeyOk;
        // A group that can't be read is left out, and the rest still load. The same goes for one
        // without a name.
        if (!read) continue;
        std::string name;
        if (FindPropertyText(group, "Name", name)) m_userGroups[key] = name;
    }
}

// Refreshes the account named by m_nId, which must be set beforehand along with the server
// address. The group tree is read on the first call and after that only when forced.
void CUser::Load(bool force) {
    OpenUserKey();
    // The logged-in user keeps the digest its login left: the own-password dialog checks
    // against it, and the clear password has no business in this object.
    const std::string password = m_strPassword;
    LoadRecord("user_" + std::to_string(m_nId), m_strServerAddress, m_hKey);
    m_strPassword = password;
    // Comes before the tree load, which takes m_groupIds as its starting points, and after
    // LoadRecord, which fills m_userGroups.
    CollectGroupIds();
    if (!m_groupTree.IsLoaded() || force) m_groupTree.Load(m_strServerAddress, m_hKey, m_groupIds);
}

// m_groupIds isn't emptied first, so ids from earlier calls stay. A key that contains a collected
// id is skipped: with 1.2 collected, neither 1.2 itself nor 1.2.5 is added.
void CUser::CollectGroupIds() {
    for (const auto& entry : m_userGroups) {
        const std::string& key = entry.first;
        const bool covered =
            std::any_of(m_groupIds.begin(), m_groupIds.end(),
                        [&](const std::string& id) { return key.find(id) != std::string::npos; });
        if (!covered) m_groupIds.push_back(key);
    }
}

// Reserves an id by creating its key, since the server refuses a second key of the same name. With
// "max" at 7 it tries user_8; if that exists and "max" now reads 9, it goes on with user_10. m_nId
// changes only on success.
bool CUser::ClaimNewId() {
    if (ReopenSubKey(m_hKey, "USER", kUserKeyMode) != kKeyOk) return false;
    std::int32_t candidate = GetKeyPropertyIntEx("max", 0, m_hKey, "", "");
    bool claimed = false;
    for (int attempt = 0; attempt < kNewIdAttempts; ++attempt) {
        // Checked before the increment, so the id can neither overflow nor start from a negative
        // "max".
        if (candidate < 0 || candidate == INT32_MAX) return false;
        ++candidate;
        std::string name = "user_" + std::to_string(candidate);
        const int status = AppendSubKey(m_hKey, name);
        if (status == kKeyOk) {
            claimed = true;
            break;
        }
        // Only an existing key is worth another try; other errors would just repeat.
        if (status != kUserKeyExists) return false;
        // Another console took it: start again above whatever "max" says now.
        if (ReopenSubKey(m_hKey, "USER", kUserKeyMode) != kKeyOk) return false;
        // The larger value is taken so that a "max" not yet raised by the other console can't lead
        // back to the id just refused.
        candidate = std::max(candidate, GetKeyPropertyIntEx("max", 0, m_hKey, "", ""));
    }
    if (!claimed) return false;
    // "max" only grows: a console that claimed a higher id meanwhile keeps its value.
    bool raised = ReopenSubKey(m_hKey, "USER", kUserKeyMode) == kKeyOk;
    // Read again right before writing, as the value from the start of the search may be out of
    // date.
    if (raised && GetKeyPropertyIntEx("max", 0, m_hKey, "", "") < candidate)
        raised = PutKeyPropertyInt("max", candidate, m_hKey);
    // Without a raised "max" the claim is undone: the new key is deleted, and the handle that
    // stood on it is replaced before the next use.
    if (!raised) {
        if (ReopenSubKey(m_hKey, AccountPath(candidate), kUserKeyMode) == kKeyOk) DeleteKey(m_hKey);
        CloseCTHandle(m_hKey);
        OpenUserKey();
        return false;
    }
    m_nId = candidate;
    return true;
}

// Stores m_strPassword as clear text to be enciphered, so the object must come from LoadRecord or
// new input. After Load on a logged-in user that member holds a digest; SavePassword with an
// argument is the way to change the password there.
bool CUser::Save() {
    OpenUserKey();
    std::string stored;
    // Done before an id is claimed, so that a password that is too long doesn't leave an empty
    // account key behind.
    if (!EncipherPassword(m_strPassword, stored)) return false;
    // -1 marks an account that was never stored.
    if (m_nId == -1 && !ClaimNewId()) return false;
    if (ReopenOrCreateSubKey(m_hKey, AccountPath(m_nId), kUserKeyMode) != kKeyOk) return false;
    // The chain stops at the first failed write: properties before it are already stored, those
    // after it keep their old values.
    if (!PutKeyPropertyInt("Id", m_nId, m_hKey) ||
        !PutKeyPropertyString("Name", m_strName, m_hKey) ||
        !PutKeyPropertyString("Des", m_strDescription, m_hKey) ||
        !PutKeyPropertyString("Pwd", stored, m_hKey) ||
        !PutKeyPropertyString("LoginName", m_strLoginName, m_hKey) ||
        !PutKeyPropertyInt("Disabled", m_bDisabled == 1 ? 1 : 0, m_hKey) ||
        !PutKeyPropertyString("Email", m_strEmail, m_hKey) ||
        !PutKeyPropertyString("Sms", m_strSms, m_hKey) ||
        !PutKeyPropertyInt("Ldap", m_bLdap == 1 ? 1 : 0, m_hKey))
        return false;
    // Needs m_nId, so it can't run before the claim. It moves the handle away from the account
    // key.
    SaveGroupRelations();
    return true;
}

bool CUser::SavePassword() { return SavePassword(m_strPassword); }

// Writes the one property and leaves m_strPassword alone; the caller decides what the object
// keeps. An account without an id is refused, as there is no key to write to.
bool CUser::SavePassword(const std::string& clearPassword) {
    if (m_nId == -1 || !OpenUserKey()) return false;
    std::string stored;
    if (!EncipherPassword(clearPassword, stored)) return false;
    if (ReopenOrCreateSubKey(m_hKey, AccountPath(m_nId), kUserKeyMode) != kKeyOk) return false;
    return PutKeyPropertyString("Pwd", stored, m_hKey);
}

bool CUser::SaveGroupRelations() {
    OpenUserKey();
    std::string text;
    // Each key gets a closing ';', which SplitKeyList needs to see the last one. No groups give an
    // empty text, which replaces the old entry.
    for (const auto& [key, name] : m_userGroups) text += key + ";";
    if (ReopenSubKey(m_hKey, kRelationKey, kUserKeyMode) != kKeyOk) return false;
    return PutKeyPropertyString(std::to_string(m_nId), text, m_hKey);
}

// Removes the relation entry first and the account key second, so a failure in between leaves an
// account without groups and not a relation that names a deleted account.
bool CUser::Delete() {
    OpenUserKey();
    // Cleared before the first possible return, so a failed call doesn't show the changes of an
    // earlier one.
    m_removedGroups.clear();
    m_addedGroups.clear();
    if (ReopenSubKey(m_hKey, kRelationKey, kUserKeyMode) != kKeyOk) return false;
    // An account without a relation entry is in no group: nothing to take out.
    const int status = DeleteProperty(m_hKey, std::to_string(m_nId));
    if (status != kKeyOk && status != kUserPropertyMissing) return false;
    std::map<std::string, std::string> none;
    DiffGroupMaps(m_userGroups, none, m_removedGroups);
    if (ReopenSubKey(m_hKey, AccountPath(m_nId), kUserKeyMode) != kKeyOk) return false;
    const bool deleted = DeleteKey(m_hKey) == kKeyOk;
    // The handle stands on the deleted key now and answers nothing but 14: the next operation
    // opens a fresh one.
    CloseCTHandle(m_hKey);
    return deleted;
}

// Only works out the change in memory; m_userGroups and the store stay as they are. Null pointers
// are skipped, and a group given twice counts once because the map goes by key.
void CUser::SetGroups(const std::vector<CUserGroup*>& groups) {
    m_removedGroups.clear();
    m_addedGroups.clear();
    for (const CUserGroup* group : groups)
        if (group != nullptr) m_addedGroups[group->m_strKey] = group->m_strName;
    DiffGroupMaps(m_userGroups, m_addedGroups, m_removedGroups);
}

void CUser::LoadLoginNames() {
    OpenUserKey();
    // The names are read once per object: a filled list is kept, while an empty one is asked for
    // again.
    if (!m_loginNames.empty()) return;
    std::list<std::string> keys;
    if (ReopenSubKey(m_hKey, "USER", kUserKeyMode) != kKeyOk ||
        SelectSubKeys(m_hKey, keys) != kKeyOk)
        return;
    for (const std::string& key : keys) {
        PropertyList properties;
        // One unreadable account is skipped and doesn't end the list.
        if (ReopenSubKey(m_hKey, "USER\\" + key, kUserKeyMode) != kKeyOk ||
            SelectKeyPropertys(m_hKey, properties) != kKeyOk)
            continue;
        std::string login;
        if (FindPropertyText(properties, "LoginName", login)) m_loginNames.push_back(login);
    }
}

// Writes the right to each group the user belongs to, not to the account, so it takes effect
// through the group. A user without groups gets nothing, not even the entry in memory.
void CUser::GrantRights(std::string_view prefix, const char* right, const std::string& id) {
    OpenUserKey();
    const RightList rights{right};
    bool served = false;
    for (const auto& group : m_groups) {
        group->GrantObjectRight(m_hKey, prefix, id, rights);
        if (!served) {
            m_alertRights[id] = rights;
            served = true;
        }
    }
}

// The entry in memory goes even when the user has no groups; in the groups only the property with
// this prefix and id is removed.
void CUser::RemoveRights(std::string_view prefix, const std::string& id) {
    OpenUserKey();
    m_alertRights.erase(id);
    for (const auto& group : m_groups) group->RemoveObjectRight(m_hKey, prefix, id);
}

// The prefix picks the property and map in the group, and the right is the one that the matching
// Can methods look for. Grant and remove must use the same prefix.
void CUser::GrantAlertRights(const std::string& id) { GrantRights("Alert_", "alertmanager", id); }
void CUser::GrantSmsRights(const std::string& id) { GrantRights("Sms_", "smsmanager", id); }
void CUser::GrantEmailRights(const std::string& id) { GrantRights("Email_", "emailmanager", id); }
void CUser::RemoveAlertRights(const std::string& id) { RemoveRights("Alert_", id); }
void CUser::RemoveSmsRights(const std::string& id) { RemoveRights("Sms_", id); }
void CUser::RemoveEmailRights(const std::string& id) { RemoveRights("Email_", id); }
