#include "console/core/program_arguments.h"

#include <array>

bool IsLoginValueOption(std::string_view token) {
    static constexpr std::array<std::string_view, 9> kOptions = {
        "-a", "-u", "-sc", "-pw", "-pc", "-pt", "-c", "-syn", "-single"};
    for (std::string_view option : kOptions)
        if (token == option) return true;
    return false;
}

ProgramArguments SplitProgramArguments(int argc, char** argv) {
    ProgramArguments out;
    out.argc = argc;
    out.argv = argv;
    bool valueNext = false;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        std::string_view token = argv[i];
        if (!valueNext && token.starts_with("--")) {
            out.ownOptions.emplace_back(token);
            continue;
        }
        out.loginTokens.emplace_back(token);
        out.loginIndexes.push_back(i);
        valueNext = !valueNext && IsLoginValueOption(token);
    }
    return out;
}

bool ProgramArguments::HasOwnOption(std::string_view name) const {
    for (const std::string& option : ownOptions) {
        std::string_view o = option;
        if (o == name) return true;
        if (o.size() > name.size() && o.substr(0, name.size()) == name && o[name.size()] == '=')
            return true;
    }
    return false;
}

std::string ProgramArguments::OwnOptionValue(std::string_view name,
                                             std::string_view fallback) const {
    for (const std::string& option : ownOptions) {
        std::string_view o = option;
        if (o.size() > name.size() && o.substr(0, name.size()) == name && o[name.size()] == '=')
            return std::string(o.substr(name.size() + 1));
    }
    return std::string(fallback);
}

std::string ProgramArguments::LoginCommandLine() const {
    std::string line;
    for (const std::string& token : loginTokens) {
        if (!line.empty()) line += ' ';
        line += token;
    }
    return line;
}
