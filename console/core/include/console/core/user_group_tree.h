// For the logged-in user: every group at or below the user's own groups and every account that
// belongs to one of them or to no group. The settings tree walks its group map, the user pages
// its user map; the dialogs change it. Embedded in CUser and loaded by CUser::Load.
//
// Ownership: the tree owns every group (through the group map) and every account (through the
// user map); the root list and the groups' child lists only point at them. A reload refreshes
// groups in place (pointers held by views stay valid) and rebuilds the accounts. Groups that
// vanished are unlinked from the lists and maps but kept alive until the tree is destroyed.
// No lock: user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/core/user_group.h"

class CUserGroupTree {
public:
    CUserGroupTree();
    ~CUserGroupTree();

    CUserGroupTree(const CUserGroupTree&) = delete;
    CUserGroupTree& operator=(const CUserGroupTree&) = delete;

    // Loads the groups named by `rootKeys` with everything below them, their members and the
    // accounts in no group. When the handle cannot reach the table's root the accounts are
    // dropped and the groups stay as they were.
    void Load(const std::string& serverAddress, void*& keyHandle,
              const std::vector<std::string>& rootKeys);
    bool FindRootGroup(const std::string& key, CUserGroup*& group) const;
    // Takes a group and its descendants out of the maps and destroys them; it also leaves its
    // parent's child list and the root list.
    void RemoveUserGroup(const std::string& key);
    // Accounts whose relation entry is empty. An entry whose account key is missing (14) is
    // stale and deleted; any other failure leaves it for a later load. With `memo` (the load's
    // readings) the relation key and the accounts already read are not asked for again.
    void LoadUngroupedUsers(void*& keyHandle, CKeyReadMemo* memo = nullptr);

    bool IsLoaded() const { return m_bLoaded != 0; }
    CUserGroup* FindGroup(const std::string& key) const;
    CUser* FindUser(std::int32_t id) const;

    std::int32_t m_bLoaded = 0;
    std::string m_strServerAddress;
    std::vector<CUserGroup*> m_roots;
    TreeUserMap m_users;
    UserGroupMap m_groups;
    UnlinkedGroups m_unlinked;
};
