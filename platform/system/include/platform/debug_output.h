// The debugger output channel: trace text that a program writes for whoever listens.
//
// Nobody listens by default and the text is dropped. $TARVEX_DEBUG_OUTPUT chooses a listener:
// "stderr" writes each text to standard error, any other value is a file the texts are appended
// to. tarvex::set_debug_output_sink replaces the listener (tests, hosts that
// show the trace themselves).
#pragma once

#include <functional>
#include <string_view>

#include "platform/win_types.h"

void OutputDebugStringA(LPCSTR text);
inline void OutputDebugString(LPCSTR text) { OutputDebugStringA(text); }

namespace tarvex {
// Every later OutputDebugString text goes to `sink` (an empty function restores the listener
// chosen by the environment). The sink is called under a lock, one text at a time.
void set_debug_output_sink(std::function<void(std::string_view)> sink);
}  // namespace tarvex
