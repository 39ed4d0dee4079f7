#include "console/common/app_nodes.h"

#include "console/core/hq_data_docoment.h"

// The document keeps the two as untyped slots beside its current node.
TreeData* GetSelectedObject(CHqDataDocoment& document) {
    return static_cast<TreeData*>(document.m_pSelection1);
}

void SetSelectedObject(CHqDataDocoment& document, TreeData* node) { document.m_pSelection1 = node; }

TreeData* GetCurrentMonitor(CHqDataDocoment& document) {
    return static_cast<TreeData*>(document.m_pSelection2);
}

void SetCurrentMonitor(CHqDataDocoment& document, TreeData* node) { document.m_pSelection2 = node; }
