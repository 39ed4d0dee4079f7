// The status bar's link label (message 0x3FF to the main frame, its text as lParam): the text is
// opened the way the desktop opens addresses, but only when it is a web address. The label's
// texts come from notices the servers send; anything else (a program, a file, another scheme)
// would start or open something the operator never asked for, so it is left alone.
#pragma once

#include <string>

#include "platform/win_types.h"

// An http or https address with something after the scheme and no blank or control character.
bool IsStatusBarLinkAddress(const std::string& text);

// Opens `text` with the shell's "open" and SW_SHOWNORMAL when it is such an address; null and
// empty texts open nothing. TRUE when the shell started it (its answer is 32 or more).
BOOL OpenStatusBarLink(LPCSTR text);
