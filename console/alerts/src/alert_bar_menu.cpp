#include "console/alerts/alert_bar_menu.h"

#include "console/frame/custom_menu.h"

namespace alerts {

void PopupBarMenu(CWnd* target, const char* barKey, POINT at) {
    // The menu object may go at once: its windows live until the menu closes.
    CCustomMenu menu;
    if (!menu.Create()) return;
    menu.LoadMenu(barKey);
    menu.TrackPopupMenu(2, at.x, at.y, target);
}

}  // namespace alerts
