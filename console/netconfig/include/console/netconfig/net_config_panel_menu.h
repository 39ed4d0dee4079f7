// The rows of the configuration manager panel's two pop-up menus: the root's (kind 251) and every
// other item's (kind 252), the latter by whether the item is a folder and whether the editor is
// being edited. A row is a command (id, text id, image key) or a separator (id 0).
//
// Constant data and a pure function: any thread.
#pragma once

#include <vector>

struct NetConfigPanelMenuEntry {
    int commandId = 0;  // 0: a separator
    unsigned textId = 0;
    const char* imageKey = "";
};

constexpr int kNetCfgAddCommand = 633;
constexpr int kNetCfgCompareCommand = 634;
constexpr int kNetCfgEditCommand = 635;
constexpr int kNetCfgSaveCommand = 636;
constexpr int kNetCfgDeleteCommand = 637;
constexpr int kNetCfgDownloadCommand = 638;
constexpr int kNetCfgClearCommand = 639;
constexpr int kNetCfgSaveToFileCommand = 640;
constexpr int kNetCfgRefreshCommand = 641;
constexpr int kNetCfgExpandCommand = 642;
constexpr int kNetCfgFoldCommand = 643;
constexpr int kNetCfgBatchImportCommand = 644;
constexpr int kNetCfgCommandCommand = 645;

// The command's row (text id and image key); a separator for an id that is no command.
NetConfigPanelMenuEntry NetConfigPanelCommand(int commandId);

// Kind 251: Refresh, Add, Batch import, Download, Command, Expand, Fold, Clear. Kind 252: Edit
// (a file, not editing) or Save (a file, editing), then Compare, Expand, Fold, then Clear (a
// folder) or Delete, a separator and Save to file (a file). Another kind has no rows.
std::vector<NetConfigPanelMenuEntry> NetConfigPanelMenuEntries(int kind, bool folder, bool editing);
