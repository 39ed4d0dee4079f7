// The dialog manager: dialogs built from templates, their modal loop and keyboard interface.
//
// Dialogs are built from templates (platform/resources.h): the dialog window (class "#32770"
// unless the template names one) and one child per item, positioned in dialog units of the
// template's font (a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height). IsDialogMessage gives the keyboard interface: Tab and
// Shift+Tab over WS_TABSTOP controls, arrow keys within a WS_GROUP group, Enter for the default
// push button (IDOK when none), Escape for IDCANCEL, each unless the focused control's
// WM_GETDLGCODE asks for the key.
#pragma once

#include <functional>

#include "platform/resources.h"
#include "platform/window.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// IDOK ..., DS_*, DLGC_*, DM_*, BM_*, BST_* and CB_GETCURSEL/CB_SETCURSEL.
#include "platform/dialog_codes.h"

// WM_ENTERIDLE's wParam when a modal dialog's loop goes idle (its lParam is the dialog).
constexpr WPARAM MSGF_DIALOGBOX = 0;

// The window class of dialogs whose template names none.
constexpr const char* kDialogClassName = "#32770";

// A modeless dialog from a decoded template; null when the dialog window or (without
// DS_NOFAILCREATE) one of its controls could not be made.
HWND CreateDialogIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& tmpl,
                               HWND parent, DLGPROC proc, LPARAM init);
// From a template resource looked up in `instance` (NULL: the resource search order).
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM init);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}
// A modal dialog: the owner is disabled and a nested message loop runs until EndDialog;
// returns EndDialog's result, or -1 when the dialog could not be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& tmpl,
                               HWND parent, DLGPROC proc, LPARAM init);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM init);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}
// Ends a modal dialog's loop with `result` (a modeless dialog is only hidden).
BOOL EndDialog(HWND dialog, INT_PTR result);
// The default procedure of dialog windows.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog keyboard interface for a message of the dialog or its controls; TRUE when
// the message was for the dialog (and has been handled, dispatched included).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The result a DLGPROC gives for the message it handles (other than the few whose result is
// the procedure's own return value).
void SetDialogMessageResult(HWND dialog, LRESULT result);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

namespace tarvex::user {

// Runs a modal dialog's loop until EndDialog (or WM_QUIT, which is posted again); each
// message goes to `pretranslate` first and is dispatched when it returns false. Returns the
// EndDialog result (IDCANCEL when the dialog went away without one) and destroys the dialog.
// DialogBoxParam runs it with IsDialogMessage; a framework passes its own message filter.
INT_PTR RunModalDialog(HWND dialog, HWND owner, const std::function<bool(MSG&)>& pretranslate);

}  // namespace tarvex::user
