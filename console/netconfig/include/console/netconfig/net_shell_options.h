// The batch command dialog's options as "NetConfig.ini" holds them (platform profile calls):
// sections Path, Option, Timeout and SaveType. Read: a flag takes "1" or "0" and keeps its
// default for anything else; a folder is taken only when its auto-save flag reads "1"; the
// time-out is always taken (empty when the file or key is missing). Write: every key. Any thread.
#pragma once

#include <string>

struct NetShellOptions {
    std::string m_strResultsFolder;
    std::string m_strCommandsFolder;
    bool m_bAutoSaveResults = false;
    bool m_bAutoClearScript = false;
    bool m_bAutoSaveCommands = false;
    std::string m_strTimeout = "300";
    bool m_bSecondUnit = false;  // "second" when set, else "usecond"
    int m_nSaveType = 0;         // 0 text, 1 HTML

    void Read(const std::string& iniPath);
    // False when a key could not be written (the folder missing, a value with a line break).
    bool Write(const std::string& iniPath) const;

    const char* UnitText() const { return m_bSecondUnit ? "second" : "usecond"; }
};
