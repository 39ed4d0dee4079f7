// Ids of the resources of the framework's window-message, tool-tip, file and picture tests.
#pragma once

#define IDC_TIP_PROMPT 4201
#define IDC_TIP_PLAIN 4202
#define IDC_TIP_NONE 4203
#define IDB_MISC_GRID 4210
