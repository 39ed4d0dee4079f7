#include "console/navigation/hq_nimbus_tree_view.h"

#include <string>

#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"

BEGIN_MESSAGE_MAP(HqNimbusTreeView, CDSTreeCtrl)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

bool HqNimbusTreeView::Build() {
    if (m_pItem != nullptr) return true;
    const std::string text = LoadText(kItemText);
    m_pItem = InsertItem(text.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT, 0, text.c_str(), "", 0, 0,
                         nullptr);
    return m_pItem != nullptr;
}

void HqNimbusTreeView::OnLButtonDblClk(UINT flags, CPoint point) {
    Node* hit = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    if (hit != nullptr && hit == m_pItem) {
        m_pClicked = hit;
        const std::string title = LoadText(kItemText);
        ShowPageData data;
        data.sourceCode = kViewCodeMonitorTree;
        data.pageCode = kClusterPage;
        data.title = title.c_str();
        FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeMonitorTree);
    } else {
        m_pClicked = nullptr;
    }
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
}
