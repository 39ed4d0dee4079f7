// Keys typed by a script into the console's windows, as a person would type them: the login
// dialog of a run on the headless screen (or a demonstration on X11) gets its input this way.
//
// A script is text typed as it stands, with the escapes \t (Tab), \T (Shift+Tab), \n (Enter),
// \e (Escape), \d (Down), \u (Up) and \\ (a backslash). Only printable ASCII can be typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptKey {
    int vkey = 0;  // a virtual key pressed; 0: the character `ch` is typed
    bool shift = false;
    char ch = 0;
};

// The keys of `text`; false with `error` set for a character that cannot be typed, an unknown
// escape or a lone backslash at the end.
bool ParseKeyScript(std::string_view text, std::vector<ScriptKey>& keys, std::string& error);

// Feeds the keys through the window system's input routing (to the window with the focus).
void TypeKeyScript(const std::vector<ScriptKey>& keys);
