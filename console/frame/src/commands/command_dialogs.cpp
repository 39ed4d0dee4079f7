#include "console/frame/command_dialogs.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "console/core/hq_user_change_pw_dlg.h"

namespace {

// The operator's own password dialog.
constexpr UINT kChangePasswordCommand = 503;

std::mutex g_dialogLock;

std::map<UINT, CommandDialogRunner>& Dialogs() {
    static std::map<UINT, CommandDialogRunner> dialogs;
    return dialogs;
}

// Under the lock.
std::vector<UINT>& CommandsRegisteredTwice() {
    static std::vector<UINT> twice;
    return twice;
}

CommandDialogRunner Find(UINT command) {
    std::lock_guard<std::mutex> guard(g_dialogLock);
    const auto it = Dialogs().find(command);
    return it != Dialogs().end() ? it->second : CommandDialogRunner();
}

// The dialogs of the console's core, used when no area registered one of its own.
CommandDialogRunner BuiltIn(UINT command) {
    if (command != kChangePasswordCommand) return {};
    return [](HWND owner) -> INT_PTR {
        HqUserChangePWdlg dialog(nullptr, CWnd::FromHandle(owner));
        return dialog.DoModal();
    };
}

}  // namespace

void RegisterCommandDialog(UINT command, CommandDialogRunner runner) {
    std::lock_guard<std::mutex> guard(g_dialogLock);
    if (!runner) {
        Dialogs().erase(command);
        return;
    }
    auto [it, added] = Dialogs().try_emplace(command);
    std::vector<UINT>& twice = CommandsRegisteredTwice();
    if (!added && std::find(twice.begin(), twice.end(), command) == twice.end())
        twice.push_back(command);
    it->second = std::move(runner);
}

std::vector<UINT> CommandDialogsRegisteredTwice() {
    std::lock_guard<std::mutex> guard(g_dialogLock);
    return CommandsRegisteredTwice();
}

bool HasCommandDialog(UINT command) {
    return static_cast<bool>(Find(command)) || static_cast<bool>(BuiltIn(command));
}

INT_PTR RunCommandDialog(UINT command, HWND owner) {
    // Run outside the lock: the dialog's own code may register or look up others.
    CommandDialogRunner runner = Find(command);
    if (!runner) runner = BuiltIn(command);
    if (!runner) return -1;
    return runner(owner);
}
