#include "console/frame/left_pane_table.h"

#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_monitor_tree_view.h"
#include "platform/window.h"

namespace {

std::unique_ptr<CHqLeftChildView> MakeMonitorTreeView() {
    return std::make_unique<CHqMonitorTreeView>();
}

std::array<LeftPaneConstructor, kLeftPaneRows.size()>& Constructors() {
    static std::array<LeftPaneConstructor, kLeftPaneRows.size()> constructors = [] {
        std::array<LeftPaneConstructor, kLeftPaneRows.size()> made{};
        made[static_cast<std::size_t>(FindLeftPaneRow(6))] = &MakeMonitorTreeView;
        return made;
    }();
    return constructors;
}

}  // namespace

int FindLeftPaneRow(int code) {
    for (const LeftPaneRow& row : kLeftPaneRows)
        if (row.code == code) return row.row;
    return -1;
}

int RegisterLeftPane(int code, LeftPaneConstructor constructor) {
    const int row = FindLeftPaneRow(code);
    if (row < 0) return FALSE;
    Constructors()[static_cast<std::size_t>(row)] = constructor;
    return TRUE;
}

LeftPaneConstructor GetLeftPaneConstructor(int code) {
    const int row = FindLeftPaneRow(code);
    return row < 0 ? nullptr : Constructors()[static_cast<std::size_t>(row)];
}

std::unique_ptr<CHqLeftChildView> ConstructLeftPane(int code) {
    std::unique_ptr<CHqLeftChildView> pane;
    if (LeftPaneConstructor constructor = GetLeftPaneConstructor(code)) pane = constructor();
    if (!pane) pane = std::make_unique<CHqLeftChildView>();
    return pane;
}

CHqLeftChildView* FindLeftPane(int code) {
    if (FindLeftPaneRow(code) < 0) return nullptr;
    HWND window = GetViewWindow(code);
    if (window == nullptr || !::IsWindow(window)) return nullptr;
    return dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(window));
}

int ShowLeftPaneTab(int code, int tab) {
    CHqLeftChildView* pane = FindLeftPane(code);
    if (pane == nullptr) return FALSE;
    pane->SetCurrentTab(tab);
    const int selected = pane->SelectTab(tab);
    if (::IsWindow(pane->GetSafeHwnd())) pane->RedrawNow();
    return selected;
}
