// CNetCMenuManage: the holder of the network-configuration pop-up menus, owned by the main frame
// for its lifetime and made once, at the frame's creation, after the status bar's notice
// buttons. The frame gives it the logged-in user and lets it register its bars.
//
// RegisterNetConfigMenus puts five bars into the command-bar registry, each built from the table
// the network-configuration area set under its key (net_config_menu_tables.h), cut to its
// number of items:
//   TOOL_NETCFG_GROUPMENU 9, TOOL_NETCFG_DEVICEMENU0 7, TOOL_NETCFG_DEVICEMENU1 10,
//   TOOL_NETCFG_JOBMENU 7, TOOL_NETCFG_DEVICEMENU 8.
// A key whose table is not set yet gets its bare root, so the five keys are always there for
// the tool-bar view and the pages; a key the registry holds already keeps its bar (a second
// frame in one process registers nothing twice).
//
// The holder does not own the user (the application state does) nor the bars (the registry
// does). User-interface thread only.
#pragma once

#include <cstddef>

class CUser;

class CNetCMenuManage {
public:
    struct BarRow {
        const char* key;
        int count;
    };
    static constexpr BarRow kBars[] = {{"TOOL_NETCFG_GROUPMENU", 9},
                                       {"TOOL_NETCFG_DEVICEMENU0", 7},
                                       {"TOOL_NETCFG_DEVICEMENU1", 10},
                                       {"TOOL_NETCFG_JOBMENU", 7},
                                       {"TOOL_NETCFG_DEVICEMENU", 8}};

    CNetCMenuManage() = default;
    CNetCMenuManage(const CNetCMenuManage&) = delete;
    CNetCMenuManage& operator=(const CNetCMenuManage&) = delete;

    void SetCurrentUser(CUser* user) { m_pCurrentUser = user; }
    CUser* GetCurrentUser() const { return m_pCurrentUser; }

    // Builds the five bars and registers each under its key (see above); returns how many the
    // registry took (0 when it does not exist or holds them all already).
    int RegisterNetConfigMenus();

private:
    CUser* m_pCurrentUser = nullptr;
};
