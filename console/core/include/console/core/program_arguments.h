// The program's arguments, split in two: options of the program itself ("--name" or
// "--name=value", never the value of a login option) and the login command line, whose tokens
// keep their places in the argument vector so that a secret can be wiped where `ps` reads it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProgramArguments {
    // The login command line's arguments, in order.
    std::vector<std::string> loginTokens;
    // For each login token its index in argv (to overwrite it in place).
    std::vector<int> loginIndexes;
    // The program's own options, in order, "--" included.
    std::vector<std::string> ownOptions;
    int argc = 0;
    char** argv = nullptr;

    // True when the program was given `--name` or `--name=...`.
    bool HasOwnOption(std::string_view name) const;
    // The value of `--name=value`; `fallback` when absent or given without a value.
    std::string OwnOptionValue(std::string_view name, std::string_view fallback = {}) const;
    // The login command line as one text (tokens joined by one blank).
    std::string LoginCommandLine() const;
};

// True for the login options that take a value (-a, -u, -sc, -pw, -pc, -pt, -c, -syn, -single).
bool IsLoginValueOption(std::string_view token);

// Splits argv[1..argc-1]: a token right after a login option that takes a value is that option's
// value, whatever it looks like; any other token that starts with "--" is the program's own.
ProgramArguments SplitProgramArguments(int argc, char** argv);
