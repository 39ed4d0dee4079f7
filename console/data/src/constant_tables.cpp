#include "console/data/constant_tables.h"

#include <map>

#include "platform/codepage.h"
#include "platform/threads.h"

namespace {

// Literal texts are written in UTF-8 in this file and handed out in the process code page.
std::string FromUtf8(const char* utf8) {
    std::string text(utf8);
    if (GetACP() == CP_UTF8) return text;
    int wide = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (wide <= 0) return text;
    std::vector<WCHAR> buffer(static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, buffer.data(), wide);
    int bytes = WideCharToMultiByte(CP_ACP, 0, buffer.data(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return text;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, buffer.data(), -1, out.data(), bytes, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(bytes - 1));
    return out;
}

vorn::VariableData Text(const char* t) { return vorn::VariableData(t); }
vorn::VariableData Id(int id) { return vorn::VariableData(id); }

MenuItemRecord Item(int text, int command, const char* icon) {
    return {Id(text), Id(command), Text(icon), Id(kMenuItemCommand)};
}
MenuItemRecord Separator() { return {Id(0), Id(0), Text(""), Id(kMenuItemSeparator)}; }

const std::map<std::string, std::vector<MenuItemRecord>>& Menus() {
    static const std::map<std::string, std::vector<MenuItemRecord>> menus = {
        {"TOOL_NETCFG_GROUPMENU",
         {Item(33158, 257, "ICON_EDIT"), Separator(), Item(34667, 296, "ICON_ADD"), Separator(),
          Item(255, 620, ""), Item(250, 614, "ICON_CONFIG"), Item(286, 615, ""), Separator(),
          Item(33401, 309, "ICON_REFRESH")}},
        {"TOOL_NETCFG_DEVICEMENU",
         {Item(33158, 257, "ICON_EDIT"), Item(283, 272, "ICON_CONFIG"),
          Item(33520, 271, "ICON_DELETE"), Separator(), Item(255, 620, ""),
          Item(250, 614, "ICON_CONFIG"), Item(286, 615, ""), Item(33401, 309, "ICON_REFRESH")}},
        {"TOOL_NETCFG_DEVICEMENU0",
         {Item(33158, 257, "ICON_EDIT"), Item(283, 272, "ICON_CONFIG"), Separator(),
          Item(255, 620, ""), Item(250, 614, "ICON_CONFIG"), Item(286, 615, "ICON_CONFIG"),
          Item(33401, 309, "ICON_REFRESH")}},
        {"TOOL_NETCFG_DEVICEMENU1",
         {Item(32967, 361, "ICON_FIND"), Item(32809, 363, "ICON_FIND"),
          Item(32846, 364, "ICON_FIND"), Item(33683, 365, "ICON_FIND"),
          Item(34601, 366, "ICON_FIND"), Separator(), Item(33778, 257, "ICON_EDIT"),
          Item(33520, 271, "ICON_DELETE"), Item(251, 616, ""), Item(33401, 309, "ICON_REFRESH")}},
        {"TOOL_NETCFG_JOBMENU",
         {Item(34430, 258, "ICON_ADD"), Item(33158, 257, "ICON_EDIT"),
          Item(33520, 271, "ICON_DELETE"), Separator(), Item(33020, 264, "ICON_FOBIT"),
          Item(34802, 267, "ICON_ALLOW"), Item(33401, 309, "ICON_REFRESH")}},
    };
    return menus;
}

const std::array<const char*, 12> kChinese = {
    "2层交换机",    "主机",   "防火墙",         "集线器",    "3层交换机",   "路由器",
    "其他网络设备", "被禁止", "管理对象被禁止", "监测器ID:", "的监测点是 ", "备注"};
const std::array<const char*, 12> kEnglish = {"Layer 2 switches",
                                              "Host",
                                              "Firewall",
                                              "Hub",
                                              "Layer 3 switches",
                                              "Router",
                                              "Other network devices",
                                              "Banned",
                                              "Device is disable",
                                              "which is depended on:",
                                              "Monitor:",
                                              "Note"};

struct KindTexts {
    std::array<std::string, 12> chinese;
    std::array<std::string, 12> english;
    KindTexts() {
        for (std::size_t i = 0; i < 12; ++i) {
            chinese[i] = FromUtf8(kChinese[i]);
            english[i] = kEnglish[i];
        }
    }
};
const KindTexts& Kinds() {
    static const KindTexts texts;
    return texts;
}

}  // namespace

const std::array<IpmiChassisAction, 7>& GetIpmiChassisActions() {
    static const std::array<IpmiChassisAction, 7> actions = {{
        {"power Cycles the system", "-c"},
        {"powers Down the system", "-d"},
        {"soft-shutdown OS and power down", "-D"},
        {"do Cold Reset of the BMC firmware", "-k"},
        {"soft-shutdown OS and reset", "-o"},
        {"hard Resets the system", "-r"},
        {"powers Up the system", "-u"},
    }};
    return actions;
}

const ValueNamePairs* GetSnmpValueNames(const std::string& property) {
    static const std::map<std::string, ValueNamePairs> tables = {
        {"_snmp_version",
         {{Text("0"), Text("V1")}, {Text("1"), Text("V2")}, {Text("2"), Text("V3")}}},
        {"_snmpdevicetype", {{Text("2"), Id(280)}, {Text("3"), Id(281)}, {Text("4"), Id(282)}}},
        {"securityLevel",
         {{Text("1"), Text("NOAUTH_NOPRIV")},
          {Text("2"), Text("AUTH_NOPRIV")},
          {Text("3"), Text("AUTH_PRIV")}}},
        {"securityModel",
         {{Text("0"), Text("Any")},
          {Text("1"), Text("V1")},
          {Text("2"), Text("V2")},
          {Text("3"), Text("USM")}}},
    };
    auto it = tables.find(property);
    return it == tables.end() ? nullptr : &it->second;
}

bool FindSnmpValueName(const std::string& property, const std::string& stored,
                       vorn::VariableData& display) {
    const ValueNamePairs* pairs = GetSnmpValueNames(property);
    if (pairs == nullptr) return false;
    for (const auto& [value, name] : *pairs) {
        if (stored == value.GetString()) {
            display = name;
            return true;
        }
    }
    return false;
}

const std::vector<std::pair<std::string, int>>& GetSnmpPropertyLabels() {
    static const std::vector<std::pair<std::string, int>> labels = {
        {"_target_ip", 33632},      {"_port", 276},         {"_snmp_version", 277},
        {"_snmpdevicetype", 33480}, {"securityLevel", 278}, {"securityModel", 279}};
    return labels;
}

const std::vector<MenuItemRecord>* GetNetConfigMenu(const std::string& key) {
    auto it = Menus().find(key);
    return it == Menus().end() ? nullptr : &it->second;
}

const std::vector<std::string>& GetNetConfigMenuKeys() {
    static const std::vector<std::string> keys = {"TOOL_NETCFG_GROUPMENU", "TOOL_NETCFG_DEVICEMENU",
                                                  "TOOL_NETCFG_DEVICEMENU0",
                                                  "TOOL_NETCFG_DEVICEMENU1", "TOOL_NETCFG_JOBMENU"};
    return keys;
}

std::vector<MenuItemRecord> GetKind2DeviceMenu() {
    const auto& device = *GetNetConfigMenu("TOOL_NETCFG_DEVICEMENU");
    return std::vector<MenuItemRecord>(device.begin(), device.begin() + 7);
}

const std::array<std::string, 4>& GetServerProcessNames() {
    static const std::array<std::string, 4> names = {"zqdm", "zqts", "zqhqu", "zqagent"};
    return names;
}

const std::array<std::string, 7>& GetHqUNoticeTexts() {
    static const std::array<std::string, 7> texts = {
        "HqU:TASKSERVER:NOTIFYFAILED", "HqU:TASKSERVER:FREQUENTLYREG", "HqU:TASKSERVER:NOFIND",
        "HqU:DBSERVER:NOFIND",         "HqU:TASKSERVER:REMOVED",       "HqU:DBSERVER:REMOVED",
        "HqU:TASKSERVER:TSREG"};
    return texts;
}

bool IsHqUNoticeText(const std::string& label) {
    for (const auto& text : GetHqUNoticeTexts())
        if (text == label) return true;
    return false;
}

const std::string& GetNetConfigJobKey() {
    static const std::string key = "NetworkConfig_job";
    return key;
}

const std::string& GetNetConfigLogTable() {
    static const std::string table = "NetDevConfMgrLog";
    return table;
}

const std::string& GetDeviceKindText(int index, unsigned locale) {
    static const std::string empty;
    if (index < 0 || index >= 12) return empty;
    return locale == 2052 ? Kinds().chinese[index] : Kinds().english[index];
}

const std::string& GetDeviceKindText(int index) {
    return GetDeviceKindText(index, static_cast<unsigned>(GetThreadLocale()));
}

int DeviceKindTextOfSnmpType(const std::string& snmpDeviceType) {
    if (snmpDeviceType == "2") return kTextLayer2Switch;
    if (snmpDeviceType == "1") return kTextHost;
    if (snmpDeviceType == "5") return kTextFirewall;
    if (snmpDeviceType == "0") return kTextHub;
    if (snmpDeviceType == "3") return kTextLayer3Switch;
    if (snmpDeviceType == "4") return kTextRouter;
    return kTextOtherNetworkDevice;
}
