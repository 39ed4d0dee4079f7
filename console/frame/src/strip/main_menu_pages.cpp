#include "console/frame/main_menu_pages.h"

#include "console/core/view_event_bus.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/main_menu_items.h"

int MainMenuTargetCode(int item) {
    if (item < 0 || item >= static_cast<int>(kMainMenuItemRows.size())) item = 0;
    return kMainMenuItemRows[static_cast<size_t>(item)].nTargetCode;
}

void SelectMainMenuPage(int item, HWND frame) {
    LeftPaneData data;
    data.sourceCode = kViewCodeMainMenu;
    // Without the strip there is no item to select: the monitored objects' pane.
    data.paneCode = kViewCodeMonitorTree;
    if (CHqMainMenuView* strip = FindMainMenuView()) {
        if (item < 0 || item >= strip->GetItemCount()) item = 0;
        strip->SetSelectedIndex(item);
        data.paneCode = strip->GetItem(item).nTarget;
    }
    FireViewEvent(&data, kViewEventShowPane, frame, kViewCodeMainMenu);
}

void ShowMainMenuPage(int item, int tab) {
    int target = kViewCodeMonitorTree;
    if (CHqMainMenuView* strip = FindMainMenuView()) {
        if (item < 0 || item >= strip->GetItemCount()) {
            item = 0;
            tab = 0;
        }
        target = strip->GetItem(item).nTarget;
        strip->Invalidate(FALSE);
        strip->UpdateWindow();
    }
    // Only a left pane has a current tab to write; the action items' target is none.
    ShowLeftPaneTab(target, tab);
}
