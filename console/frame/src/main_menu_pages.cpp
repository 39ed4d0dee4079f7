#include "console/frame/main_menu_pages.h"

#include "console/core/view_event_bus.h"
#include "console/frame/main_menu_items.h"

namespace {

constexpr int kStripCode = 3;
constexpr int kShowPaneEvent = 10;

}  // namespace

int MainMenuTargetCode(int item) {
    if (item < 0 || item >= kMainMenuItemCount) item = 0;
    return kMainMenuItemRows[static_cast<size_t>(item)].nTargetCode;
}

void SelectMainMenuPage(int item, HWND frame) {
    LeftPaneData data;
    data.sourceCode = kStripCode;
    // Without the strip there is no item to select: the monitored objects' pane.
    data.paneCode = 6;
    (void)item;
    FireViewEvent(&data, kShowPaneEvent, frame, kStripCode);
}
