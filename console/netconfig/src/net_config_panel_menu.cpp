/*
 * Looks up panel commands in one fixed table and lists, in menu order, those offered for a kind of
 * item. The list is built as command ids first and turned into entries by the same lookup, so the
 * other fields of a command are written in one place.
 */
#include "console/netconfig/net_config_panel_menu.h"

namespace {

constexpr NetConfigPanelMenuEntry kPanelCommands[] = {
    {kNetCfgAddCommand, 61354, "NETCONFIG_ADD"},
    {kNetCfgCompareCommand, 61355, "NETCONFIG_COMPARE"},
    {kNetCfgEditCommand, 61356, "NETCONFIG_EDIT"},
    {kNetCfgSaveCommand, 61357, "NETCONFIG_SAVE"},
    {kNetCfgDeleteCommand, 61358, "NETCONFIG_DELETE"},
    {kNetCfgDownloadCommand, 61360, "NETCONFIG_DOWNLOAD"},
    {kNetCfgClearCommand, 61371, "NETCONFIG_CLEAR"},
    {kNetCfgSaveToFileCommand, 61372, "NETCONFIG_SAVETOFILE"},
    {kNetCfgRefreshCommand, 61373, "NETCONFIG_REFRESH"},
    {kNetCfgExpandCommand, 61374, "NETCONFIG_EXPAND"},
    {kNetCfgFoldCommand, 61375, "NETCONFIG_FOLD"},
    {kNetCfgBatchImportCommand, 61376, "NETCONFIG_BATCHIMPORT"},
    {kNetCfgCommandCommand, 61377, "NETCONFIG_COMMAND"},
};

}  // namespace

NetConfigPanelMenuEntry NetConfigPanelCommand(int commandId) {
    for (const NetConfigPanelMenuEntry& entry : kPanelCommands)
        if (entry.commandId == commandId) return entry;
    // An id that the table lacks gives a default entry and no error.
    return {};
}

// For kind 252 with folder false and editing true the ids are save, compare, expand, fold, delete,
// 0, save to file. With folder true they are compare, expand, fold, clear, whatever editing says.
// Kinds other than 251 and 252 give an empty list.
std::vector<NetConfigPanelMenuEntry> NetConfigPanelMenuEntries(int kind, bool folder,
                                                               bool editing) {
    std::vector<int> ids;
    if (kind == 251) {
        ids = {kNetCfgRefreshCommand,  kNetCfgAddCommand,     kNetCfgBatchImportCommand,
               kNetCfgDownloadCommand, kNetCfgCommandCommand, kNetCfgExpandCommand,
               kNetCfgFoldCommand,     kNetCfgClearCommand};
    } else if (kind == 252) {
        if (!folder) ids.push_back(editing ? kNetCfgSaveCommand : kNetCfgEditCommand);
        ids.insert(ids.end(), {kNetCfgCompareCommand, kNetCfgExpandCommand, kNetCfgFoldCommand});
        if (folder) {
            ids.push_back(kNetCfgClearCommand);
        } else {
            ids.insert(ids.end(), {kNetCfgDeleteCommand, 0, kNetCfgSaveToFileCommand});
        }
    }
    std::vector<NetConfigPanelMenuEntry> entries;
    for (int id : ids) entries.push_back(NetConfigPanelCommand(id));
    return entries;
}
