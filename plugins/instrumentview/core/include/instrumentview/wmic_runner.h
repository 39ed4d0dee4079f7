// Running a WMI command against a device through the configured tool: the program the
// platform's program map names for "wmic.exe" (never a search of $PATH, never a value from the
// server). Contract with the tool: argv = the mapped command's words, "/USER:<user>",
// "/PASSWORD:-", "/NODE:<target>", then the command's words (its double quotes made single,
// split as the C runtime splits a command line); the password and a line feed on its standard
// input; its output and errors on one pipe. No shell is involved, so device values reach the
// tool only as whole arguments. The run is bounded in time and in the bytes kept (the rest is
// read and dropped so that the tool is not blocked).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct WmicRequest {
    std::string user;
    std::string password;
    std::string target;
    std::string command;
};

struct WmicLimits {
    int timeLimitMs = 120000;           // InstrumentView WmicTimeLimit (seconds) of config.ini
    std::size_t outputCap = 16u << 20;  // InstrumentView WmicOutputCapMB
};

enum class WmicOutcome {
    kDone,        // the tool ended; `output` is what it printed
    kUnmapped,    // no program is configured for "wmic.exe"
    kNotStarted,  // the pipes or the process could not be made
    kTimedOut,    // the time limit passed: the tool was ended, `output` is what came
    kCapped,      // more than the cap came: `output` holds the first cap bytes
};

// The tool's arguments after its own mapped words.
std::vector<std::string> WmicArguments(const WmicRequest& request);
// The command as it is run: blanks trimmed at both ends, double quotes made single.
std::string PreparedWmicCommand(const std::string& command);

WmicOutcome RunWmicCommand(const WmicRequest& request, const WmicLimits& limits,
                           std::string& output);

// The limits from section "InstrumentView" of an ini file (missing or bad values: defaults).
WmicLimits ReadWmicLimits(const std::string& iniPath);
