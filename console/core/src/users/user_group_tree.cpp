#include "console/core/user_group_tree.h"

#include <memory>
#include <set>
#include <vector>

#include "console/core/key_read_memo.h"
#include "console/core/user.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

CUserGroupTree::CUserGroupTree() = default;

CUserGroupTree::~CUserGroupTree() {
    m_roots.clear();
    m_users.clear();
    m_groups.clear();
    m_unlinked.clear();
}

bool CUserGroupTree::FindRootGroup(const std::string& key, CUserGroup*& group) const {
    for (CUserGroup* root : m_roots) {
        if (root != nullptr && root->m_strKey == key) {
            group = root;
            return true;
        }
    }
    group = nullptr;
    return false;
}

CUserGroup* CUserGroupTree::FindGroup(const std::string& key) const {
    auto it = m_groups.find(key);
    return it == m_groups.end() ? nullptr : it->second.get();
}

CUser* CUserGroupTree::FindUser(std::int32_t id) const {
    auto it = m_users.find(id);
    return it == m_users.end() ? nullptr : it->second.get();
}

void CUserGroupTree::Load(const std::string& serverAddress, void*& keyHandle,
                          const std::vector<std::string>& rootKeys) {
    m_bLoaded = 1;
    m_users.clear();
    m_strServerAddress = serverAddress;
    if (ReopenSubKey(keyHandle, "", kUserKeyMode) != kKeyOk) return;
    // The relation key holds one entry per account: every group of this load tests its members
    // against one reading of it rather than fetching it again.
    PropertyList relationList;
    const PropertyList* relations = nullptr;
    if (ReopenSubKey(keyHandle, "UAUGRelation", kUserKeyMode) == kKeyOk &&
        SelectKeyPropertys(keyHandle, relationList) == kKeyOk)
        relations = &relationList;
    CKeyReadMemo memo(relations);
    std::set<std::string> seen;
    for (const std::string& key : rootKeys) {
        if (key.empty() || !seen.insert(key).second) continue;
        CUserGroup* group = nullptr;
        std::unique_ptr<CUserGroup> made;
        if (FindRootGroup(key, group)) {
            group->ResetRights();
        } else {
            made = std::make_unique<CUserGroup>();
            group = made.get();
            m_roots.push_back(group);
        }
        group->Load(key, m_strServerAddress, keyHandle, relations, &memo);
        if (made) AdoptGroup(m_groups, std::move(made), m_unlinked);
        group->LoadMemberUsers(keyHandle, m_users, &memo);
        group->LoadChildren(keyHandle, m_groups, m_users, m_unlinked, relations, &memo);
    }
    for (auto it = m_roots.begin(); it != m_roots.end();) {
        CUserGroup* root = *it;
        if (root != nullptr && seen.count(root->m_strKey) != 0) {
            ++it;
            continue;
        }
        it = m_roots.erase(it);
        if (root != nullptr) UnlinkGroup(m_groups, root, m_unlinked);
    }
    LoadUngroupedUsers(keyHandle, &memo);
}

void CUserGroupTree::LoadUngroupedUsers(void*& keyHandle, CKeyReadMemo* memo) {
    PropertyList relations;
    if (memo != nullptr && memo->Relations() != nullptr) {
        relations = *memo->Relations();
    } else if (ReopenSubKey(keyHandle, "UAUGRelation", kUserKeyMode) != kKeyOk ||
               SelectKeyPropertys(keyHandle, relations) != kKeyOk) {
        return;
    }
    for (const auto& [name, value] : relations) {
        if (!VariableDataToString(value).empty()) continue;
        std::int32_t id = 0;
        if (!ParseAccountId(name, id)) continue;
        auto user = std::make_unique<CUser>();
        const int status = user->LoadRecordStatus("user_" + std::to_string(id), m_strServerAddress,
                                                  keyHandle, memo);
        if (status == kKeyOk) {
            m_users[id] = std::move(user);
        } else if (status == kKeyMissing) {
            // The account is gone: its entry is stale. A failed read of any other kind (a
            // broken connection, a busy server) says nothing about the account.
            if (ReopenSubKey(keyHandle, "UAUGRelation", kUserKeyMode) == kKeyOk)
                DeleteProperty(keyHandle, name);
        }
    }
}

void CUserGroupTree::RemoveUserGroup(const std::string& key) {
    auto it = m_groups.find(key);
    if (it == m_groups.end()) return;
    std::unique_ptr<CUserGroup> group = std::move(it->second);
    m_groups.erase(it);
    group->RemoveDescendants(m_groups);
    // No list of the tree may keep pointing at it, whether or not the caller unlinks it too.
    std::erase(m_roots, group.get());
    for (auto& [other, held] : m_groups)
        if (held) std::erase(held->m_children, group.get());
}
