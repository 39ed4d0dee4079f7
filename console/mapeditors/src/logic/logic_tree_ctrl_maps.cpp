// The logic map tree's map changes: a new child map, a new name, a deleted map.
#include "console/common/request_dialogs.h"
#include "console/common/requests/logic_map_name_request.h"
#include "console/common/requests/map_label_request.h"
#include "console/controls/menu_data.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/logic_tree_ctrl.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/server_map_keys.h"

namespace {

constexpr unsigned kTextNewGroupTitle = 33987;
constexpr unsigned kTextNewGroupLabel = 34663;
constexpr unsigned kTextCannotCreate = 33519;
constexpr unsigned kTextRenameFailed = 33922;
constexpr unsigned kTextAskDelete = 33767;
constexpr unsigned kTextQuestionCaption = 201;
constexpr unsigned kTextDeleteFailed = 33642;

// A new name on the server. A map the tree read for its label alone holds none of its lists:
// writing them would empty the stored ones, so only the label and the stamps go out.
int SaveLogicMapName(CMapKeys& keys, CLogicMap& map) {
    if (map.m_bStale == 0) return map.SaveObjects(keys);
    if (keys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 0;
    map.m_strUpdateTime = MapStampNow();
    PutMapString(keys, "zq_updatedatatime", map.m_strUpdateTime);
    if (PutMapString(keys, "zqlabel", map.m_strLabel) != kMapKeyOk) return 0;
    map.StampUpdateTime(keys);
    return 1;
}

// Takes `node` out of the child list that holds it, found by the node itself (never by a key
// name two nodes might share).
std::unique_ptr<CLogicTopoTree> DetachLogicNode(CLogicTopoTree& owner, const CLogicTopoTree* node) {
    for (auto it = owner.m_children.begin(); it != owner.m_children.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<CLogicTopoTree> detached = std::move(*it);
            owner.m_children.erase(it);
            return detached;
        }
        if (auto detached = DetachLogicNode(**it, node)) return detached;
    }
    return nullptr;
}

}  // namespace

void CLogicTreeCtrl::OnNewMapGroup() {
    LogicMapNameRequest request;
    request.title = GetDataHost().LoadText(kTextNewGroupTitle);
    request.label = GetDataHost().LoadText(kTextNewGroupLabel);
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    auto map = std::make_unique<CLogicMap>();
    map->m_strLabel = request.name;

    CMenuData* entry = m_pMenuEntry;
    auto* parent = entry != nullptr && (entry->kind == kKindMap || entry->kind == kKindRoot)
                       ? static_cast<CLogicTopoTree*>(entry->object)
                       : nullptr;
    LogicMapTree* tree = GetLogicMapTree();
    bool created = false;
    if (parent != nullptr && tree != nullptr) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            const std::string owner = parent->m_pMap != nullptr ? parent->m_pMap->m_strId : "Logic";
            created = map->CreateKey(owner, keys) != 0;
        }
    }
    if (!created) {
        if (entry != nullptr) Notice(GetDataHost().LoadText(kTextCannotCreate));
        return;
    }
    // The new map was written whole: nothing of it waits to be read.
    map->m_bStale = 0;
    CLogicMap* made = map.get();
    tree->maps.push_back(std::move(map));
    auto node = std::make_unique<CLogicTopoTree>();
    node->m_pMap = made;
    CLogicTopoTree* added = node.get();
    parent->m_children.push_back(std::move(node));
    Node* parentItem = ItemOfNode(parent);
    InsertMapItem(added, parentItem != nullptr ? parentItem : m_pRootItem);
    if (parentItem != nullptr) Expand(parentItem, 2);
    Relayout();
    NotifyManagePage(kManageCreated, added);
    SendToEditor(kChildMapCreatedMessage, 0, reinterpret_cast<LPARAM>(made));
}

void CLogicTreeCtrl::OnRenameMap() {
    Node* item = GetSelectedItem();
    if (item == nullptr) return;
    m_pMenuEntry = EntryOf(item);
    RenameMap(m_pMenuEntry);
}

void CLogicTreeCtrl::RenameMap(CMenuData* entry) {
    if (entry == nullptr || entry->kind != kKindMap) return;
    auto* node = static_cast<CLogicTopoTree*>(entry->object);
    if (node == nullptr || node->m_pMap == nullptr) return;
    CLogicMap& map = *node->m_pMap;
    MapLabelRequest request;
    request.label = map.m_strLabel;
    HWND self = m_hWnd;
    // Only OK renames: Cancel, and a dialog that could not be shown, leave the map as it is.
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    if (request.label == map.m_strLabel) return;
    map.m_strLabel = request.label;
    bool saved = false;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            saved = SaveLogicMapName(keys, map) != 0;
        }
    }
    if (!saved) {
        // The map keeps the new name in memory, the item its old text.
        Notice(GetDataHost().LoadText(kTextRenameFailed));
        return;
    }
    if (Node* item = ItemOfNode(node)) {
        SetItemText(item, map.m_strLabel.c_str());
        SetItemTipText(item, map.m_strLabel.c_str());
    }
    Relayout();
    NotifyManagePage(kManageRenamed, node);
}

void CLogicTreeCtrl::OnDeleteMap() {
    // Only Yes deletes: a box that could not be shown answers nothing.
    if (Notice(GetDataHost().LoadText(kTextAskDelete), kYesNoQuestion,
               GetDataHost().LoadText(kTextQuestionCaption)) != kAnswerYes)
        return;
    DeleteSelectedMap();
}

void CLogicTreeCtrl::DeleteSelectedMap() {
    Node* item = GetSelectedItem();
    CLogicTopoTree* node = item != nullptr ? NodeOf(item) : nullptr;
    LogicMapTree* tree = GetLogicMapTree();
    if (node == nullptr || node->m_pMap == nullptr || tree == nullptr) return;
    CLogicMap* map = node->m_pMap;
    bool deleted = false;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", m_strServer) != 1) return;
        CServerMapKeys keys(lease.Key());
        deleted = map->DeleteKey(keys) == 1;
    }
    if (!deleted) {
        Notice(GetDataHost().LoadText(kTextDeleteFailed));
        return;
    }
    // The editor gets the map's id, a text of its own, before the tree forgets the map.
    const std::string id = map->m_strId;
    HWND self = m_hWnd;
    SendToEditor(kMapDeletingMessage, 0, reinterpret_cast<LPARAM>(id.c_str()));
    if (!::IsWindow(self)) return;
    NotifyManagePage(kManageDeleted, node);
    if (Node* shown = ItemOfNode(node)) {
        ForgetItems(shown);
        DeleteItem(shown);
    }
    Relayout();
    // The node, the nodes below it and their maps stay alive: the posted message names it.
    if (auto detached = DetachLogicNode(tree->root, node))
        tree->retired.push_back(std::move(detached));
}
