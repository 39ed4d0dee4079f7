// What the report pages of this folder share when they speak for the reports pane (code 9):
// the report right of the logged-in user, the command bar and the page they have the frame
// show, and the pop-up menu of a bar. User-interface thread.
#pragma once

#include <memory>
#include <string>

#include "platform/win_types.h"

class CCustomMenu;
class CWnd;

// Whether the logged-in user may add, edit and delete report definitions (false without one).
bool LoggedInUserCanUseReports();

// View event 9 with {9, `barKey`}: the tool bar shows that bar.
void ShowReportsBar(HWND sender, const char* barKey);

// View event 1 with {9, `pageCode`, `title`}: the centre frame shows that page.
void ShowReportsPage(HWND sender, int pageCode, const std::string& title);

// Pops the bar registered under `barKey` up at the screen point, its commands going to
// `owner`; `menu` is made on first use and kept by the caller.
void PopupBarMenu(std::unique_ptr<CCustomMenu>& menu, CWnd* owner, const char* barKey, POINT point);
