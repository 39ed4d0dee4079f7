// Command line of tarvex-sample-dialog.
#pragma once

#include <string>
#include <vector>

namespace tarvex::sample {

// One scripted key: a virtual key pressed (with Shift when `shift`), or a character typed.
struct KeyStep {
    int vkey = 0;  // 0: type `ch`
    bool shift = false;
    char ch = 0;
};

struct Options {
    std::string screenshot;     // --screenshot <file.png>: the dialog after its first paint
    unsigned language = 0;      // --lang 1033|2052; 0 keeps the thread locale
    bool scripted = false;      // --type was given
    std::vector<KeyStep> keys;  // --type <keys>
    bool help = false;
};

// Parses argv[1..]; false with `error` set for an unknown option, a missing or bad value.
// --type takes text typed as it is, with the escapes \t (Tab), \T (Shift+Tab), \n (Enter),
// \e (Escape), \d (Down), \u (Up) and \\ (a backslash).
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The usage text.
const char* Usage();

}  // namespace tarvex::sample
