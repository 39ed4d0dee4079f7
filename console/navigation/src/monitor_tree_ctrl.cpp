#include "console/navigation/monitor_tree_ctrl.h"

void CMonitorTreeCtrl::Resolve(Node* item) {
    if (m_resolver && IsIconPending(item)) m_resolver(item);
}

void CMonitorTreeCtrl::DrawSubtree(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                                   int right, int bottom) {
    Resolve(item);
    CDSTreeCtrl::DrawSubtree(dc, item, dx, dy, left, top, right, bottom);
}

void CMonitorTreeCtrl::DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                                int right, int bottom) {
    Resolve(item);
    CDSTreeCtrl::DrawItem(dc, item, dx, dy, left, top, right, bottom);
}
