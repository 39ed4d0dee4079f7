/*
 * Holds the key rule and the text it is measured against, so that the length test uses the same
 * layout that the notification sends.
 */
#include "querywatch/definition_key.h"

namespace querywatch {

std::string DefinitionNotifyText(const std::string& deviceType, const std::string& key) {
    return deviceType + "\\MonitorEx\\" + key;
}

bool IsValidDefinitionKey(const std::string& key, const std::string& deviceType) {
    if (key.empty() || key.size() > kMaxDefinitionKey) return false;
    if (key.find("..") != std::string::npos) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/') return false;
    // The fixed middle part takes 11 bytes, so a 200-byte key leaves 48 for the device type.
    return DefinitionNotifyText(deviceType, key).size() <= kMaxNotifyText;
}

}  // namespace querywatch
