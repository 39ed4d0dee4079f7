#include "console/administration/device_right_dlg.h"

#include <cstring>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"

namespace {

std::string IconOf(TreeData* node) {
    return GetEntityIconKey(node, false, false, false).GetString();
}

}  // namespace

CDeviceRightDlg::CDeviceRightDlg() : CRightPageDlg(kTemplate, kTabText) {}

void CDeviceRightDlg::LoadPage() {
    CreateTree(m_objectTree, kObjectTreeId, kObjectTreeRect);
    CreateTree(m_rightTree, kRightTreeId, kRightTreeRect);
    CreateTree(m_deviceTree, kDeviceTreeId, kDeviceTreeRect);
    m_strBackKey = m_rightTree.m_szBackColorKey;
    PlaceChild(kSecondApplyId, kSecondApplyRect);
    m_pGroupRoot = BuildRightTree(kGroupCategory, m_rightTree, m_props);
    m_pDeviceRoot = BuildRightTree(kDeviceCategory, m_deviceTree, m_props);

    TreeData* top = m_pTopNode;
    if (top == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        top = app != nullptr ? app->GetDataDocument().GetRootNode() : nullptr;
    }
    RightNode* root = nullptr;
    if (top != nullptr) {
        root =
            AddObjectNode(m_objectTree, nullptr, nullptr, top->GetName().GetString(),
                          IconOf(top).c_str(), NewRecord(top->GetId().GetString(), top->m_nType));
        if (root != nullptr) AddChildren(top, root);
    }
    MarkEdited();

    if (m_pGroupRights != nullptr) {
        ForEachRightNode(m_objectTree.GetRootItem(), [this](RightNode* node) {
            const CommonRight* record = RightOf(node);
            if (record != nullptr && m_pGroupRights->count(record->m_strKey) != 0)
                ShowDeviceRights(*record);
        });
        EnableRightTree(m_rightTree, false);
        EnableRightTree(m_deviceTree, true);
    } else if (const CommonRight* record = RightOf(root)) {
        ShowDeviceRights(*record);
    }
    if (HWND second = ::GetDlgItem(m_hWnd, static_cast<int>(kSecondApplyId)))
        ::ShowWindow(second, SW_HIDE);
    if (root != nullptr) m_objectTree.Expand(root, 2);
    m_objectTree.RecalcLayout();
}

void CDeviceRightDlg::AddChildren(TreeData* data, RightNode* parent) {
    const RightListMap* filter = ParentIsAdministrators() ? nullptr : ParentMap("Scope_");
    std::vector<TreeData*> children;
    TreeData::CopyChildren(data, children);
    RightNode* previous = nullptr;
    for (TreeData* child : children) {
        if (child == nullptr || child->m_nType == TreeData::kKindMonitor) continue;
        const std::string id = child->GetId().GetString();
        if (!ParentIsAdministrators() && !IsKeyRelated(id, filter)) continue;
        RightNode* node =
            AddObjectNode(m_objectTree, parent, previous, child->GetName().GetString(),
                          IconOf(child).c_str(), NewRecord(id, child->m_nType));
        if (node == nullptr) continue;
        previous = node;
        AddChildren(child, node);
    }
}

void CDeviceRightDlg::MarkEdited() {
    if (m_bWholeRights) {
        TickAll(m_objectTree);
        TickAll(m_rightTree);
        TickAll(m_deviceTree);
        return;
    }
    if (m_pGroupRights == nullptr) return;
    ForEachRightNode(m_objectTree.GetRootItem(), [this](RightNode* node) {
        CommonRight* record = RightOf(node);
        if (record == nullptr) return;
        const auto entry = m_pGroupRights->find(record->m_strKey);
        if (entry != m_pGroupRights->end()) {
            record->m_rights.insert(record->m_rights.end(), entry->second.begin(),
                                    entry->second.end());
            record->m_pendingRights.insert(record->m_pendingRights.end(), entry->second.begin(),
                                           entry->second.end());
            m_objectTree.SetCheck(node, TRUE);
            return;
        }
        const CommonRight* parent = RightOf(node->pParent);
        if (parent != nullptr && IsTicked(node->pParent)) {
            // Inherited: shown ticked, nothing of its own to store.
            record->m_pendingRights.insert(record->m_pendingRights.end(), parent->m_rights.begin(),
                                           parent->m_rights.end());
            m_objectTree.SetCheck(node, TRUE);
        }
    });
}

bool CDeviceRightDlg::AnyTickedGroup() {
    bool found = false;
    ForEachRightNode(m_objectTree.GetRootItem(), [&found](RightNode* node) {
        const CommonRight* record = RightOf(node);
        if (!found && record != nullptr && record->m_nKind == kKindGroup && IsTicked(node))
            found = true;
    });
    return found;
}

void CDeviceRightDlg::EnableRightTree(CDSTreeCtrl& tree, bool enable) {
    if (tree.m_hWnd == nullptr) return;
    tree.EnableWindow(enable ? TRUE : FALSE);
    const std::string& key = enable ? m_strBackKey : std::string(kDisabledBack);
    std::strncpy(tree.m_szBackColorKey, key.c_str(), sizeof(tree.m_szBackColorKey) - 1);
    tree.m_szBackColorKey[sizeof(tree.m_szBackColorKey) - 1] = '\0';
    tree.Invalidate();
}

void CDeviceRightDlg::ShowDeviceRights(const CommonRight& object) {
    switch (object.m_nKind) {
        case kKindDevice:
            EnableRightTree(m_deviceTree, true);
            ShowObjectRights(object, m_deviceTree, m_pDeviceRoot);
            EnableRightTree(m_rightTree, AnyTickedGroup());
            break;
        case kKindGroup:
        case kKindTop:
            EnableRightTree(m_rightTree, true);
            EnableRightTree(m_deviceTree, true);
            ShowObjectRights(object, m_rightTree, m_pGroupRoot);
            ShowObjectRights(object, m_deviceTree, m_pDeviceRoot);
            break;
        default:
            break;
    }
}

void CDeviceRightDlg::OnObjectTreeChanged(UINT) {
    const CommonRight* record = RightOf(m_objectTree.GetSelectedItem());
    if (record == nullptr) return;
    ShowDeviceRights(*record);
    EnableApply(true);
    if (HWND second = ::GetDlgItem(m_hWnd, static_cast<int>(kSecondApplyId)))
        ::EnableWindow(second, TRUE);
}

void CDeviceRightDlg::OnRightTreeChanged(UINT treeId) {
    if (treeId == kRightTreeId || treeId == kDeviceTreeId) SetPendingRights();
}

void CDeviceRightDlg::SetPendingRights() {
    CommonRight* record = RightOf(m_objectTree.GetSelectedItem());
    if (record == nullptr) return;
    if (record->m_nKind == kKindDevice)
        record->m_pendingRights = ChosenRights(m_pDeviceRoot);
    else if (record->m_nKind == kKindGroup || record->m_nKind == kKindTop)
        record->m_pendingRights = ChosenRights(m_pGroupRoot);
}

void CDeviceRightDlg::ApplyRights() {
    const RightListMap* parentMap = ParentMap("Scope_");
    const bool unrestricted = ParentIsAdministrators();
    const bool groupsOn = m_rightTree.m_hWnd != nullptr && m_rightTree.IsWindowEnabled();
    const bool devicesOn = m_deviceTree.m_hWnd != nullptr && m_deviceTree.IsWindowEnabled();
    ForEachRightNode(m_objectTree.GetRootItem(), [&](RightNode* node) {
        CommonRight* record = RightOf(node);
        if (record == nullptr || !IsTicked(node)) return;
        record->m_rights.clear();
        for (const auto& [on, category] :
             {std::pair{groupsOn, kGroupCategory}, std::pair{devicesOn, kDeviceCategory}}) {
            if (!on) continue;
            for (const std::string& right : record->m_pendingRights)
                if (unrestricted || ParentHoldsRight(parentMap, record->m_strKey, right, category))
                    record->m_rights.push_back(right);
        }
    });
    EnableApply(false);
}

bool CDeviceRightDlg::OnApplyCommand(UINT id) {
    if (id == kSecondApplyId) {
        EnableApply(false);
        if (HWND second = ::GetDlgItem(m_hWnd, static_cast<int>(kSecondApplyId)))
            ::EnableWindow(second, FALSE);
    } else if (id != kApplyId) {
        return false;
    }
    ApplyRights();
    return true;
}
