// Messages between the pages of a definition wizard and to the console window.
#pragma once

#include "platform/win_types.h"

namespace tarvex::plugins {

// Create page to result page: show the reply in the wizard's buffer (wParam, lParam: nothing).
constexpr UINT kMsgShowReply = 0x414;
// To the threshold page: load the definition (lParam: const ThresholdTarget*). 1 when loaded.
constexpr UINT kMsgLoadDefinition = 0x415;
// To the console window (lParam "<type>\MonitorEx\<key>") and posted to the list dialog
// (lParam 0): a definition or its thresholds were saved.
constexpr UINT kMsgDefinitionSaved = 0x81C;
// To the console window: a definition was deleted.
constexpr UINT kMsgDefinitionDeleted = 0x81D;

}  // namespace tarvex::plugins
