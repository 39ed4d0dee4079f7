#include "console/common/app_nodes.h"

#include "console/core/hq_data_docoment.h"

// The document keeps the three as untyped slots: the current node, then the two selections.
TreeData* GetCurrentNode(CHqDataDocoment& document) {
    return static_cast<TreeData*>(document.m_pCurrentNode);
}

void SetCurrentNode(CHqDataDocoment& document, TreeData* node) { document.m_pCurrentNode = node; }

TreeData* GetSelectedObject(CHqDataDocoment& document) {
    return static_cast<TreeData*>(document.m_pSelection1);
}

void SetSelectedObject(CHqDataDocoment& document, TreeData* node) { document.m_pSelection1 = node; }

TreeData* GetCurrentMonitor(CHqDataDocoment& document) {
    return static_cast<TreeData*>(document.m_pSelection2);
}

void SetCurrentMonitor(CHqDataDocoment& document, TreeData* node) { document.m_pSelection2 = node; }
