#include "console/frame/left_pane_tabs.h"

#include "console/frame/left_pane_table.h"

int OpenLeftPaneTab(int paneCode, int tab) { return ShowLeftPaneTab(paneCode, tab); }
