// The item tables of the network-configuration bars and pop-up menus, and the builder of a bar
// from a table.
//
// The network-configuration area owns the tables' rows; it hands them over here by key, before
// the main frame exists, so that the frame's menu holder (CNetCMenuManage) can register the
// bars when the frame is made. A key without a table builds as a bare bar (its root only).
//
// Rows are copied when they are set; the icon key of a row is kept as text. No lock: tables are
// set at start-up and read on the user-interface thread.
#pragma once

#include <string>
#include <vector>

struct DSMenuItem;

// One row of a table: the text id (the item's caption and tooltip), the command id, the icon key
// ("" for none) and the item kind (kNetConfigCommandItem or kNetConfigSeparator; a separator has
// text id 0, command 0 and no icon).
struct NetConfigMenuRow {
    unsigned textId = 0;
    int commandId = 0;
    std::string iconKey;
    int itemType = 16;
};

constexpr int kNetConfigCommandItem = 16;
constexpr int kNetConfigSeparator = 256;

// The caption and tooltip of every bar's root item.
constexpr const char kNetConfigRootText[] = "TOOL_NETCFG_GROUPMENU";

// Sets (replaces) the table of `key`; an empty row list removes it. A null or empty key is
// ignored.
void SetNetConfigMenuTable(const char* key, std::vector<NetConfigMenuRow> rows);
// The table set for `key`; empty when none.
const std::vector<NetConfigMenuRow>& GetNetConfigMenuTable(const char* key);
// Forgets every table (tests).
void ClearNetConfigMenuTables();

// A bar: a root item (command 0, kind 1, state 0, caption and tooltip kNetConfigRootText, no
// icon) with one sub-item per row of the first `count` rows of `rows` (never past its end),
// each with the row's command id, kind, state 0, the text of its text id as caption and tooltip
// and its icon key. A count of 0 or less gives the bare root. The caller owns the tree (free
// it with FreeDSMenuItem); null only when memory runs out.
DSMenuItem* BuildNetConfigMenuBar(int count, const std::vector<NetConfigMenuRow>& rows);
