// The modal dialogs the main frame opens by command (the change-password dialog, the ping and
// trace-route dialogs, the batch monitor settings, ...). Each dialog lives with the area that
// owns it; that area registers it here under its command before the frame exists. A command
// whose dialog nobody registered is one whose dialog cannot be shown: running it does nothing.
// The operator's own password dialog (command 503) belongs to the console's core and is known
// without registration.
//
// The table is process-wide and guarded; dialogs run on the user-interface thread.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialog.h"
#include "platform/win_types.h"

// Runs a dialog modally over `owner` (the main frame) and answers its result (-1: not shown).
using CommandDialogRunner = std::function<INT_PTR(HWND owner)>;

// Registers the dialog of `command`, replacing an earlier one (noted for
// CommandDialogsRegisteredTwice); an empty runner removes it.
void RegisterCommandDialog(UINT command, CommandDialogRunner runner);

// Registers `Dialog`, constructed without arguments, for `command`.
template <class Dialog>
void RegisterCommandDialogClass(UINT command) {
    RegisterCommandDialog(command, [](HWND owner) -> INT_PTR {
        Dialog dialog;
        dialog.m_pParentWnd = CWnd::FromHandle(owner);
        return dialog.DoModal();
    });
}

// The commands whose dialog was registered while one registered earlier stood, each once in the
// order first seen: two areas claiming one command.
std::vector<UINT> CommandDialogsRegisteredTwice();

// Whether `command` has a dialog (registered, or the core's own).
bool HasCommandDialog(UINT command);

// Shows the dialog of `command` modally over `owner`: its result, or -1 when the command has no
// dialog (nothing is shown then).
INT_PTR RunCommandDialog(UINT command, HWND owner);
