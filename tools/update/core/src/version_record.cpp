#include "update/version_record.h"

#include "platform/profile.h"
#include "update/update_arguments.h"

bool RecordInstalledVersion(const std::string& iniPath, const char* section, const char* key,
                            const std::string& version) {
    if (!IsVersionText(version)) return false;
    return WritePrivateProfileStringA(section, key, version.c_str(), iniPath.c_str()) != FALSE;
}
