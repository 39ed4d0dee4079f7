// The rule for a definition's key. The key names a sub-key of PluginData, the MonitorEx entry's
// plug-in name and the local file "<install>/bin/conf/<key>.ini", and it is typed by the
// operator or read back from the server's `zqpluginname`: a key that could step out of its
// place ("..", a path separator) or nest keys ("\") is refused before any request or file.
#pragma once

#include <string>

namespace querywatch {

// Longest key, and longest notification text "<device type>\MonitorEx\<key>".
constexpr std::size_t kMaxDefinitionKey = 200;
constexpr std::size_t kMaxNotifyText = 259;

// True for 1-200 bytes without '\', '/', "..", control characters, whose notification text for
// the device type fits in 259 bytes.
bool IsValidDefinitionKey(const std::string& key, const std::string& deviceType);

// "<device type>\MonitorEx\<key>", the lParam text of 0x81C and 0x81D.
std::string DefinitionNotifyText(const std::string& deviceType, const std::string& key);

}  // namespace querywatch
