// What the system settings page and its dialogs share apart from their windows: the shared
// settings under ZQ_INI read with their outcome (the web service's key page), the sub-key list
// split into names, the workstation's refresh interval in config.ini, and the whole-report
// messages on the alert service's queue.
#pragma once

#include <string>
#include <vector>

// One property read through the key page: `ok` when the service answered with a positive
// status; `value` the text it gave, empty otherwise.
struct ConfigValueRead {
    bool ok = false;
    std::string value;
};
ConfigValueRead ReadConfigValue(const std::string& subKey, const std::string& keyName,
                                const std::string& name, int type);
// Writes one property of ZQ_INI\subKey (keyName empty); true when the service took it.
bool WriteConfigValue(const std::string& subKey, const std::string& name, const std::string& value,
                      int type);
// The integer a read gives, as the console reads a number (atoi): `fallback` for a failed read.
int ConfigValueInt(const ConfigValueRead& read, int fallback);

// The names of a sub-key list: each piece that ends at a ";", in order; what follows the last
// ";" is not a name, and a list that starts with ";" gives none.
std::vector<std::string> SplitSubKeyNames(const std::string& reply);

// The refresh interval of config.ini's section ShowSetting (UpdateTimer), 120 when the file or
// the key is missing; -1 means no automatic refresh.
int ReadRefreshInterval(const std::string& iniFile);
// Writes it; false when the file could not be written.
bool WriteRefreshInterval(const std::string& iniFile, const std::string& value);
// What the refresh dialog stores with its box on: the chosen item's text, else the shown text
// when it is a positive whole number of seconds, else "120".
std::string RefreshValueToStore(int chosenIndex, const std::string& chosenText,
                                const std::string& shownText);

// Puts one whole-report message (a 32-bit integer body) on "alertmq" of the login's data
// server: 1 when pushed, 0 when the queue could not be opened, -1 when the push failed.
int PushDashboardMessage(const std::string& label, int value);
