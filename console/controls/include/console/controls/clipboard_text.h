// PutTextOnClipboard: the one way the console's windows copy a text for other programs.
//
// `owner` opens the clipboard (it must be a window of this thread); the clipboard is emptied and
// given `text` as CF_TEXT, in the process code page, with its terminating zero. Answers true
// when the clipboard took the text; false when it could not be opened or the block not made, in
// which case nothing of ours is left on it. User-interface thread only.
#pragma once

#include <string>

#include "platform/win_types.h"

bool PutTextOnClipboard(HWND owner, const std::string& text);
