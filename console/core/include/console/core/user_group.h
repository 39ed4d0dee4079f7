// One user group of the console: a key in ZQ_INI (addressed in the dotted form, mode 40) with
// its name, description, function rights ("FuncRight") and right lists per object, whose
// members are recorded in UAUGRelation (one key list per account). The login's user check
// delivers the logged-in user's groups; the administration views load, edit, store and delete
// groups through this class, and the group tree loads every group below the user's own.
//
// No lock: groups are used on the user-interface thread only. Every server step blocks on one
// Datalane call and reports its status; 1 is success.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/right_lists.h"
#include "console/data/packed_values.h"

class CKeyReadMemo;
class CUser;
class CUserGroup;

using MemberMap = std::map<std::int32_t, std::string>;
// The group tree's containers: every group by key and every account by id, owned.
using UserGroupMap = std::map<std::string, std::unique_ptr<CUserGroup>>;
using TreeUserMap = std::map<std::int32_t, std::unique_ptr<CUser>>;
// Groups a reload took out of the tree; kept alive (views may still point at them) until the
// tree itself goes.
using UnlinkedGroups = std::vector<std::unique_ptr<CUserGroup>>;

// Path modes of the tree of keys: backslash paths below USER and UAUGRelation, dotted group keys.
constexpr unsigned kUserKeyMode = 8;
constexpr unsigned kGroupKeyMode = 40;

class CUserGroup {
public:
    // The right-list kinds in the order a load looks for their prefixes.
    static constexpr std::array<std::string_view, 8> kRightPrefixes = {
        "Scope_", "Virsual_", "Alert_", "Viso_", "Topo_", "Sms_", "Email_", "Logic_"};
    // Attempts of the sub-key append of a new group while the server answers 16 (the name it
    // chose is taken), with a pause between them.
    static constexpr int kAppendAttempts = 8;
    static constexpr std::chrono::milliseconds kAppendPause{50};

    CUserGroup();
    explicit CUserGroup(std::string key);
    virtual ~CUserGroup();

    CUserGroup(const CUserGroup&) = delete;
    CUserGroup& operator=(const CUserGroup&) = delete;

    const std::string& GetKey() const { return m_strKey; }

    // Opens the group's own handle on ZQ_INI when closed and moves it to USER; on 107 (the
    // connection broke) closes it and answers whether a fresh open succeeded.
    bool OpenGroupKey();
    // Reads name, description, function rights and right lists of `key` and then the members.
    // `relations`, when given, is UAUGRelation as the caller read it for this load; `memo`, when
    // given, the load's readings (each key read once per load).
    bool Load(const std::string& key, const std::string& serverAddress, void*& keyHandle,
              const PropertyList* relations = nullptr, CKeyReadMemo* memo = nullptr);
    // Members from UAUGRelation (read here unless given): every account whose text holds
    // key + ";" and whose key has a "Name". Entries are added to the members map.
    bool LoadMembers(void*& keyHandle, const PropertyList* relations = nullptr,
                     CKeyReadMemo* memo = nullptr);
    // Writes name, description and function rights (a new group first gets a key appended below
    // its parent), then the members' relation entries and the right lists.
    bool Save();
    // Deletes the group's key and takes it (and the keys below it) out of every relation entry;
    // the members map moves to the removed map.
    bool Delete();
    // Replaces the members; the added and removed maps say who was put in and taken out.
    void SetMembers(const std::vector<CUser*>& users);

    // Adds key + ";" to the entry of every member that lacks it and takes it out of the entry of
    // every non-member that has it. Accounts without an entry are never touched.
    bool SyncMemberRelations(void*& keyHandle);
    // Writes every right list, then deletes the right properties no list names any more. A failed
    // write closes the handle and leaves the stored lists as they were.
    bool SaveObjectRights(void*& keyHandle);
    // Stores `rights` for the object (not for "Scope_") in memory and on the server; the group's
    // new list, or null for a prefix that is not granted this way. A failed write closes the
    // handle (it becomes -1 in its owner).
    const RightList* GrantObjectRight(void*& keyHandle, std::string_view prefix,
                                      const std::string& objectId, const RightList& rights);
    // Drops the object's list of that kind and deletes its property.
    void RemoveObjectRight(void*& keyHandle, std::string_view prefix, const std::string& objectId);
    // Empties members, function rights and the right lists (before a reload).
    void ResetRights();

    bool FindChild(const std::string& key, CUserGroup*& child) const;
    // Destroys every descendant, taking each out of `groups`; the child list ends empty.
    void RemoveDescendants(UserGroupMap& groups);

    // Loads the group's sub-keys as child groups, depth first: children still there keep their
    // objects, new ones are made, vanished ones (with their descendants) leave the child list
    // and `groups` for `unlinked`.
    bool LoadChildren(void*& keyHandle, UserGroupMap& groups, TreeUserMap& users,
                      UnlinkedGroups& unlinked, const PropertyList* relations = nullptr,
                      CKeyReadMemo* memo = nullptr);
    // Reads every member account not yet in `users` once and enters it, read or not.
    void LoadMemberUsers(void*& keyHandle, TreeUserMap& users, CKeyReadMemo* memo = nullptr);

    // The right-list map of a prefix; null for an unknown prefix.
    RightListMap* RightsOf(std::string_view prefix);
    const RightListMap* RightsOf(std::string_view prefix) const;

    std::int32_t m_nId = -1;  // groups leave the base record's id unset
    std::string m_strName;
    std::string m_strKey;  // e.g. "UG", "UG.1"; empty until first stored
    std::string m_strDescription;
    std::string m_strServerAddress;
    std::string m_strParentKey;
    std::vector<CUserGroup*> m_children;  // not owned: the group tree owns every group
    void* m_pTreeItem = nullptr;
    void* m_hKey;
    std::vector<std::string> m_funcRights;
    MemberMap m_members;
    MemberMap m_removedMembers;
    MemberMap m_addedMembers;
    std::array<RightListMap, kRightPrefixes.size()> m_rightMaps;

    // The pause between appends answered 16 (tests count it instead of waiting).
    std::function<void(std::chrono::milliseconds)> m_pause;

private:
    bool WriteRightListMap(const RightListMap& map, std::string_view prefix, void*& keyHandle,
                           std::vector<std::string>& written);
    bool AppendOwnKey();
    bool StripFromRelations(void*& keyHandle);
};

// Puts `group` into `groups` under its key; an object that held the key before is moved to
// `unlinked` rather than destroyed.
void AdoptGroup(UserGroupMap& groups, std::unique_ptr<CUserGroup> group, UnlinkedGroups& unlinked);
// Takes `group` and every group below it out of `groups` into `unlinked`.
void UnlinkGroup(UserGroupMap& groups, CUserGroup* group, UnlinkedGroups& unlinked);
// Parses an account id as stored in UAUGRelation's property names; false unless it is a whole
// decimal int32.
bool ParseAccountId(std::string_view text, std::int32_t& id);
