/*
 * Loads, edits and stores user groups, whose nesting follows the key store: the subkeys of a
 * group's key are its child groups. Membership isn't kept in the group's own key but in the
 * relation key, where each account has a list of group keys ended by ';'. UserGroupMap owns the
 * groups of a tree, while m_children holds plain pointers into it, so removal has to deal with
 * both. Groups displaced by a reload are handed over in a list and not destroyed at once. Most
 * methods move the handle they are given, so each goes to its own path first.
 */
#include "console/core/user_group.h"

#include <charconv>
#include <list>
#include <set>
#include <thread>

#include "console/core/key_read_memo.h"
#include "console/core/user.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

void* const kClosedGroupKey = reinterpret_cast<void*>(-1);
const char* const kGroupRelationKey = "UAUGRelation";
constexpr int kGroupKeyExists = 16;

// Leaves the handle on path when it succeeds, which SyncMemberRelations, SaveObjectRights and
// StripFromRelations use for the writes that follow.
bool MoveAndRead(void*& handle, const std::string& path, unsigned mode, PropertyList& properties) {
    return ReopenSubKey(handle, path, mode) == kKeyOk &&
           SelectKeyPropertys(handle, properties) == kKeyOk;
}

// MoveAndRead, through the load's memo when there is one.
bool ReadKey(CKeyReadMemo* memo, void*& handle, const std::string& path, unsigned mode,
             PropertyList& properties) {
    if (memo != nullptr) return memo->Read(handle, path, mode, properties) == kKeyOk;
    return MoveAndRead(handle, path, mode, properties);
}

// Looks for a prefix anywhere in the name, the same test that Load uses to take a property as a
// right.
bool NamesPrefix(std::string_view name) {
    for (std::string_view prefix : CUserGroup::kRightPrefixes)
        if (name.find(prefix) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// The whole text must be a number in range: "12" gives 12, while "", "12a", "+5" and 3000000000
// are refused and leave id unchanged.
bool ParseAccountId(std::string_view text, std::int32_t& id) {
    if (text.empty()) return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    id = value;
    return true;
}

// The key must be set before this call, as it is the map's index. A different group already under
// that key moves to unlinked and stays alive there, so pointers to it hold until the caller drops
// that list.
void AdoptGroup(UserGroupMap& groups, std::unique_ptr<CUserGroup> group, UnlinkedGroups& unlinked) {
    auto& slot = groups[group->m_strKey];
    if (slot && slot.get() != group.get()) unlinked.push_back(std::move(slot));
    slot = std::move(group);
}

// Takes the group and all groups below it out of the map without destroying them.
void UnlinkGroup(UserGroupMap& groups, CUserGroup* group, UnlinkedGroups& unlinked) {
    for (CUserGroup* child : group->m_children) UnlinkGroup(groups, child, unlinked);
    auto it = groups.find(group->m_strKey);
    // Compares the object and not just the key: another group adopted under the same key must stay
    // in the map.
    if (it != groups.end() && it->second.get() == group) {
        unlinked.push_back(std::move(it->second));
        groups.erase(it);
    }
}

// The pause is a member so that it can be replaced; by default it really sleeps.
CUserGroup::CUserGroup() : m_hKey(kClosedGroupKey) {
    m_pause = [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
}

CUserGroup::CUserGroup(std::string key) : CUserGroup() { m_strKey = std::move(key); }

CUserGroup::~CUserGroup() {
    if (m_hKey != kClosedGroupKey) CloseCTHandle(m_hKey);
}

// Position i in kRightPrefixes belongs to map i, so the two must keep the same order. An unknown
// prefix gives null.
RightListMap* CUserGroup::RightsOf(std::string_view prefix) {
    for (std::size_t i = 0; i < kRightPrefixes.size(); ++i)
        if (kRightPrefixes[i] == prefix) return &m_rightMaps[i];
    return nullptr;
}

const RightListMap* CUserGroup::RightsOf(std::string_view prefix) const {
    return const_cast<CUserGroup*>(this)->RightsOf(prefix);
}

// Opens the handle if needed and replaces it once when the connection is gone. After a replacement
// it stands on the root, so callers still move to their own key.
bool CUserGroup::OpenGroupKey() {
    if (m_hKey == kClosedGroupKey)
        OpenDatalaneKey(m_strServerAddress, "ZQ_INI", "", m_hKey, kUserKeyMode);
    const int status = ReopenSubKey(m_hKey, "USER", kUserKeyMode);
    if (status == kKeyConnectionFailed) {
        CloseCTHandle(m_hKey);
        return OpenDatalaneKey(m_strServerAddress, "ZQ_INI", "", m_hKey, kUserKeyMode) == kKeyOk;
    }
    return status == kKeyOk;
}

// Adds to what the object holds: function rights are appended and map entries from before remain.
// A group loaded again therefore needs ResetRights first, as LoadChildren does. When the key can't
// be read, the key and address are set all the same.
bool CUserGroup::Load(const std::string& key, const std::string& serverAddress, void*& keyHandle,
                      const PropertyList* relations, CKeyReadMemo* memo) {
    m_strKey = key;
    m_strServerAddress = serverAddress;
    PropertyList properties;
    if (!ReadKey(memo, keyHandle, key, kGroupKeyMode, properties)) return false;
    for (const auto& [name, value] : properties) {
        if (name == "Name") {
            m_strName = VariableDataToString(value);
        } else if (name == "Des") {
            m_strDescription = VariableDataToString(value);
        } else if (name == "FuncRight") {
            for (std::string& right : SplitKeyList(VariableDataToString(value)))
                m_funcRights.push_back(std::move(right));
        }
        // A right property may name its prefix anywhere; the id is what follows the prefix's
        // length of leading characters.
        for (std::size_t i = 0; i < kRightPrefixes.size(); ++i) {
            const std::string_view prefix = kRightPrefixes[i];
            if (name.find(prefix) == std::string::npos) continue;
            // "Alert_12" with the value "viewalert,opalert," becomes entry 12 in the Alert_ map
            // with two rights. A right without a closing comma would be lost in the split.
            m_rightMaps[i][name.substr(prefix.size())] =
                SplitRightList(VariableDataToString(value));
        }
    }
    // Uses m_strKey, set above, and moves the handle off the group's key.
    LoadMembers(keyHandle, relations, memo);
    return true;
}

bool CUserGroup::LoadMembers(void*& keyHandle, const PropertyList* relations, CKeyReadMemo* memo) {
    PropertyList read;
    // A tree load passes the relations it has already read; a single load reads them here.
    if (relations == nullptr) {
        if (!MoveAndRead(keyHandle, kGroupRelationKey, kUserKeyMode, read)) return false;
        relations = &read;
    }
    // The ';' belongs to the search: without it key 1.2 would also be found in "1.20;".
    const std::string search = m_strKey + ";";
    for (const auto& [name, value] : *relations) {
        std::int32_t id = 0;
        // Entries whose name isn't an account id are passed over.
        if (!ParseAccountId(name, id)) continue;
        if (VariableDataToString(value).find(search) == std::string::npos) continue;
        PropertyList account;
        if (!ReadKey(memo, keyHandle, "USER\\user_" + name, kUserKeyMode, account)) continue;
        std::string accountName;
        // An account that can't be read or has no name doesn't become a member.
        if (FindPropertyText(account, "Name", accountName)) m_members[id] = accountName;
    }
    return true;
}

// Lets the server choose the key: an empty name goes in and the made one comes back.
// m_strParentKey must be set. Only a name collision is tried again, up to kAppendAttempts times
// with a pause in between.
bool CUserGroup::AppendOwnKey() {
    if (ReopenSubKey(m_hKey, m_strParentKey, kGroupKeyMode) != kKeyOk) return false;
    for (int attempt = 1;; ++attempt) {
        std::string made;
        const int status = AppendSubKey(m_hKey, made);
        if (status == kKeyOk && !made.empty()) {
            m_strKey = made;
            return true;
        }
        if (status != kGroupKeyExists || attempt >= kAppendAttempts) return false;
        if (m_pause) m_pause(kAppendPause);
        // The handle is put back on the parent so that the next append is made at the right level.
        if (ReopenSubKey(m_hKey, m_strParentKey, kGroupKeyMode) != kKeyOk) return false;
    }
}

bool CUserGroup::Save() {
    OpenGroupKey();
    // An empty key marks a new group. Once made, the key is kept even if a later write fails, so
    // another Save writes to it and doesn't append a second one.
    if (m_strKey.empty() && !AppendOwnKey()) return false;
    if (ReopenSubKey(m_hKey, m_strKey, kGroupKeyMode) != kKeyOk) return false;
    if (!PutKeyPropertyString("Name", m_strName, m_hKey) ||
        !PutKeyPropertyString("Des", m_strDescription, m_hKey) ||
        !PutKeyPropertyString("FuncRight", JoinKeyList(m_funcRights), m_hKey))
        return false;
    // Comes after the key exists, because the relation entries are made from m_strKey.
    SyncMemberRelations(m_hKey);
    SaveObjectRights(m_hKey);
    return true;
}

// Brings the stored relations in line with m_members. For key 3, an account with "1;" that is a
// member gets "1;3;", and one with "1;3;" that isn't goes back to "1;". Entries that already agree
// aren't written.
bool CUserGroup::SyncMemberRelations(void*& keyHandle) {
    PropertyList relations;
    if (!MoveAndRead(keyHandle, kGroupRelationKey, kUserKeyMode, relations)) return false;
    const std::string search = m_strKey + ";";
    for (const auto& [name, value] : relations) {
        std::int32_t id = 0;
        if (!ParseAccountId(name, id)) continue;
        std::string text = VariableDataToString(value);
        const bool named = text.find(search) != std::string::npos;
        const bool member = m_members.count(id) != 0;
        if (member && !named) {
            text += search;
        } else if (!member && named) {
            RemoveFirstOccurrence(text, search);
        } else {
            continue;
        }
        vorn::VariableData changed(text.c_str());
        // Writes where MoveAndRead left the handle, on the relation key; nothing in the loop may
        // move it.
        EditProperty(keyHandle, name, changed);
    }
    return true;
}

// Adds the names it stored to written, which SaveObjectRights later uses to tell what to keep. A
// failed write closes the caller's handle.
bool CUserGroup::WriteRightListMap(const RightListMap& map, std::string_view prefix,
                                   void*& keyHandle, std::vector<std::string>& written) {
    for (const auto& [objectId, rights] : map) {
        std::string name = std::string(prefix) + objectId;
        if (!PutKeyPropertyString(name, JoinRightList(rights), keyHandle)) {
            CloseCTHandle(keyHandle);
            return false;
        }
        written.push_back(std::move(name));
    }
    return true;
}

bool CUserGroup::SaveObjectRights(void*& keyHandle) {
    PropertyList properties;
    // The stored names are read before the writes; they are the candidates for deletion below.
    if (!MoveAndRead(keyHandle, m_strKey, kGroupKeyMode, properties)) return false;
    // Everything is written before anything is deleted: a failed write leaves the stored lists
    // as they were, never a group without rights.
    std::vector<std::string> written;
    for (std::string_view prefix :
         {"Scope_", "Topo_", "Viso_", "Virsual_", "Alert_", "Sms_", "Email_", "Logic_"}) {
        // The result of RightsOf is used without a test, so each prefix in this list must also
        // stand in kRightPrefixes.
        if (!WriteRightListMap(*RightsOf(prefix), prefix, keyHandle, written)) return false;
    }
    const std::set<std::string> kept(written.begin(), written.end());
    // With Alert_5 in memory and Alert_5 and Alert_7 stored, only Alert_7 is deleted. Name, Des
    // and FuncRight contain no right prefix and stay.
    for (const auto& [name, value] : properties)
        if (NamesPrefix(name) && kept.count(name) == 0) DeleteProperty(keyHandle, name);
    return true;
}

// Also takes out the groups below this one, as their keys begin with this key and a dot. A failed
// edit doesn't stop the loop; it only turns the result false.
bool CUserGroup::StripFromRelations(void*& keyHandle) {
    PropertyList relations;
    if (!MoveAndRead(keyHandle, kGroupRelationKey, kUserKeyMode, relations)) return false;
    bool ok = true;
    for (const auto& [name, value] : relations) {
        const std::string text = VariableDataToString(value);
        const std::string stripped = StripGroupFromRelation(text, m_strKey);
        if (stripped == text) continue;
        vorn::VariableData changed(stripped.c_str());
        if (EditProperty(keyHandle, name, changed) != kKeyOk) ok = false;
    }
    return ok;
}

// The key goes first and the relations are cleaned only after that succeeded, so a failed delete
// leaves the memberships in place.
bool CUserGroup::Delete() {
    m_removedMembers.clear();
    m_addedMembers.clear();
    OpenGroupKey();
    MemberMap none;
    DiffMemberMaps(m_members, none, m_removedMembers);
    // A group that was never stored has no key to delete.
    if (m_strKey.empty()) return false;
    if (ReopenSubKey(m_hKey, m_strKey, kGroupKeyMode) != kKeyOk) return false;
    const bool deleted = DeleteKey(m_hKey) == kKeyOk;
    // The handle stands on the deleted key and answers nothing but 14 from now on.
    CloseCTHandle(m_hKey);
    if (!deleted) return false;
    // A group made later may get the same key from the server: no relation may still name
    // this one or a group that was below it.
    OpenGroupKey();
    StripFromRelations(m_hKey);
    return true;
}

// Notes the change in memory only: m_members and the store aren't touched. Null users are skipped
// and a repeated id counts once.
void CUserGroup::SetMembers(const std::vector<CUser*>& users) {
    m_removedMembers.clear();
    m_addedMembers.clear();
    for (const CUser* user : users)
        if (user != nullptr) m_addedMembers[user->m_nId] = user->m_strName;
    DiffMemberMaps(m_members, m_addedMembers, m_removedMembers);
}

// Replaces the whole list for the object and doesn't add to it. The result points into the group's
// map and ends when that entry is removed. Scope_ rights and unknown prefixes are refused with
// null.
const RightList* CUserGroup::GrantObjectRight(void*& keyHandle, std::string_view prefix,
                                              const std::string& objectId,
                                              const RightList& rights) {
    if (prefix == std::string_view("Scope_")) return nullptr;
    RightListMap* map = RightsOf(prefix);
    if (map == nullptr) return nullptr;
    RightList& held = (*map)[objectId] = rights;
    // The list in memory is already changed here and stays so when the store can't be reached. A
    // failed write closes the caller's handle.
    if (ReopenSubKey(keyHandle, m_strKey, kGroupKeyMode) == kKeyOk &&
        !PutKeyPropertyString(std::string(prefix) + objectId, JoinRightList(held), keyHandle))
        CloseCTHandle(keyHandle);
    return &held;
}

void CUserGroup::RemoveObjectRight(void*& keyHandle, std::string_view prefix,
                                   const std::string& objectId) {
    // Only the kind named: an alert group and a topology map of the same number keep apart.
    if (prefix == std::string_view("Scope_")) return;
    RightListMap* map = RightsOf(prefix);
    if (map == nullptr) return;
    map->erase(objectId);
    if (ReopenSubKey(keyHandle, m_strKey, kGroupKeyMode) == kKeyOk)
        DeleteProperty(keyHandle, std::string(prefix) + objectId);
}

// Empties what Load appends to, so a second load doesn't double the function rights or keep
// removed members. Children, name and key stay.
void CUserGroup::ResetRights() {
    m_members.clear();
    m_funcRights.clear();
    for (RightListMap& map : m_rightMaps) ClearRightListMap(map);
}

// Looks at direct children only, and sets child to null on a miss.
bool CUserGroup::FindChild(const std::string& key, CUserGroup*& child) const {
    for (CUserGroup* group : m_children) {
        if (group != nullptr && group->m_strKey == key) {
            child = group;
            return true;
        }
    }
    child = nullptr;
    return false;
}

// Destroys the groups below this one that the map owns, unlike UnlinkGroup, which keeps them
// alive. No pointer to them may be used afterwards.
void CUserGroup::RemoveDescendants(UserGroupMap& groups) {
    for (CUserGroup* child : m_children) {
        if (child == nullptr) continue;
        std::unique_ptr<CUserGroup> owned;
        auto it = groups.find(child->m_strKey);
        if (it != groups.end() && it->second.get() == child) {
            // Holds the child until the end of this round: it must outlive the recursive call made
            // on it below.
            owned = std::move(it->second);
            groups.erase(it);
        }
        child->RemoveDescendants(groups);
    }
    m_children.clear();
}

// Merges the stored subkeys into the tree, level by level. Known children keep their objects, so
// pointers to them stay valid; new ones are adopted by the map and vanished ones move to unlinked.
// If the subkeys can't be listed, nothing changes at this level.
bool CUserGroup::LoadChildren(void*& keyHandle, UserGroupMap& groups, TreeUserMap& users,
                              UnlinkedGroups& unlinked, const PropertyList* relations,
                              CKeyReadMemo* memo) {
    std::list<std::string> names;
    if (ReopenSubKey(keyHandle, m_strKey, kGroupKeyMode) != kKeyOk ||
        SelectSubKeys(keyHandle, names) != kKeyOk)
        return false;
    // Drops repeated names and later tells which children still exist.
    std::set<std::string> seen;
    for (const std::string& key : names) {
        if (key.empty() || !seen.insert(key).second) continue;
        CUserGroup* child = nullptr;
        std::unique_ptr<CUserGroup> made;
        if (FindChild(key, child)) {
            child->ResetRights();
        } else {
            made = std::make_unique<CUserGroup>();
            child = made.get();
        }
        child->Load(key, m_strServerAddress, keyHandle, relations, memo);
        child->m_strParentKey = m_strKey;
        if (made) {
            // Follows Load, which sets the key that the map goes by. made is empty afterwards, so
            // child is the pointer to use.
            AdoptGroup(groups, std::move(made), unlinked);
            m_children.push_back(child);
        }
        // Needs m_members, which Load has just filled.
        child->LoadMemberUsers(keyHandle, users, memo);
        child->LoadChildren(keyHandle, groups, users, unlinked, relations, memo);
    }
    // Runs after all names are seen. The pointer leaves m_children before the group leaves the
    // map, so this list doesn't name an unlinked group.
    for (auto it = m_children.begin(); it != m_children.end();) {
        CUserGroup* child = *it;
        if (child != nullptr && seen.count(child->m_strKey) != 0) {
            ++it;
            continue;
        }
        it = m_children.erase(it);
        if (child != nullptr) UnlinkGroup(groups, child, unlinked);
    }
    return true;
}

// An account in several groups gets one CUser, shared through the map by id. It is entered even
// when its record can't be read, so it isn't asked for again at the next group.
void CUserGroup::LoadMemberUsers(void*& keyHandle, TreeUserMap& users, CKeyReadMemo* memo) {
    for (const auto& [id, name] : m_members) {
        if (users.count(id) != 0) continue;
        auto user = std::make_unique<CUser>();
        user->LoadRecordStatus("user_" + std::to_string(id), m_strServerAddress, keyHandle, memo);
        users[id] = std::move(user);
    }
}
