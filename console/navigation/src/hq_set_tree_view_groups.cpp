// The settings pane: the user groups of the users tree: adding, editing and deleting a group
// from its menu, and the messages of the user and user-group pages that keep the model and the
// tree in step.
#include <memory>
#include <utility>

#include "console/common/request_dialogs.h"
#include "console/common/requests/user_group_request.h"
#include "console/core/user.h"
#include "console/core/user_group.h"
#include "console/navigation/hq_set_tree_view.h"
#include "platform/window.h"

namespace {

// Carries group changes from three menu commands and a set of page messages into one shared set of
// Apply steps. Each command checks the menu item, asks the user where needed, and stores the
// change on the server before the model or the tree is touched. The Apply steps then bring the
// groups' member maps, the users' group maps and the tree items into line and tell the pages to
// reload. m_pCurrentGroup is the shared state that decides where an added group lands, so it has
// to be set before ApplyGroupAdded runs.
constexpr const char* kGroupIcon = "USERRIGHT_ROOT";
// Compared with a group's whole key, so the edit and delete bans cover this one group and not the
// groups whose keys start with it.
constexpr const char* kAdministrators = "UG";

// Whether `key` names the group `id` or a group below it ("UG.1" and "UG.1.4" for "UG.1", never
// "UG.10").
bool IsGroupOrBelow(const std::string& key, const std::string& id) {
    // A key shorter than the id cannot match, and the size test comes first so that compare works
    // on a full prefix.
    if (key.size() < id.size() || key.compare(0, id.size(), id) != 0) return false;
    // With id "UG.1" (4 characters), "UG.1.4" has '.' at index 4 and matches, while "UG.10" has
    // '0' there and does not. The index is read only when the key is longer than the id.
    return key.size() == id.size() || key[id.size()] == '.';
}

// The items of the group and the groups below it go with its item.
void ForgetTreeItems(CUserGroup& group) {
    // Once the nodes are deleted these pointers would dangle. A null m_pTreeItem means "not in the
    // tree", and the other steps test for it.
    group.m_pTreeItem = nullptr;
    for (CUserGroup* child : group.m_children)
        if (child != nullptr) ForgetTreeItems(*child);
}

// What the group dialog may change, to put back when the server refuses the edit.
struct GroupForm {
    // Full copies, not references: the group itself changes while this copy waits.
    std::string name, description;
    std::vector<std::string> funcRights;
    // The added and removed lists are kept along with the members, because ApplyMembersChanged
    // works from those two lists and not from the full map.
    MemberMap members, added, removed;
    // One map of rights for each entry of kRightPrefixes, in the same layout as the group's own
    // array, so one assignment restores them all.
    std::array<RightListMap, CUserGroup::kRightPrefixes.size()> rights;

    // Takes the copy at construction, so it must be built before anything can alter the group. A
    // field added to the dialog has to be added here and in Restore, or a refused edit would leave
    // it changed.
    explicit GroupForm(const CUserGroup& group)
        : name(group.m_strName),
          description(group.m_strDescription),
          funcRights(group.m_funcRights),
          members(group.m_members),
          added(group.m_addedMembers),
          removed(group.m_removedMembers),
          rights(group.m_rightMaps) {}
    // Writes back the model fields only. The tree and the pages need no undo, because they are
    // updated after a successful save.
    void Restore(CUserGroup& group) const {
        group.m_strName = name;
        group.m_strDescription = description;
        group.m_funcRights = funcRights;
        group.m_members = members;
        group.m_addedMembers = added;
        group.m_removedMembers = removed;
        group.m_rightMaps = rights;
    }
};

}  // namespace

// Null when no menu item is set, and also when the item carries no group, so callers test the
// result before use.
CUserGroup* CHqSetTreeView::MenuGroup() const {
    return m_pMenuItem != nullptr ? static_cast<CUserGroup*>(m_pMenuItem->pData) : nullptr;
}

// Compares the parent node with m_pGroupRoot, so the answer depends on the node still being
// linked. Ask before the item is deleted.
bool CHqSetTreeView::IsTopLevel(CDSTreeCtrl::Node* item) const {
    return item != nullptr && item->pParent == m_pGroupRoot;
}

// Reads the group from the parent node's data. The result is null for a missing item or an item
// without a parent.
CUserGroup* CHqSetTreeView::ParentGroupOf(CDSTreeCtrl::Node* item) const {
    return item != nullptr && item->pParent != nullptr
               ? static_cast<CUserGroup*>(item->pParent->pData)
               : nullptr;
}

// ---- Commands of the group menu ----------------------------------------------------------------

void CHqSetTreeView::AddGroup() {
    CUserGroup* parent = MenuGroup();
    CUser* user = User();
    if (parent == nullptr || user == nullptr) return;
    UserGroupRequest request;
    request.titleText = kAddGroupTitle;
    request.parent = parent;
    // An accepted dialog can still leave no group behind, so both the answer and the created group
    // are checked.
    if (RunDialog(m_hWnd, request) != IDOK || request.created == nullptr) return;
    std::unique_ptr<CUserGroup> group = std::move(request.created);
    // The parent key has to be in place before Save and before AdoptGroup, which both get the
    // group as it stands here.
    group->m_strParentKey = parent->m_strKey;
    // A group without a server of its own takes the user's; an address already filled in is left
    // as it is.
    if (group->m_strServerAddress.empty()) group->m_strServerAddress = user->m_strServerAddress;
    // The group joins the model and the tree only once the server holds it.
    if (!group->Save()) {
        // Returning here frees the new group through its unique_ptr; neither the model nor the
        // tree has seen it.
        ShowNotice(kAddFailedText);
        return;
    }
    // The raw pointer is taken before the move, since `group` is empty once AdoptGroup owns the
    // object.
    CUserGroup* kept = group.get();
    AdoptGroup(user->m_groupTree.m_groups, std::move(group), user->m_groupTree.m_unlinked);
    ApplyMembersChanged(*kept);
    // ApplyGroupAdded inserts under m_pCurrentGroup, which may be another group than the one the
    // menu was opened on.
    m_pCurrentGroup = parent;
    ApplyGroupAdded(*kept);
}

void CHqSetTreeView::EditGroup() {
    CUserGroup* group = MenuGroup();
    if (group == nullptr) return;
    if (group->m_strKey == kAdministrators) {
        ShowNotice(kEditAdministratorsText);
        return;
    }
    if (IsTopLevel(m_pMenuItem)) {
        ShowNotice(kEditTopLevelText);
        return;
    }
    // The request below hands out the live group, so the copy has to be made before the dialog
    // runs.
    const GroupForm before(*group);
    UserGroupRequest request;
    request.titleText = kEditGroupTitle;
    request.group = group;
    request.parent = ParentGroupOf(m_pMenuItem);
    if (RunDialog(m_hWnd, request) != IDOK) return;
    if (!group->Save()) {
        // The server still holds the old values, so the model goes back to them before the notice
        // appears.
        before.Restore(*group);
        ShowNotice(kEditFailedText);
        return;
    }
    // Membership goes first: users just added get their entry here, already under the new name.
    // The step below then renames the entries of those who were members before.
    ApplyMembersChanged(*group);
    if (request.nameChanged != 0) ApplyGroupEdited(*group);
}

void CHqSetTreeView::DeleteGroup() {
    CUserGroup* group = MenuGroup();
    CUser* user = User();
    if (group == nullptr || user == nullptr) return;
    if (group->m_strKey == kAdministrators) {
        ShowNotice(kDeleteAdministratorsText);
        return;
    }
    // Any answer other than kAnswerNo goes on with the deletion.
    if (ShowNotice(kDeleteQuestion, kDeleteCaption, 4) == kAnswerNo) return;
    if (IsTopLevel(m_pMenuItem)) {
        ShowNotice(kDeleteTopLevelText);
        return;
    }
    if (!group->Delete()) {
        ShowNotice(kDeleteFailedText);
        return;
    }
    // This step can free the group, so `group` must not be used after it.
    ApplyGroupRemoved(*group);
}

// ---- The model's steps -------------------------------------------------------------------------

void CHqSetTreeView::ApplyMembersChanged(CUserGroup& group) {
    // Updates the users' side of the relation. A user in the added list gets or overwrites the
    // entry for this group's key, and a user in the removed list loses it. The added list wins if
    // an id is in both, and running the step twice gives the same result.
    if (CUser* user = User()) {
        for (auto& [id, member] : user->m_groupTree.m_users) {
            if (member == nullptr) continue;
            if (group.m_addedMembers.count(id) != 0)
                member->m_userGroups[group.m_strKey] = group.m_strName;
            else if (group.m_removedMembers.count(id) != 0)
                member->m_userGroups.erase(group.m_strKey);
        }
    }
    PostToView(kUserPage, kReloadPageMessage, 0, 0);
    // An lParam of 0 names no particular group; ApplyGroupAdded and ApplyGroupRemoved pass one
    // instead.
    PostToView(kUserGroupPage, kReloadPageMessage, 0, 0);
}

// Users hold their own copy of each group's name, keyed by the group's key, so a rename has to be
// carried into every user's map. Users without an entry are left alone, as this step does not
// change membership.
void CHqSetTreeView::ApplyGroupEdited(CUserGroup& group) {
    if (CUser* user = User()) {
        for (auto& [id, member] : user->m_groupTree.m_users) {
            if (member == nullptr) continue;
            auto found = member->m_userGroups.find(group.m_strKey);
            if (found != member->m_userGroups.end()) found->second = group.m_strName;
        }
    }
    // A group that is not in the tree has no item; the model and the page are still updated.
    if (auto* item = static_cast<CDSTreeCtrl::Node*>(group.m_pTreeItem)) {
        m_usersTree.SetItemText(item, group.m_strName.c_str());
        m_usersTree.SetItemTipText(item, group.m_strDescription.c_str());
        Repaint(m_usersTree);
    }
    PostToView(kUserPage, kReloadPageMessage, 0, 0);
}

// Expects m_pCurrentGroup to be the parent and to have a tree item; without one it returns before
// changing anything. The new group must already be owned by the model, since only plain pointers
// to it are stored here.
void CHqSetTreeView::ApplyGroupAdded(CUserGroup& group) {
    auto* parentItem = m_pCurrentGroup != nullptr
                           ? static_cast<CDSTreeCtrl::Node*>(m_pCurrentGroup->m_pTreeItem)
                           : nullptr;
    if (parentItem == nullptr) return;
    CDSTreeCtrl::Node* item = InsertGroupItem(parentItem, group);
    m_usersTree.Expand(parentItem, 2);
    m_pCurrentGroup->m_children.push_back(&group);
    // From here on the new group is the current one, so the child link above has to be made first.
    m_pCurrentGroup = &group;
    // Showing a page may destroy this window. The handle is kept in a local so that the check
    // below reads no member of an object that may be gone.
    HWND self = m_hWnd;
    ShowPage(kUserGroupPage, group.m_strName);
    if (!::IsWindow(self)) return;
    PostToView(kUserGroupPage, kReloadPageMessage, 0, reinterpret_cast<LPARAM>(&group));
    if (item != nullptr) m_usersTree.SelectItem(item);
    Repaint(m_usersTree);
}

void CHqSetTreeView::ApplyGroupRemoved(CUserGroup& group) {
    auto* item = static_cast<CDSTreeCtrl::Node*>(group.m_pTreeItem);
    if (item == nullptr) return;
    // The parent link, and with it this answer, is lost once the item is deleted, so both are read
    // now.
    const bool topLevel = IsTopLevel(item);
    CDSTreeCtrl::Node* parentItem = item->pParent;
    // Walks up from the menu item. If the removed item is met on the way, the menu item is that
    // item or lies below it and is about to go. With the menu on "UG.1.4" and "UG.1" removed, the
    // second step finds it.
    if (m_pMenuItem != nullptr) {
        for (CDSTreeCtrl::Node* at = m_pMenuItem; at != nullptr; at = at->pParent)
            if (at == item) m_pMenuItem = nullptr;
    }
    m_usersTree.DeleteItem(item);
    ForgetTreeItems(group);
    Repaint(m_usersTree);
    // For a top-level group the work ends with the tree: the users' lists and the group model stay
    // as they are.
    if (topLevel) return;
    auto* parent = parentItem != nullptr ? static_cast<CUserGroup*>(parentItem->pData) : nullptr;
    if (parentItem != nullptr) m_usersTree.SelectItem(parentItem);
    // The current group moves to the parent so that it does not keep pointing at a group that is
    // freed below.
    m_pCurrentGroup = parent;
    // A copy, because the key inside the group goes when the group is freed, while the id is still
    // needed for the removal.
    const std::string id = group.m_strKey;
    if (CUser* user = User()) {
        // Only the group and the groups below it leave the users' lists; "UG.10" stays when
        // "UG.1" goes.
        for (auto& [userId, member] : user->m_groupTree.m_users) {
            if (member == nullptr) continue;
            const std::size_t before = member->m_userGroups.size();
            std::erase_if(member->m_userGroups,
                          [&](const auto& entry) { return IsGroupOrBelow(entry.first, id); });
            // Only users whose list became shorter are saved, so the others cause no needless
            // write.
            if (member->m_userGroups.size() != before) member->SaveGroupRelations();
        }
        // The tree's removal frees the group with the groups below it and unlinks it from its
        // parent's children.
        user->m_groupTree.RemoveUserGroup(id);
    }
    PostToView(kUserGroupPage, kReloadPageMessage, 0, reinterpret_cast<LPARAM>(parent));
}

// ---- Messages of the user pages ----------------------------------------------------------------

LRESULT CHqSetTreeView::OnGroupMembers(WPARAM, LPARAM lParam) {
    // The sender passes a pointer to the group with its added and removed lists filled; a null
    // pointer is ignored.
    if (auto* group = reinterpret_cast<CUserGroup*>(lParam)) ApplyMembersChanged(*group);
    return 0;
}

// The mirror image of ApplyMembersChanged: one user's added and removed groups are carried into
// the member maps of the groups. The maps are keyed by the user's id and hold the name, so an
// entry that exists is overwritten and a missing one is erased without effect.
LRESULT CHqSetTreeView::OnUserGroups(WPARAM, LPARAM lParam) {
    auto* changed = reinterpret_cast<CUser*>(lParam);
    CUser* user = User();
    if (changed == nullptr || user == nullptr) return 0;
    for (auto& [key, group] : user->m_groupTree.m_groups) {
        if (group == nullptr) continue;
        if (changed->m_addedGroups.count(key) != 0)
            group->m_members[changed->m_nId] = changed->m_strName;
        else if (changed->m_removedGroups.count(key) != 0)
            group->m_members.erase(changed->m_nId);
    }
    PostToView(kUserGroupPage, kReloadPageMessage, 0, 0);
    return 0;
}

// Groups keep a copy of each member's name, so a renamed user is looked up by id in each group and
// the copy replaced. Groups the user does not belong to gain no entry.
LRESULT CHqSetTreeView::OnUserName(WPARAM, LPARAM lParam) {
    auto* changed = reinterpret_cast<CUser*>(lParam);
    CUser* user = User();
    if (changed == nullptr || user == nullptr) return 0;
    for (auto& [key, group] : user->m_groupTree.m_groups) {
        if (group == nullptr) continue;
        auto found = group->m_members.find(changed->m_nId);
        if (found != group->m_members.end()) found->second = changed->m_strName;
    }
    PostToView(kUserGroupPage, kReloadPageMessage, 0, 0);
    return 0;
}

LRESULT CHqSetTreeView::OnGroupEdited(WPARAM, LPARAM lParam) {
    if (auto* group = reinterpret_cast<CUserGroup*>(lParam)) ApplyGroupEdited(*group);
    return 0;
}

// A group the user-group page made: the model takes it (unless it holds it already) and it joins
// the tree under the current group. Without a current group there is no place for it: ignored.
LRESULT CHqSetTreeView::OnGroupAdded(WPARAM, LPARAM lParam) {
    auto* group = reinterpret_cast<CUserGroup*>(lParam);
    CUser* user = User();
    if (group == nullptr || user == nullptr || m_pCurrentGroup == nullptr ||
        m_pCurrentGroup->m_pTreeItem == nullptr)
        return 0;
    CUserGroupTree& tree = user->m_groupTree;
    // The pointers are compared, not just the keys. Wrapping a group the tree already holds in a
    // second unique_ptr would free it twice.
    if (tree.FindGroup(group->m_strKey) != group)
        AdoptGroup(tree.m_groups, std::unique_ptr<CUserGroup>(group), tree.m_unlinked);
    ApplyGroupAdded(*group);
    return 0;
}

LRESULT CHqSetTreeView::OnGroupRemoved(WPARAM, LPARAM lParam) {
    auto* group = reinterpret_cast<CUserGroup*>(lParam);
    // A group without a tree item is skipped here, before any of the removal steps.
    if (group != nullptr && group->m_pTreeItem != nullptr) ApplyGroupRemoved(*group);
    return 0;
}
