#include "console/administration/object_right_dlg.h"

#include <utility>

#include "console/data/data_host.h"

CObjectRightDlg::CObjectRightDlg(const ObjectRightRow& row, RightObjectSource source)
    : CRightPageDlg(row.templateId, row.tabText), m_source(std::move(source)), m_row(row) {}

void CObjectRightDlg::LoadPage() {
    CreateTree(m_objectTree, kObjectTreeId, kObjectTreeRect);
    CreateTree(m_rightTree, kRightTreeId, kRightTreeRect);
    m_pCategoryRoot = BuildRightTree(m_row.category, m_rightTree, m_props);

    const std::string rootText = GetDataHost().LoadText(m_row.rootText);
    RightNode* root = AddObjectNode(m_objectTree, nullptr, nullptr, rootText, m_row.rootIcon,
                                    NewRecord(m_row.rootKey));
    if (root == nullptr) return;
    const RightListMap* filter = ParentIsAdministrators() ? nullptr : ParentMap(m_row.prefix);
    if (m_source) AddObjects(m_source(), root, filter);
    MarkEdited();
    m_objectTree.Expand(root, 2);
    m_objectTree.RecalcLayout();
    m_rightTree.RecalcLayout();
}

void CObjectRightDlg::AddObjects(const std::vector<RightObject>& objects, RightNode* parent,
                                 const RightListMap* filter) {
    const bool unfiltered = ParentIsAdministrators();
    RightNode* previous = nullptr;
    for (const RightObject& object : objects) {
        if (!unfiltered && !IsKeyRelated(object.m_strKey, filter)) continue;
        RightNode* node = AddObjectNode(m_objectTree, parent, previous, object.m_strText,
                                        m_row.objectIcon, NewRecord(object.m_strKey));
        if (node == nullptr) continue;
        previous = node;
        AddObjects(object.m_children, node, filter);
    }
}

void CObjectRightDlg::MarkEdited() {
    if (m_bWholeRights) {
        TickAll(m_objectTree);
        TickAll(m_rightTree);
        return;
    }
    if (m_pGroupRights == nullptr) return;
    ForEachRightNode(m_objectTree.GetRootItem(), [this](RightNode* node) {
        CommonRight* record = RightOf(node);
        if (record == nullptr) return;
        const auto entry = m_pGroupRights->find(record->m_strKey);
        if (entry == m_pGroupRights->end()) return;
        record->m_rights.insert(record->m_rights.end(), entry->second.begin(), entry->second.end());
        m_objectTree.SetCheck(node, TRUE);
    });
}

void CObjectRightDlg::OnObjectTreeChanged(UINT) {
    CommonRight* record = RightOf(m_objectTree.GetSelectedItem());
    if (record == nullptr) return;
    ShowObjectRights(*record, m_rightTree, m_pCategoryRoot);
    EnableApply(true);
    m_rightTree.Invalidate();
}

void CObjectRightDlg::OnRightTreeChanged(UINT treeId) {
    if (treeId != kRightTreeId) return;
    CommonRight* record = RightOf(m_objectTree.GetSelectedItem());
    if (record == nullptr) return;
    record->m_rights = ChosenRights(m_pCategoryRoot);
    record->m_pendingRights = record->m_rights;
}
