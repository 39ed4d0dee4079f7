#include "console/core/tree_data.h"

#include <algorithm>
#include <vector>

CString TreeData::GetName() const {
    std::lock_guard<std::mutex> lock(m_csName);
    return m_strName;
}

void TreeData::SetName(CString name) {
    std::lock_guard<std::mutex> lock(m_csName);
    m_strName = std::move(name);
}

CString TreeData::GetPath(const TreeData* node) {
    if (!node) return CString();
    // Walk up once and join from the top; no recursion, so a deep tree cannot exhaust the stack.
    std::vector<const TreeData*> chain;
    for (const TreeData* at = node; at; at = at->m_pParent) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '\\';
        path += (*it)->GetName().str();
    }
    return CString(std::move(path));
}

void TreeData::AddChild(TreeData* child, TreeData* parent) {
    if (!child || !parent) return;
    std::lock_guard<std::mutex> lock(parent->m_csChildren);
    auto& children = parent->m_lstChildren;
    if (children.empty() || child->m_nIndex == kNoPosition) {
        children.push_back(child);
        return;
    }
    auto at = std::find_if(children.begin(), children.end(), [child](const TreeData* sibling) {
        return sibling->m_nIndex > child->m_nIndex;
    });
    children.insert(at, child);
}

void TreeData::CopyChildren(const TreeData* node, std::list<TreeData*>& out) {
    if (!node) return;
    std::lock_guard<std::mutex> lock(node->m_csChildren);
    out.insert(out.end(), node->m_lstChildren.begin(), node->m_lstChildren.end());
}

void TreeData::SetFlagRecursive(TreeData* node) {
    if (!node) return;
    // Depth first, list order, without recursion.
    std::vector<TreeData*> stack{node};
    while (!stack.empty()) {
        TreeData* at = stack.back();
        stack.pop_back();
        at->m_bLoaded = 1;
        if (at->m_nType == kKindMonitor) continue;
        std::list<TreeData*> children;
        CopyChildren(at, children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}
