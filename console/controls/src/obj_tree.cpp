#include "console/controls/obj_tree.h"

#include <cstring>
#include <set>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"

BEGIN_MESSAGE_MAP(CObjTree, CDSTreeCtrl)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

bool IsObjTreeGroup(int kind) {
    return kind == TreeData::kKindGroup || kind == TreeData::kKindTopGroup;
}

std::list<TreeData*> ChildrenOf(const TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    return children;
}

bool BeginsWithChildPrefix(const std::string& id, const std::string& prefix) {
    return id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

CObjTree::~CObjTree() { m_presetIds.clear(); }

void CObjTree::UseDocument(CHqDataDocoment* document, std::string server) {
    m_pDocument = document;
    m_strServer = std::move(server);
}

CHqDataDocoment& CObjTree::Document() {
    return m_pDocument != nullptr ? *m_pDocument : CHqBaseApp::GetInstance()->GetDataDocument();
}

std::string CObjTree::Server() {
    return m_pDocument != nullptr ? m_strServer : CHqBaseApp::GetInstance()->GetServerAddress();
}

bool CObjTree::IsPlaceholder(const Node* item) {
    return item != nullptr && item->pData == nullptr &&
           std::strcmp(item->szText, kLoadingText) == 0;
}

void CObjTree::AddPlaceholder(Node* item) {
    InsertItem(kLoadingText, item, nullptr, DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
}

CObjTree::Node* CObjTree::InsertNode(Node* parent, TreeData* node, const char* text, DWORD show) {
    const CString icon = GetEntityIconKey(Document(), Server(), node, false, false, false);
    return InsertItem(text, parent, nullptr, show != 0 ? show : m_dwItemMask | m_dwSelectMask, 0,
                      text, icon.GetString(), 0, 0, node);
}

int CObjTree::InsertChildren(TreeData* node, const char* text, int minimumKind) {
    Node* top = InsertNode(nullptr, node, text);
    if (m_bCheckAll)
        SetCheck(top, TRUE);
    else
        ApplyPresetState(GetRootItem());
    for (TreeData* child : ChildrenOf(node)) {
        if (child->m_nType < minimumKind) continue;
        Node* item = InsertNode(top, child, child->GetName().GetString());
        if (child->m_nType != TreeData::kKindMonitor) AddPlaceholder(item);
        ApplyPresetState(item);
    }
    // States change no geometry: one repaint shows them all.
    Invalidate(FALSE);
    return 1;
}

int CObjTree::CountMonitors(TreeData* node) {
    if (node == nullptr) return 0;
    if (node->m_nType == TreeData::kKindDevice) return static_cast<int>(ChildrenOf(node).size());
    if (!IsObjTreeGroup(node->m_nType)) return 0;
    int count = 0;
    for (TreeData* child : ChildrenOf(node)) count += CountMonitors(child);
    return count;
}

bool CObjTree::HasChildOfKind(TreeData* node, int kind) {
    if (node == nullptr || node->m_nFillState < 0) return false;
    for (TreeData* child : ChildrenOf(node))
        if (child->m_nType == kind) return true;
    return false;
}

int CObjTree::GetPresetState(TreeData* node) {
    if (node == nullptr) return 0;
    const std::string id = node->GetId().GetString();
    for (const std::string& preset : m_presetIds)
        if (preset == id) return DSTIS_CHECKED;
    if (node->m_nType == TreeData::kKindMonitor) return 0;
    const std::string prefix = id + ".";
    int count = 0;
    CCommObj* object = nullptr;
    for (const std::string& preset : m_presetIds)
        if (BeginsWithChildPrefix(preset, prefix) && Document().FindCommObj(preset, object) == 0)
            ++count;
    if (count == 0) return 0;
    return count == CountMonitors(node) ? DSTIS_CHECKED : DSTIS_INDETERMINATE;
}

void CObjTree::ApplyPresetState(Node* item) {
    if (item == nullptr || item->pData == nullptr) return;
    if (item->pParent != nullptr && (item->pParent->dwState & DSTIS_CHECKED)) {
        item->dwState = (item->dwState | DSTIS_CHECKED) & ~DSTIS_INDETERMINATE;
        return;
    }
    switch (GetPresetState(static_cast<TreeData*>(item->pData))) {
        case DSTIS_INDETERMINATE:
            item->dwState = (item->dwState | DSTIS_INDETERMINATE) & ~DSTIS_CHECKED;
            break;
        case DSTIS_CHECKED:
            item->dwState = (item->dwState | DSTIS_CHECKED) & ~DSTIS_INDETERMINATE;
            break;
        default:
            item->dwState &= ~(DSTIS_CHECKED | DSTIS_INDETERMINATE);
            break;
    }
}

// Check-box mode: every child selectable, in its preset state, with a placeholder unless it is a
// monitor. Single choice of kind t: children of kind t selectable and final; higher kinds only
// shown, opened when they hold children of kind t; for t = 3 (groups) every child selectable and
// opened when it holds groups.
void CObjTree::LoadChildren(TreeData* node, Node* item) {
    if (node == nullptr || node->m_nType == m_nExcludedKind) return;
    const int target = m_nTargetKind;
    for (TreeData* child : ChildrenOf(node)) {
        const CString name = child->GetName();
        if (m_dwSelectMask & DSTIS_SHOW_CHECK) {
            Node* added = InsertNode(item, child, name.GetString());
            ApplyPresetState(added);
            if (child->m_nType != TreeData::kKindMonitor) AddPlaceholder(added);
        } else if (target == TreeData::kKindGroup) {
            Node* added = InsertNode(item, child, name.GetString());
            if (HasChildOfKind(child, target)) AddPlaceholder(added);
        } else if (child->m_nType == target) {
            InsertNode(item, child, name.GetString());
        } else if (child->m_nType > target) {
            Node* added = InsertNode(item, child, name.GetString(), m_dwItemMask);
            if (HasChildOfKind(child, target)) AddPlaceholder(added);
        }
    }
    Invalidate(FALSE);
}

void CObjTree::OnLButtonDown(UINT flags, CPoint point) {
    m_bCtrlDown = (flags & MK_CONTROL) ? 1 : 0;
    m_bShiftDown = (!m_bCtrlDown && (flags & MK_SHIFT)) ? 1 : 0;
    m_bRightButton = 0;
    SetFocus();
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    if (item != nullptr && part == 1) {
        const bool wasExpanded = (item->dwState & DSTIS_EXPANDED) != 0;
        if (wasExpanded) {
            Expand(item, 1);
        } else {
            if (IsPlaceholder(item->pChild)) {
                DeleteItem(item->pChild);
                if (item->pData != nullptr) LoadChildren(static_cast<TreeData*>(item->pData), item);
            }
            Expand(item, 2);
        }
        // An item that opened or closed was laid out and drawn by Expand; a second layout would
        // measure every shown text again, a second frame copy every pixel again.
        if (IsLayoutStale()) RecalcLayout();
        if (((item->dwState & DSTIS_EXPANDED) != 0) == wasExpanded) RepaintNow();
        // The whole client is drawn: the region the loaded items invalidated needs no frame more.
        ::ValidateRect(m_hWnd, nullptr);
        m_pClickItem = item;
        NotifyParent(DSTN_EXPANDCLICK, point.x, point.y);
        return;
    }
    if (item != nullptr && part == 2) {
        if (m_dwSelectMask & DSTIS_SHOW_CHECK) {
            SetCheck(item, (item->dwState & DSTIS_CHECKED) ? FALSE : TRUE);
        } else {
            if (m_pSingleItem != nullptr) m_pSingleItem->dwState &= ~DSTIS_CHECKED;
            item->dwState |= DSTIS_CHECKED;
            m_pSingleItem = item;
        }
        RepaintNow();
        HWND self = m_hWnd;
        ClickSelect(item, point.x, point.y);
        if (!Alive(self, this)) return;
        NotifyParent(DSTN_CHECKCLICK, point.x, point.y);
        return;
    }
    m_pClickItem = item;
    if (item != nullptr) ClickSelect(item, point.x, point.y);
}

void CObjTree::CollectBelow(Node* first, std::list<TreeData*>& out) {
    for (Node* child = first; child != nullptr; child = child->pNext)
        CollectCheckedObjects(child, out);
}

void CObjTree::CollectCheckedObjects(Node* item, std::list<TreeData*>& out) {
    if (item == nullptr || item == DSTI_ROOTITEM) {
        CollectBelow(GetRootItem(), out);
        return;
    }
    auto* node = static_cast<TreeData*>(item->pData);
    if (item->dwState & DSTIS_CHECKED) {
        if (node != nullptr) out.push_back(node);
        return;
    }
    if ((item->dwState & DSTIS_INDETERMINATE) && IsPlaceholder(item->pChild)) {
        // Not loaded yet: the preset objects below the item stand for what would be checked.
        if (node == nullptr) return;
        const std::string prefix = std::string(node->GetId().GetString()) + ".";
        std::set<std::string> given;
        for (const std::string& preset : m_presetIds) {
            if (!BeginsWithChildPrefix(preset, prefix) || !given.insert(preset).second) continue;
            TreeData* below = nullptr;
            if (Document().FindTreeData(preset, below) == 0 && below != nullptr)
                out.push_back(below);
        }
        return;
    }
    CollectBelow(item->pChild, out);
}
