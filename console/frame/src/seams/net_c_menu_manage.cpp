#include "console/frame/net_c_menu_manage.h"

#include "console/frame/command_bar_registry.h"
#include "console/frame/net_config_menu_tables.h"
#include "skin/controls/ds_menu_item.h"

int CNetCMenuManage::RegisterNetConfigMenus() {
    int registered = 0;
    for (const BarRow& bar : kBars) {
        // A bar registered already stays as it is (the registry would free a second one).
        if (FindCommandBar(bar.key) != nullptr) continue;
        DSMenuItem* tree = BuildNetConfigMenuBar(bar.count, GetNetConfigMenuTable(bar.key));
        if (tree != nullptr) registered += RegisterCommandBar(bar.key, tree);
    }
    return registered;
}
