#include "console/core/client_ini_flag.h"

#include "console/data/console_utilities.h"
#include "platform/profile.h"

namespace {

std::string ConfigIni() { return GetModuleFolder() + "config.ini"; }

}  // namespace

void ClearClientIniFlag(const std::string& key) {
    WritePrivateProfileStringA("Client", key.c_str(), "0", ConfigIni().c_str());
}

void SetClientIniFlag(const std::string& key) {
    WritePrivateProfileStringA("Client", key.c_str(), "1", ConfigIni().c_str());
}

bool IsClientIniFlagSet(const std::string& key) {
    return GetPrivateProfileIntA("Client", key.c_str(), 1, ConfigIni().c_str()) == 1;
}
