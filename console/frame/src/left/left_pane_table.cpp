/*
 * Keeps a constructor for each left pane code and uses it to create panes, then finds live ones
 * through their registered windows. A constructor has to be registered before ConstructLeftPane
 * runs for its code, or a plain CHqLeftChildView is made instead.
 */
#include "console/frame/left_pane_table.h"

#include <algorithm>

#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_child_view.h"
#include "platform/window.h"

namespace {

struct LeftPaneRegistry {
    std::array<LeftPaneConstructor, kLeftPaneRows.size()> constructors{};
    // Whether a row's constructor came from RegisterLeftPane.
    std::array<bool, kLeftPaneRows.size()> registered{};
    // Codes whose constructor was replaced by a different one without being cleared first, each
    // listed once.
    std::vector<int> twice;
};

LeftPaneRegistry& LeftPanes() {
    // Created on first use, so static initialisers in other source files can register panes
    // whatever order they run in.
    static LeftPaneRegistry registry;
    return registry;
}

}  // namespace

int FindLeftPaneRow(int code) {
    for (const LeftPaneRow& row : kLeftPaneRows)
        if (row.code == code) return row.row;
    return -1;
}

// The latest constructor wins. Passing null clears the row, so the next registration does not
// count as a second one, and neither does repeating the same constructor. Returns FALSE for an
// unknown code.
int RegisterLeftPane(int code, LeftPaneConstructor constructor) {
    const int row = FindLeftPaneRow(code);
    if (row < 0) return FALSE;
    LeftPaneRegistry& registry = LeftPanes();
    const auto slot = static_cast<std::size_t>(row);
    if (constructor != nullptr && registry.registered[slot] &&
        registry.constructors[slot] != constructor &&
        std::find(registry.twice.begin(), registry.twice.end(), code) == registry.twice.end())
        registry.twice.push_back(code);
    registry.constructors[slot] = constructor;
    registry.registered[slot] = constructor != nullptr;
    return TRUE;
}

LeftPaneConstructor GetLeftPaneConstructor(int code) {
    const int row = FindLeftPaneRow(code);
    return row < 0 ? nullptr : LeftPanes().constructors[static_cast<std::size_t>(row)];
}

std::vector<int> LeftPanesRegisteredTwice() { return LeftPanes().twice; }

std::unique_ptr<CHqLeftChildView> ConstructLeftPane(int code) {
    std::unique_ptr<CHqLeftChildView> pane;
    if (LeftPaneConstructor constructor = GetLeftPaneConstructor(code)) pane = constructor();
    // Also covers a registered constructor that returned null, so callers get a pane either way.
    if (!pane) pane = std::make_unique<CHqLeftChildView>();
    return pane;
}

CHqLeftChildView* FindLeftPane(int code) {
    if (FindLeftPaneRow(code) < 0) return nullptr;
    HWND window = GetViewWindow(code);
    if (window == nullptr || !::IsWindow(window)) return nullptr;
    // Null comes back both for a window with no permanent CWnd object and for one of another
    // class.
    return dynamic_cast<CHqLeftChildView*>(CWnd::FromHandlePermanent(window));
}

int ShowLeftPaneTab(int code, int tab) {
    CHqLeftChildView* pane = FindLeftPane(code);
    if (pane == nullptr) return FALSE;
    // The tab becomes current even if SelectTab then refuses it; the result reports only what
    // SelectTab said. The window is tested again afterwards because selecting may have destroyed
    // it.
    pane->SetCurrentTab(tab);
    const int selected = pane->SelectTab(tab);
    if (::IsWindow(pane->GetSafeHwnd())) pane->RedrawNow();
    return selected;
}
