// Runs a Python check with Debian's python3 (where openpyxl and python-docx are installed) and
// returns what it printed, with its exit status appended when it failed.
#pragma once

#include <cstdio>
#include <string>

namespace office_test {

inline std::string RunOracle(const std::string& folder, const std::string& script,
                             const std::string& argument) {
    const std::string scriptPath = folder + "/oracle.py";
    if (FILE* file = std::fopen(scriptPath.c_str(), "w")) {
        std::fwrite(script.data(), 1, script.size(), file);
        std::fclose(file);
    }
    const std::string command = "/usr/bin/python3 '" + scriptPath + "' '" + argument + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
        const int status = ::pclose(pipe);
        if (status != 0) output += "[exit " + std::to_string(status) + "]";
    } else {
        output = "[python3 could not be started]";
    }
    return output;
}

}  // namespace office_test
