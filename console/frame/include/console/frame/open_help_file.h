// Opening a file of the console's help (or any file shipped below the program folder) the way
// the desktop opens documents: the main frame's help commands, the main-menu strip's help item
// and the guide page use it.
#pragma once

#include <string>

// Opens the program folder followed by `relativePath` (either slash, as the console spells its
// paths) with the shell's "open" and SW_SHOW. TRUE when the shell answers 32 or more; FALSE for
// an empty path or when nothing could be started.
int OpenHelpFile(const std::string& relativePath);

// The full native path OpenHelpFile opens for `relativePath`.
std::string HelpFilePath(const std::string& relativePath);
