#include "console/controls/group_box_placer.h"

#include "console/controls/control_wnd.h"

BEGIN_MESSAGE_MAP(CGroupBoxPlacer, CWnd)
ON_MESSAGE(CGroupBoxPlacer::kPlaceMessage, OnPlace)
END_MESSAGE_MAP()

BOOL CGroupBoxPlacer::CreateIn(CWnd* parent) {
    if (!CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD, 0, 0, 0, 0,
                  parent != nullptr ? parent->m_hWnd : nullptr, nullptr))
        return FALSE;
    return PostMessage(kPlaceMessage, 0, 0);
}

LRESULT CGroupBoxPlacer::OnPlace(WPARAM, LPARAM) {
    m_field.PlaceBelowFollowingRows();
    return 0;
}
