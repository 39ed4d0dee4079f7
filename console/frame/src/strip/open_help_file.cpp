/*
 * Turns a path relative to the program folder into a native path and has the shell open it,
 * reporting success as TRUE.
 */
#include "console/frame/open_help_file.h"

#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"

std::string HelpFilePath(const std::string& relativePath) {
    return tarvex::native_path(tarvex::program_folder() + relativePath);
}

int OpenHelpFile(const std::string& relativePath) {
    // An empty path would name the program folder itself.
    if (relativePath.empty()) return FALSE;
    const std::string path = HelpFilePath(relativePath);
    HINSTANCE result = ::ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<ULONG_PTR>(result) >= 32 ? TRUE : FALSE;
}
