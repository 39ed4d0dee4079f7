#include "console/netconfig/net_shell_options.h"

#include <string>

#include "platform/profile.h"

namespace {

std::string ReadShellOption(const char* section, const char* key, DWORD size,
                            const std::string& iniPath) {
    std::string buffer(size, '\0');
    const DWORD length =
        GetPrivateProfileStringA(section, key, "", buffer.data(), size, iniPath.c_str());
    buffer.resize(length);
    return buffer;
}

// "1" sets, "0" clears, anything else leaves the flag as it is.
void ReadShellFlag(const char* section, const char* key, const std::string& iniPath, bool& flag) {
    const std::string value = ReadShellOption(section, key, 2, iniPath);
    if (value == "1") flag = true;
    if (value == "0") flag = false;
}

}  // namespace

void NetShellOptions::Read(const std::string& iniPath) {
    ReadShellFlag("Option", "nAutoSaveRst", iniPath, m_bAutoSaveResults);
    ReadShellFlag("Option", "nAutoClrCmd", iniPath, m_bAutoClearScript);
    ReadShellFlag("Option", "nAutoSaveCmd", iniPath, m_bAutoSaveCommands);
    if (ReadShellOption("Option", "nAutoSaveRst", 2, iniPath) == "1") {
        m_strResultsFolder = ReadShellOption("Path", "strAutoSaveRst", 260, iniPath);
    }
    if (ReadShellOption("Option", "nAutoSaveCmd", 2, iniPath) == "1") {
        m_strCommandsFolder = ReadShellOption("Path", "strAutoSaveCmd", 260, iniPath);
    }
    m_strTimeout = ReadShellOption("Timeout", "strTimeout", 260, iniPath);
    ReadShellFlag("Timeout", "nTimeUnit", iniPath, m_bSecondUnit);
    const std::string saveType = ReadShellOption("SaveType", "SaveType", 2, iniPath);
    if (saveType == "0") m_nSaveType = 0;
    if (saveType == "1") m_nSaveType = 1;
}

bool NetShellOptions::Write(const std::string& iniPath) const {
    const char* file = iniPath.c_str();
    bool ok = true;
    ok &= WritePrivateProfileStringA("Path", "strAutoSaveRst", m_strResultsFolder.c_str(), file) !=
          FALSE;
    ok &= WritePrivateProfileStringA("Path", "strAutoSaveCmd", m_strCommandsFolder.c_str(), file) !=
          FALSE;
    ok &= WritePrivateProfileStringA("Option", "nAutoSaveRst", m_bAutoSaveResults ? "1" : "0",
                                     file) != FALSE;
    ok &= WritePrivateProfileStringA("Option", "nAutoClrCmd", m_bAutoClearScript ? "1" : "0",
                                     file) != FALSE;
    ok &= WritePrivateProfileStringA("Option", "nAutoSaveCmd", m_bAutoSaveCommands ? "1" : "0",
                                     file) != FALSE;
    ok &= WritePrivateProfileStringA("Timeout", "strTimeout", m_strTimeout.c_str(), file) != FALSE;
    ok &= WritePrivateProfileStringA("Timeout", "nTimeUnit", m_bSecondUnit ? "1" : "0", file) !=
          FALSE;
    ok &= WritePrivateProfileStringA("SaveType", "SaveType", m_nSaveType == 1 ? "1" : "0", file) !=
          FALSE;
    return ok;
}
