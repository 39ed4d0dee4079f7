// The auto-topology tree's map changes: add, rename, delete, copy and paste.
#include "console/common/request_dialogs.h"
#include "console/common/requests/map_label_request.h"
#include "console/common/requests/new_child_map_request.h"
#include "console/controls/menu_data.h"
#include "console/core/resource_ini.h"
#include "console/navigation/aotu_topo_tree_ctrl.h"
#include "console/navigation/topo_map_source.h"

namespace {

constexpr unsigned kTextCannotCreate = 33519;
constexpr unsigned kTextRenameFailed = 33922;
constexpr unsigned kTextAskDelete = 33923;
constexpr unsigned kTextQuestionCaption = 201;
constexpr unsigned kTextGroupNotDeleted = 33399;
constexpr unsigned kTextAskDeleteEntry = 33398;
constexpr unsigned kTextAskDeleteMany = 34187;
constexpr unsigned kTextDeleteFailed = 33642;
constexpr unsigned kTextNoCache = 33921;
constexpr unsigned kTextNoPasteHandle = 34678;
constexpr int kYesNoQuestion = 4;

}  // namespace

void CAotuTopoTreeCtrl::OnAddSubTopology() {
    Node* item = GetSelectedItem();
    if (item == nullptr || m_pDocument == nullptr) return;
    void* parent = nullptr;
    if (item != m_pRootItem) {
        parent = NodeOf(item);
        TopoMapInfo info;
        if (parent == nullptr || !DescribeTopoMap(parent, info)) return;
    }
    NewChildMapRequest request;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    void* made = nullptr;
    if (AddTopoMap(*m_pDocument, m_strServer, parent, request.label, made) !=
            TopoMapResult::kDone ||
        made == nullptr) {
        Notice(LoadText(kTextCannotCreate));
        return;
    }
    AddMapNode(parent, made);
    if (parent != nullptr) {
        TopoMapInfo info;
        if (DescribeTopoMap(made, info))
            SendToPage(kMapEditorPage, kChildMapCreatedMessage, 0,
                       reinterpret_cast<LPARAM>(info.map));
    } else {
        SendToPage(kMapListPage, kShowMapListMessage, 0, 0);
    }
}

bool CAotuTopoTreeCtrl::RenameMapTo(Node* item, CMenuData* entry) {
    TopoMapInfo info;
    if (entry == nullptr || entry->kind != CMenuData::kTopologyMap ||
        !DescribeTopoMap(entry->object, info))
        return false;
    MapLabelRequest request;
    request.label = info.label;
    HWND self = m_hWnd;
    const INT_PTR result = RunDialog(self, request);
    // Unregistered (-1) shows nothing: nothing to rename.
    if (result == 0 || result == -1 || !::IsWindow(self)) return false;
    if (request.label == info.label) return false;
    if (RenameTopoMap(m_strServer, entry->object, request.label) != TopoMapResult::kDone) {
        Notice(LoadText(kTextRenameFailed));
        return false;
    }
    SetItemText(item, request.label.c_str());
    SetItemTipText(item, request.label.c_str());
    Relayout();
    SendToPage(kMapListPage, kMapLabelChangedMessage, reinterpret_cast<WPARAM>(entry), 0);
    return true;
}

void CAotuTopoTreeCtrl::OnRenameMap() {
    Node* item = GetSelectedItem();
    if (item != nullptr) RenameMapTo(item, EntryOf(item));
}

void CAotuTopoTreeCtrl::RenameEntry(CMenuData* entry) {
    if (entry == nullptr) return;
    Node* item = ItemOfNode(entry->object);
    if (item == nullptr) return;
    RenameMapTo(item, EntryOf(item));
}

bool CAotuTopoTreeCtrl::DeleteMap(CMenuData* entry) {
    TopoMapInfo info;
    if (m_pDocument == nullptr || entry == nullptr || entry->kind != CMenuData::kTopologyMap ||
        !DescribeTopoMap(entry->object, info))
        return false;
    void* node = entry->object;
    Node* item = ItemOfNode(node);
    const TopoMapResult result = DeleteTopoMap(*m_pDocument, m_strServer, node);
    if (result == TopoMapResult::kNoHandle) {
        Notice(LoadText(kTextCannotCreate));
        return false;
    }
    if (result != TopoMapResult::kDone) {
        Notice(LoadText(kTextDeleteFailed));
        return false;
    }
    HWND self = m_hWnd;
    SendToPage(kMapEditorPage, kMapDeletedMessage, 0, reinterpret_cast<LPARAM>(info.id.c_str()));
    if (!::IsWindow(self)) return true;
    // The list page lets the map's row go; the node is already freed, so the record's object is
    // only ever compared there, never read.
    CMenuData deleted(CMenuData::kTopologyMap, CString(info.id.c_str()), node);
    SendToPage(kMapListPage, kMapObjectDeletedMessage, reinterpret_cast<WPARAM>(&deleted), 0);
    if (!::IsWindow(self)) return true;
    // `entry` may be the item's own: it goes with the item.
    if (item != nullptr) {
        ForgetItems(item);
        DeleteItem(item);
    }
    Relayout();
    return true;
}

void CAotuTopoTreeCtrl::OnDeleteMap() {
    Node* item = GetSelectedItem();
    CMenuData* entry = item != nullptr ? EntryOf(item) : nullptr;
    if (entry == nullptr || entry->kind != CMenuData::kTopologyMap) return;
    // Only a Yes deletes: a box that could not be shown answers nothing.
    if (Notice(LoadText(kTextAskDelete), kYesNoQuestion, kTextQuestionCaption) != kAnswerYes)
        return;
    DeleteMap(entry);
}

void CAotuTopoTreeCtrl::DeleteEntry(CMenuData* entry) {
    if (entry == nullptr) return;
    if (entry->kind == CMenuData::kTopologyGroup) {
        Notice(LoadText(kTextGroupNotDeleted), kYesNoQuestion);
        return;
    }
    if (entry->kind != CMenuData::kTopologyMap) return;
    if (Notice(LoadText(kTextAskDeleteEntry), kYesNoQuestion) != kAnswerYes) return;
    DeleteMap(entry);
}

void CAotuTopoTreeCtrl::DeleteEntries(const std::vector<CMenuData*>& entries) {
    if (entries.empty()) return;
    if (entries.size() == 1) {
        DeleteEntry(entries.front());
        return;
    }
    if (Notice(LoadText(kTextAskDeleteMany), kYesNoQuestion) != kAnswerYes) return;
    // The entries' nodes, read before any delete: an entry may be an item's own record.
    std::vector<void*> nodes;
    for (CMenuData* entry : entries)
        if (entry != nullptr && entry->kind == CMenuData::kTopologyMap &&
            entry->object != nullptr && m_pDocument != nullptr &&
            TopoMapChildren(*m_pDocument, entry->object).empty())
            nodes.push_back(entry->object);
    HWND self = m_hWnd;
    for (void* node : nodes) {
        Node* item = ItemOfNode(node);
        CMenuData* entry = item != nullptr ? EntryOf(item) : nullptr;
        if (entry != nullptr) DeleteMap(entry);
        if (!::IsWindow(self)) return;
    }
    SendToPage(kMapListPage, kShowMapListMessage, 0, 0);
}

void CAotuTopoTreeCtrl::OnPasteMap() {
    TopoMapInfo info;
    if (m_pDocument == nullptr || !DescribeTopoMap(m_pCopiedNode, info)) return;
    void* target = m_pMenuNode;
    void* made = nullptr;
    TopoMapResult result;
    {
        CWaitCursor wait;
        result = PasteTopoMap(*m_pDocument, m_strServer, m_pCopiedNode, target, made);
    }
    if (result == TopoMapResult::kNoCache) {
        Notice(LoadText(kTextNoCache));
        return;
    }
    if (result == TopoMapResult::kNoHandle) {
        Notice(LoadText(kTextNoPasteHandle));
        return;
    }
    if (result != TopoMapResult::kDone || made == nullptr) {
        Notice(LoadText(kTextCannotCreate));
        return;
    }
    Node* parentItem = target != nullptr ? ItemOfNode(target) : nullptr;
    InsertMapItem(made, parentItem != nullptr ? parentItem : m_pRootItem);
    Relayout();
}
