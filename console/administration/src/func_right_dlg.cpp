#include "console/administration/func_right_dlg.h"

#include <algorithm>

#include "console/core/user_group.h"
#include "console/data/data_host.h"

namespace {

bool Lists(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

CFuncRightDlg::CFuncRightDlg() : CRightPageDlg(kTemplate, kTabText) {}

void CFuncRightDlg::LoadPage() {
    PlaceChild(kObjectLabelId, kLabelRect);
    CreateTree(m_objectTree, kObjectTreeId, kTreeRect);
    for (const char* category : kCategories) BuildRightTree(category, m_objectTree, m_props);
    if (m_bWholeRights) TickAll(m_objectTree);
    m_objectTree.RecalcLayout();
}

void CFuncRightDlg::MarkFuncRights(const std::vector<std::string>& rights) {
    for (RightNode* category = m_objectTree.GetRootItem(); category != nullptr;
         category = category->pNext) {
        const RightProp* prop = PropOf(category);
        if (prop == nullptr) continue;
        if (Lists(rights, prop->m_strName)) {
            m_objectTree.SetCheck(category, TRUE);
            continue;
        }
        ForEachRightNode(category->pChild, [&](RightNode* node) {
            const RightProp* right = PropOf(node);
            if (right != nullptr && Lists(rights, right->m_strName))
                m_objectTree.SetCheck(node, TRUE);
        });
    }
    m_objectTree.RecalcLayout();
    m_objectTree.Invalidate();
}

void CFuncRightDlg::CollectFuncRights(std::vector<std::string>& rights) {
    for (RightNode* category = m_objectTree.GetRootItem(); category != nullptr;
         category = category->pNext) {
        const RightProp* prop = PropOf(category);
        if (prop == nullptr) continue;
        if (IsTicked(category)) {
            rights.push_back(prop->m_strName);
            continue;
        }
        ForEachRightNode(category->pChild, [&rights](RightNode* node) {
            const RightProp* right = PropOf(node);
            if (right != nullptr && IsTicked(node)) rights.push_back(right->m_strName);
        });
    }
}

bool CFuncRightDlg::ParentAllows(const RightNode* node) const {
    if (ParentIsAdministrators()) return true;
    const RightProp* prop = PropOf(node);
    if (prop == nullptr) return true;
    static const std::vector<std::string> kNone;
    const std::vector<std::string>& held =
        m_pParentGroup != nullptr ? m_pParentGroup->m_funcRights : kNone;
    const std::string& name = prop->m_strName;
    if (name.find("op") == std::string::npos && name.find("view") == std::string::npos)
        return Lists(held, name);
    const RightNode* top = node;
    while (top->pParent != nullptr) top = top->pParent;
    if (top == node) return true;  // a category node: nothing above it
    const RightProp* category = PropOf(top);
    return (category != nullptr && Lists(held, category->m_strName)) || Lists(held, name);
}

void CFuncRightDlg::OnObjectTreeChanged(UINT) {
    RightNode* current = m_objectTree.GetSelectedItem();
    if (current == nullptr || !IsTicked(current) || ParentAllows(current)) return;
    m_objectTree.SetCheck(current, FALSE);
    m_objectTree.Invalidate();
    Notice(GetDataHost().LoadText(kRefusedText));
}
