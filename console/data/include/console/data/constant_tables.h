// Fixed tables the windows read: built once before the program's own start-up, read-only after,
// so every thread reads them without a lock. Texts shown in the console's language are text ids
// (their wording lives in the console's text resources); the others are literal texts, shown or
// compared as they stand, kept here as UTF-8 and converted to the process code page once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

struct IpmiChassisAction {
    std::string text;    // shown, and asked as "<text> ?"
    std::string option;  // the switch sent to the web service
};
// The seven IPMI chassis actions in menu order.
const std::array<IpmiChassisAction, 7>& GetIpmiChassisActions();

// (stored value, display) pairs; the display is a text or a text id (a 32-bit integer value).
using ValueNamePairs = std::vector<std::pair<vorn::VariableData, vorn::VariableData>>;
// The table of an SNMP property (`_snmp_version`, `_snmpdevicetype`, `securityLevel`,
// `securityModel`); null for any other name.
const ValueNamePairs* GetSnmpValueNames(const std::string& property);
// The display of a stored value, false when the table has no such value.
bool FindSnmpValueName(const std::string& property, const std::string& stored,
                       vorn::VariableData& display);
// The six SNMP properties and the text ids of their labels, in display order.
const std::vector<std::pair<std::string, int>>& GetSnmpPropertyLabels();

// One item of a network-configuration pop-up menu: {text id, command id, icon key, kind}, kind
// 16 a command, 256 a separator (text id 0, command 0, no icon).
constexpr int kMenuItemCommand = 16;
constexpr int kMenuItemSeparator = 256;
struct MenuItemRecord {
    vorn::VariableData textId;
    vorn::VariableData command;
    vorn::VariableData icon;
    vorn::VariableData kind;
};
// The items of the menu registered under `key` ("TOOL_NETCFG_GROUPMENU" and the four others);
// null for another key.
const std::vector<MenuItemRecord>* GetNetConfigMenu(const std::string& key);
// The keys of the five menus, in registration order.
const std::vector<std::string>& GetNetConfigMenuKeys();
// The device menu of a kind-2 device: the first seven items of "TOOL_NETCFG_DEVICEMENU".
std::vector<MenuItemRecord> GetKind2DeviceMenu();

// "zqdm", "zqts", "zqhqu", "zqagent".
const std::array<std::string, 4>& GetServerProcessNames();
// The seven HqU notice labels that the notification listener drops.
const std::array<std::string, 7>& GetHqUNoticeTexts();
bool IsHqUNoticeText(const std::string& label);
// "NetworkConfig_job" and "NetDevConfMgrLog".
const std::string& GetNetConfigJobKey();
const std::string& GetNetConfigLogTable();

// Device-kind and dependency texts by index (0-11) in the table of the thread locale: the
// Chinese one for 2052, the English one for 1033 and every other locale.
enum DeviceKindText {
    kTextLayer2Switch = 0,
    kTextHost,
    kTextFirewall,
    kTextHub,
    kTextLayer3Switch,
    kTextRouter,
    kTextOtherNetworkDevice,
    kTextBanned,
    kTextDeviceDisabled,
    kTextDependsOnMarker,
    kTextDependsOnPrefix,
    kTextNote,
};
const std::string& GetDeviceKindText(int index);
// The same for an explicit locale (2052 Chinese, anything else English).
const std::string& GetDeviceKindText(int index, unsigned locale);
// The entry that names an `_snmpdevicetype` value (0-5; other values: "other network devices").
int DeviceKindTextOfSnmpType(const std::string& snmpDeviceType);
