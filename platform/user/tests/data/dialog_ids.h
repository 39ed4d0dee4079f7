// Ids of the dialog manager tests' templates.
#pragma once

#define IDD_SETTINGS 3000
#define IDC_COUNT 3001
#define IDC_RATIO 3002
#define IDC_NAME 3003
#define IDC_ENABLED 3004
#define IDC_MODE_FIRST 3005
#define IDC_MODE_SECOND 3006
#define IDC_MODE_THIRD 3007
#define IDC_KIND 3008
#define IDC_AFTER 3009
