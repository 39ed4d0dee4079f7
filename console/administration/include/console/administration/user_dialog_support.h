// What the user and group dialogs share: placing a child of the template, the logged-in user and
// its directory, refusals shown to the operator, and the byte length of a text as the record
// stores it (bytes of the process code page).
#pragma once

#include <functional>
#include <string>

#include "platform/wnd.h"

class CUser;
class CUserGroupTree;

// Moves the dialog's child `id` to `rect` (client coordinates); nothing when it has none.
void PlaceDialogChild(CWnd& dialog, UINT id, const RECT& rect);
// The logged-in user, and its directory of users and groups; null before a login.
CUser* LoggedInUser();
const CUserGroupTree* LoggedInDirectory();
// `notice` when set, else a notice box with one OK button.
void ShowRefusal(const std::function<void(const std::string&)>& notice, const std::string& text);
// The text of the dialog's child as bytes of the process code page.
std::string DialogItemText(CWnd& dialog, UINT id);
