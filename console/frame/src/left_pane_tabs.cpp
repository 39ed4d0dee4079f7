#include "console/frame/left_pane_tabs.h"

#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_child_view.h"

int OpenLeftPaneTab(int paneCode, int tab) {
    const HWND window = GetViewWindow(paneCode);
    if (window == nullptr || !::IsWindow(window)) return FALSE;
    auto* pane = dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(window));
    if (pane == nullptr) return FALSE;
    pane->SetCurrentTab(tab);
    const BOOL selected = pane->SelectTab(tab);
    pane->RedrawNow();
    return selected;
}
