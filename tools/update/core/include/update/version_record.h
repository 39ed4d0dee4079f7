// Where an install is recorded: config.ini of the program folder, "Servers"/"clientverion"
// when every file is in place, "Client"/"GGVersion" when the operator finishes. Only a version
// text of digits and dots is written, so nothing from the command line can add lines or keys.
#pragma once

#include <string>

// False (nothing written) for a text that is not a version or a file that cannot be written.
bool RecordInstalledVersion(const std::string& iniPath, const char* section, const char* key,
                            const std::string& version);
