#include "console/netconfig/net_config_menus.h"

#include <vector>

#include "console/frame/net_config_menu_tables.h"

namespace {

std::vector<NetConfigMenuRow> RowsOf(std::span<const NetConfigTableRow> table) {
    std::vector<NetConfigMenuRow> rows;
    rows.reserve(table.size());
    for (const NetConfigTableRow& row : table)
        rows.push_back(NetConfigMenuRow{row.textId, row.commandId, row.iconKey, row.itemType});
    return rows;
}

}  // namespace

void SetNetConfigMenuTables() {
    SetNetConfigMenuTable(kGroupMenuKey, RowsOf(kNetConfigTableA));
    SetNetConfigMenuTable(kDeviceMenuKey, RowsOf(kNetConfigTableB));
    SetNetConfigMenuTable(kSummaryMenuKey, RowsOf(kNetConfigTableC));
    SetNetConfigMenuTable(kVersionMenuKey, RowsOf(kNetConfigTableD));
    SetNetConfigMenuTable(kJobMenuKey, RowsOf(kNetConfigTableE));
}
