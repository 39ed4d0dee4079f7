// Opening a tab of a left pane from outside it: the main-menu strip's ShowMainMenuPage and the
// collapsed left bar both write the tab into the pane's current-tab member, let the pane select
// it and draw it at once. The pane is named by its window code (6, 7, 8, 9, 11, 12 or 13), never
// by a strip item's index: strip items 1 and 5 are actions, not panes.
//
// User-interface thread only.
#pragma once

// Opens `tab` of the left pane registered at `paneCode` on the view bus (ShowLeftPaneTab). FALSE,
// and nothing done, for a code that is no row of the left frame, no window or no left pane;
// otherwise what the pane's SelectTab answers.
int OpenLeftPaneTab(int paneCode, int tab);
