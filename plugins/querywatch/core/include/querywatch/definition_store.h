// Reads of the tree that QueryWatch's dialogs make: the device's type, the definitions listed
// for a device type (MonitorEx entries with zqtype 2), a definition's statement, whether any
// monitor uses a definition, and the data-server settings of ZQ_INI\Config.
#pragma once

#include <string>
#include <vector>

namespace querywatch {

// zqdevicetype of the device (dotted ZQSE id); false when the key or the property is missing.
bool ReadDeviceType(const std::string& server, const std::string& deviceKey, std::string& out);

// 1 when the device key opens and its properties read; 413 when it does not open, 414 when
// its properties cannot be read (the list dialog's check).
int CheckDevice(const std::string& server, const std::string& deviceKey);

// The names under EntityTemplate\<type>\MonitorEx whose zqtype reads as "2", in the server's
// order; the listing stops at the first entry whose properties cannot be read.
std::vector<std::string> ListSqlDefinitions(const std::string& server,
                                            const std::string& deviceType);

// The delete dialog's lines: label and key (zqpluginname) of each entry whose zqtype is 2.
struct DefinitionEntry {
    std::string label;
    std::string key;
};
std::vector<DefinitionEntry> ListDefinitionEntries(const std::string& server,
                                                   const std::string& deviceType);

// zqsqltitle of PluginData\<key>; empty when missing (a key that does not open is logged).
std::string ReadDefinitionStatement(const std::string& server, const std::string& key);

// True when a monitor of ZQSE (under groups, zqtype 4 or 3, and the levels of the dotted ids, at
// any depth; devices zqtype 2) has
// zqpluginname equal to the key. Stops at the first one; false when ZQSE cannot be opened.
bool IsDefinitionInUse(const std::string& server, const std::string& key);

// ZQ_INI\Config: SingleDataServer (the server address when missing) and WebPort (8121;
// hasWebPort tells whether the server holds one).
struct DataServerSettings {
    std::string singleDataServer;
    int webPort = 8121;
    bool hasWebPort = false;
};
bool ReadDataServerSettings(const std::string& server, DataServerSettings& out);

}  // namespace querywatch
