// Where the multi-pane pages get their pane windows. A pane is a child window of the page with
// the control id 900 + its pane id that follows the pane protocol: it forwards its mouse, cursor,
// context-menu and system-key messages to the page with wParam = its pane id (lParam unchanged),
// Escape as WM_KEYDOWN VK_ESCAPE, repaints on 2051 and clears its content on 2050.
//
// The areas owning the compact view and the chart pane register a maker per kind before the
// pages exist. Until then the compact kind is an empty pane (CHqEmptyPane) and no chart pane is
// offered. The registry has no lock: it is filled before the frame exists and read on the
// user-interface thread.
#pragma once

#include <memory>

class CWnd;

enum class PaneKind { kCompactView, kChartPane };

constexpr int kPaneControlIdBase = 900;

// Makes and creates the window of pane `paneId` (0-24) as a hidden child of `parent`; null when
// it could not be created.
using PaneMaker = std::unique_ptr<CWnd> (*)(CWnd* parent, int paneId);

// Registers the maker of `kind` (null removes it).
void RegisterPaneMaker(PaneKind kind, PaneMaker maker);
// Whether the program can make panes of `kind` (the compact kind always, as an empty pane).
bool IsPaneKindOffered(PaneKind kind);
// A new pane window of `kind`: the registered maker's, else an empty pane for the compact kind;
// null for a kind not offered, a pane id outside 0-24 or a failed creation.
std::unique_ptr<CWnd> MakePane(PaneKind kind, CWnd* parent, int paneId);
// Forgets every registration (tests, and the console's exit).
void ClearPaneMakers();
